#include "ui/ResultListModel.h"

#include <optional>
#include <string_view>

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QFontMetrics>
#include <QIcon>
#include <QPalette>
#include <QSize>
#include <QStyle>

#include "core/RenameModel.h"
#include "ui/ByteText.h"
#include "ui/OutcomeWords.h"
#include "ui/ReadableColour.h"
#include "words/ReasonWords.h"

namespace {

// One line per item at the list's fixed item height.
constexpr int kItemHeight = 13;
// Room for the icon and the item's margins beside the text.
constexpr int kLineMargin = 24;

// How a line stands out, if it does: an icon, mostly with a colour of its own. Where there is a
// colour there is an icon, so that the mark is never the colour alone.
struct LineMark {
    std::optional<QColor> Colour;
    QStyle::StandardPixmap Icon;
};

// `noted` tells whether the line has notes; it is asked only where they change the mark, so that
// painting a line builds no words.
std::optional<LineMark> MarkOf(const RowOutcome& report, const auto& noted) {
    const RowState state = report.State;
    // A line that will go through with others shows how, without the colour of a warning.
    if (state == RowState::Ready && report.Link != RowLink::Alone) {
        return LineMark{std::nullopt, report.Link == RowLink::Cycle ? QStyle::SP_BrowserReload
                                                                    : QStyle::SP_ArrowForward};
    }
    switch (state) {
        case RowState::Conflict:
        case RowState::Failed:
            return LineMark{QColor(0xc0, 0x00, 0x00), QStyle::SP_MessageBoxWarning};
        case RowState::Cancelled:
            return LineMark{DimmedTextColour(), QStyle::SP_BrowserStop};
        case RowState::LeftOut:
            return LineMark{DimmedTextColour(), QStyle::SP_DialogCancelButton};
        case RowState::Renamed:
            return LineMark{QColor(0x00, 0x70, 0x00), QStyle::SP_DialogApplyButton};
        case RowState::Ready:
        case RowState::Unchanged:
            if (noted()) {
                return LineMark{QColor(0x9a, 0x5b, 0x00), QStyle::SP_MessageBoxInformation};
            }
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

ResultListModel::ResultListModel(const RenameModel& model, QObject* parent)
    : QAbstractListModel(parent),
      m_model(model),
      m_shownLineCount(static_cast<int>(model.ResultLineCount())) {}

int ResultListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_shownLineCount;
}

QString ResultListModel::LineText(std::size_t line) const {
    const QString text = TextOfBytes(m_model.ResultLine(line));
    const std::vector<RowOutcome>& reports = m_model.Reports();
    if (line >= reports.size() ||
        (m_lines == Lines::Planned && reports[line].State != RowState::LeftOut)) {
        return text;
    }
    return LineStateText(reports[line].State, m_model.LinesAreUndo()) + text;
}

// Why the line stands out: the reason it did not or would not go through, what kind of entry
// its row is, and what looks wrong with its new name.
QString ResultListModel::Notes(std::size_t line) const {
    QStringList notes;
    const RowOutcome& report = m_model.Reports()[line];
    if (report.Reason != RowReason::None) {
        const PlanRow& row = m_model.Plan().Rows[line];
        QString reason =
            TextOfBytes(ReasonWords(report.Reason,
                                    {row.OldName, row.NewName, m_model.OtherNameOfRow(line),
                                     m_model.FolderOfLine(line), row.Character},
                                    m_model.Plan().Drive));
        if (report.Reason == RowReason::DriveGone) {
            reason += FinishOrRollBackHintText();
        }
        notes << reason;
    } else if (const std::string_view how = LinkWords(report.State, report.Link); !how.empty()) {
        notes << TextOfBytes(how);
    }
    const RowKind kind = m_model.KindOfRow(static_cast<int>(line) + 1);
    if (kind != RowKind::File) {
        notes << RowKindText(kind);
    }
    const std::vector<NameWarning>& warnings = m_model.NameWarnings();
    if (line < warnings.size() && warnings[line] != NameWarning::None) {
        notes << NameWarningText(warnings[line]);
    }
    return notes.join(QStringLiteral("; "));
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
    const auto line = static_cast<std::size_t>(index.row());
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || line >= m_model.ResultLineCount()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return LineText(line);
    }
    if (role == Qt::SizeHintRole) {
        return QSize(m_lineWidth, kItemHeight);
    }
    // The model keeps one report per result line.
    const RowOutcome& report = m_model.Reports()[line];
    const auto mark = [&] { return MarkOf(report, [&] { return !Notes(line).isEmpty(); }); };
    switch (role) {
        case Qt::ForegroundRole: {
            const std::optional<LineMark> shown = mark();
            // The list's delegate shades it to read on the background it paints.
            return shown && shown->Colour ? QVariant(QBrush(*shown->Colour)) : QVariant();
        }
        case Qt::DecorationRole: {
            const std::optional<LineMark> shown = mark();
            return shown ? QVariant(QApplication::style()->standardIcon(shown->Icon)) : QVariant();
        }
        case Qt::AccessibleTextRole:
            // A screen reader hears that a planned line would fail, which its colour shows.
            return report.State == RowState::Conflict ? tr("Would fail: %1").arg(LineText(line))
                                                      : LineText(line);
        case Qt::ToolTipRole:
        case Qt::AccessibleDescriptionRole: {
            const QString notes = Notes(line);
            return notes.isEmpty() ? QVariant() : notes;
        }
        default:
            return {};
    }
}

int ResultListModel::WidestLine() const {
    // The longest line in bytes stands for the widest: measuring every line of a large folder
    // would cost more than the list's paint. A line of wider letters may be cut by a little,
    // and its tooltip then shows it whole.
    const std::vector<PlanRow>& rows = m_model.Plan().Rows;
    if (rows.empty()) {
        return -1;
    }
    const auto length = [&](std::size_t line) {
        return rows[line].OldName.size() + rows[line].NewName.size();
    };
    std::size_t longest = 0;
    for (std::size_t line = 1; line < rows.size(); ++line) {
        if (length(line) > length(longest)) {
            longest = line;
        }
    }
    const QFontMetrics metrics(m_font);
    return metrics.horizontalAdvance(LineText(longest)) + metrics.averageCharWidth() * 16 +
           kLineMargin;
}

void ResultListModel::ShowResults(Lines lines) {
    beginResetModel();
    m_lines = lines;
    m_shownLineCount = static_cast<int>(m_model.ResultLineCount());
    m_lineWidth = WidestLine();
    endResetModel();
}
