#include "ui/ResultListModel.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QIcon>
#include <QPalette>
#include <QSize>
#include <QStyle>

#include "core/RenameModel.h"
#include "ui/ByteText.h"
#include "ui/ReadableColour.h"
#include "ui/ReasonText.h"

namespace {

// One line per item at the list's fixed item height.
constexpr int kItemHeight = 13;

bool WentWrong(RowState state) {
    return state == RowState::Conflict || state == RowState::Failed;
}

// The colours are chosen when the list paints, against the background it paints on, so that
// they stay readable on the desktop's palette, dark or light, and follow it when it changes.
QVariant ColourOf(RowState state) {
    const QColor background = QApplication::palette("QAbstractItemView").color(QPalette::Base);
    if (WentWrong(state)) {
        return QBrush(ReadableShade(QColor(0xc0, 0x00, 0x00), background));
    }
    if (state == RowState::Cancelled) {
        return QBrush(ReadableShade(QColor(0x80, 0x80, 0x80), background));
    }
    return {};
}

// The mark that tells a line apart where its colour cannot be seen, and the mark of a line that
// goes through in a chain or a swap.
QVariant IconOf(const RowReport& report) {
    const RowState state = report.State;
    if (!WentWrong(state) && state != RowState::Cancelled && report.Link != RowLink::Alone) {
        return QApplication::style()->standardIcon(
            report.Link == RowLink::Cycle ? QStyle::SP_BrowserReload : QStyle::SP_ArrowForward);
    }
    if (WentWrong(state)) {
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    }
    if (state == RowState::Cancelled) {
        return QApplication::style()->standardIcon(QStyle::SP_BrowserStop);
    }
    return {};
}

}  // namespace

ResultListModel::ResultListModel(const RenameModel& model, QObject* parent)
    : QAbstractListModel(parent),
      m_model(model),
      m_shownLineCount(static_cast<int>(model.ResultLineCount())) {}

int ResultListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_shownLineCount;
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
    const auto line = static_cast<std::size_t>(index.row());
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || line >= m_model.ResultLineCount()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return TextOfBytes(m_model.ResultLine(line));
    }
    if (role == Qt::SizeHintRole) {
        return QSize(-1, kItemHeight);
    }
    // The model keeps one report per result line.
    const RowReport& report = m_model.Reports()[line];
    switch (role) {
        case Qt::ForegroundRole:
            return ColourOf(report.State);
        case Qt::DecorationRole:
            return IconOf(report);
        case Qt::ToolTipRole:
        case Qt::AccessibleDescriptionRole:
            return ToolTipOf(line);
        default:
            return {};
    }
}

QVariant ResultListModel::ToolTipOf(std::size_t line) const {
    const RowReport& report = m_model.Reports()[line];
    const PlanRow& row = m_model.Plan().Rows[line];
    std::string text = ReasonText(report, row, m_model.OtherNameOfRow(line), m_model.LoadedFolder(),
                                  m_model.Plan().Drive);
    if (text.empty()) {
        text = LinkText(report);
    }
    return text.empty() ? QVariant() : TextOfBytes(text);
}

void ResultListModel::ShowResults() {
    beginResetModel();
    m_shownLineCount = static_cast<int>(m_model.ResultLineCount());
    endResetModel();
}
