#include "ui/ResultListModel.h"

#include <QBrush>
#include <QColor>
#include <QFile>
#include <QSize>

#include "core/RenameModel.h"

namespace {

// One line per item at the list's fixed item height.
constexpr int kItemHeight = 13;

QVariant ColourOf(RowState state) {
    switch (state) {
        case RowState::Conflict:
        case RowState::Failed:
            return QBrush(QColor(0xc0, 0x00, 0x00));
        case RowState::Cancelled:
            return QBrush(QColor(0x80, 0x80, 0x80));
        case RowState::Ready:
        case RowState::Unchanged:
        case RowState::Renamed:
            break;
    }
    return {};
}

QString FromBytes(const std::string& bytes) {
    return QFile::decodeName(
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace

ResultListModel::ResultListModel(const RenameModel& model, QObject* parent)
    : QAbstractListModel(parent),
      m_model(model),
      m_shownLineCount(static_cast<int>(model.ResultLines().size())) {}

int ResultListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_shownLineCount;
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
    const auto line = static_cast<std::size_t>(index.row());
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) ||
        line >= m_model.ResultLines().size()) {
        return {};
    }
    const std::vector<RowReport>& reports = m_model.Reports();
    switch (role) {
        case Qt::DisplayRole:
            return FromBytes(m_model.ResultLines()[line]);
        case Qt::ForegroundRole:
            return line < reports.size() ? ColourOf(reports[line].State) : QVariant();
        case Qt::ToolTipRole:
            if (line < reports.size() && !reports[line].Reason.empty()) {
                return FromBytes(reports[line].Reason);
            }
            return {};
        case Qt::SizeHintRole:
            return QSize(-1, kItemHeight);
        default:
            return {};
    }
}

void ResultListModel::ShowResults() {
    beginResetModel();
    m_shownLineCount = static_cast<int>(m_model.ResultLines().size());
    endResetModel();
}
