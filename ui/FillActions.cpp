/*
 * Runs the two fills from their actions. Each run copies the window's inputs into the model, takes
 * its rows from the grid's selection and fills the table. Both then end in Show, which sets the
 * row notes, refreshes the grid, pushes the undo step and writes the summary. An empty list of
 * rows stands for the whole table throughout.
 */
#include "ui/FillActions.h"

#include <map>
#include <set>

#include <QAction>
#include <QItemSelectionModel>
#include <QTableView>

#include "core/NamePattern.h"
#include "core/RenameModel.h"
#include "fileops/TagReader.h"
#include "ui/ActionProgress.h"
#include "ui/ByteText.h"
#include "ui/CellsStep.h"
#include "ui/FileTableModel.h"
#include "ui/FillPatternDialog.h"
#include "ui/FillWords.h"
#include "ui/SummaryLine.h"
#include "ui/WindowHistory.h"

namespace {

QAction* Action(QObject* parent, const QString& text, const char* name,
                const QKeySequence& shortcut) {
    auto* action = new QAction(text, parent);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    // Also from the grid's cell editor, whose own keys do not include these.
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

}  // namespace

// The base class is initialised before m_window, so window.Dialog is read before `window` is moved
// from.
FillActions::FillActions(Window window) : QObject(window.Dialog), m_window(std::move(window)) {
    FromTags = Action(this, tr("Fill from tags"), "FillFromTags", QKeySequence(tr("Ctrl+T")));
    FromNames =
        Action(this, tr("Fill from names..."), "FillFromNames", QKeySequence(tr("Ctrl+Shift+T")));
    connect(FromTags, &QAction::triggered, this, &FillActions::FillFromTagsNow);
    connect(FromNames, &QAction::triggered, this, &FillActions::FillFromNamesNow);
}

std::vector<int> FillActions::SelectedRows() const {
    const QModelIndexList cells = m_window.Grid->selectionModel()->selectedIndexes();
    // One cell is where the cursor stands, not a choice of rows.
    if (cells.size() < 2) {
        return {};
    }
    // The set sorts the rows and drops repeats: cells in grid rows 4, 2 and 2 give table rows 3
    // and 5.
    std::set<int> rows;
    for (const QModelIndex& cell : cells) {
        rows.insert(cell.row() + 1);
    }
    return {rows.begin(), rows.end()};
}

std::optional<int> FillActions::SelectionOf(const std::vector<int>& rows) const {
    return rows.empty() ? std::nullopt : std::optional<int>(m_window.Model.FileCount());
}

void FillActions::FillFromTagsNow() {
    // Comes first because a fill should work with what the boxes say now, not with the model's
    // earlier values.
    m_window.HandInputs();
    const std::vector<int> rows = SelectedRows();
    FillReport report;
    {
        // The block ends the progress display before the results are shown, while the report
        // outlives it.
        ActionProgress progress(m_window.Dialog, tr("Reading tags..."),
                                ActionProgress::Stop::Allowed);
        report = FillFromTags(m_window.Model, PlatformTagReader(), rows, progress.Callback());
    }
    Show(report, tr("Fill from tags"), SummaryOfTagFill(report, SelectionOf(rows)));
}

void FillActions::FillFromNamesNow() {
    m_window.HandInputs();
    const std::vector<int> rows = SelectedRows();
    const RenameModel& model = m_window.Model;
    // Builds the pattern anew on each call, since its text and the underscore choice may both have
    // changed. It refers to local variables, which is sound because the dialog is declared after
    // them and destroyed before them.
    const auto count = [&](const QString& pattern, bool underscores) {
        return CountNameMatches(
            model, NamePattern(BytesOfText(pattern), model.Options, underscores), rows);
    };
    FillPatternDialog dialog(m_window.Dialog, TextOfBytes(model.Options.Template),
                             RowsToFill(model, rows).size(), count);
    // Cancelling leaves before the fill, the notes and the summary, so those of an earlier fill
    // remain.
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // Built from the same three inputs as in the count, so the fill reads names the way the number
    // in the dialog was reached.
    const NamePattern pattern(BytesOfText(dialog.Pattern()), model.Options,
                              dialog.UnderscoresAreSpaces());
    const FillReport report = FillFromNames(m_window.Model, pattern, rows);
    Show(report, tr("Fill from names"), SummaryOfNameFill(report, SelectionOf(rows)));
}

void FillActions::Show(const FillReport& report, const QString& step, const QString& summary) {
    std::map<int, FileTableModel::RowNote> notes;
    for (const RowFill& row : report.Rows) {
        // A row with a reader is noted with who read its tags, any other with the reason for its
        // outcome. An empty text means there is nothing to say, and no note is stored.
        const QString note = row.Reader ? TagsReadBy(*row.Reader) : WhyRowNotFilled(row.Outcome);
        if (!note.isEmpty()) {
            // The Old File name is stored along with the note, because the adapter compares it
            // before showing the note.
            notes[row.Row] = {m_window.Model.Table().Cell(FileTable::OldFile, row.Row), note};
        }
    }
    // Set even when there are none, so that the notes of the fill before do not linger.
    m_window.Adapter.SetRowNotes(std::move(notes));
    // The fill worked on the table directly, so the adapter has to catch up with its size and
    // texts before the step uses it.
    m_window.Adapter.ShowTableChanges();
    // Without changes no step is pushed, but the summary still tells the outcome.
    if (!report.Changes.empty()) {
        m_window.History.Push(new CellsStep(m_window.Adapter, report.Changes, step));
    }
    m_window.Summary->Tell({summary});
}
