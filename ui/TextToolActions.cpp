/*
 * Turns each menu edit into a list of cell changes and hands that list to the window's history as
 * one step. An edit first settles which cells it covers, in table rows, then has a core function
 * work out the changes from the model's table, and `Push` passes them on. The table is not written
 * here: the history runs the step as it takes it. The grid, the model and the history are borrowed
 * and have to outlive this object.
 */
#include "ui/TextToolActions.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QTableView>

#include "core/FileTable.h"
#include "core/RenameModel.h"
#include "core/TableOrder.h"
#include "ui/CellsStep.h"
#include "ui/FileTableModel.h"
#include "ui/WindowHistory.h"
#ifdef VANTREL_TEXT_TOOLS
#include "core/ValueEdits.h"
#include "ui/ReplaceDialog.h"
#endif

namespace {

QAction* Action(QObject* parent, const QString& text, const char* name) {
    auto* action = new QAction(text, parent);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

}  // namespace

// The base class is initialised before `m_window`, so `window.Dialog` is read before `window` is
// moved from.
TextToolActions::TextToolActions(Window window)
    : QObject(window.Dialog), m_window(std::move(window)) {
#ifdef VANTREL_TEXT_TOOLS
    const struct {
        // A reference to the member pointer, so that the loop below sets `TitleCase` and its
        // fellows themselves.
        QAction*& Action;
        QString Text;
        const char* Name;
        CaseCommand Command;
    } cases[] = {
        {TitleCase, tr("Title Case"), "TitleCase", CaseCommand::Title},
        {UpperCase, tr("UPPER CASE"), "UpperCase", CaseCommand::Upper},
        {LowerCase, tr("lower case"), "LowerCase", CaseCommand::Lower},
    };
    for (const auto& [action, text, name, command] : cases) {
        action = Action(this, text, name);
        // Text and command are copied into the lambda, since the array they come from is gone once
        // the constructor returns. The table and the selection are read when the action is
        // triggered.
        connect(action, &QAction::triggered, this, [this, text = text, command = command] {
            Push(CasedCells(m_window.Model.Table(), CoveredCells(), command), text);
        });
    }
    Replace = Action(this, tr("Search and replace..."), "SearchAndReplace");
    Replace->setShortcut(QKeySequence(tr("Ctrl+H")));
    connect(Replace, &QAction::triggered, this, &TextToolActions::ReplaceNow);
#endif
    NumberInOrder = Action(this, tr("Number in table order"), "NumberInOrder");
    connect(NumberInOrder, &QAction::triggered, this, &TextToolActions::NumberInOrderNow);
}

// Two or more selected cells are the choice; with fewer, the edit covers each loaded row from the
// column after Old File to the last, whether or not the grid shows that column.
std::vector<CellSpot> TextToolActions::CoveredCells() const {
    const QModelIndexList cells = m_window.Grid->selectionModel()->selectedIndexes();
    // One cell is where the cursor stands, not a choice of cells.
    if (cells.size() < 2) {
        std::vector<CellSpot> all;
        // Table rows count from 1, as row 0 is the header, so the last file is row `FileCount()`.
        for (int row = 1; row <= m_window.Model.FileCount(); ++row) {
            for (int column = FileTable::OldFile + 1; column < FileTable::ColumnCount; ++column) {
                all.push_back({column, row});
            }
        }
        return all;
    }
    std::vector<CellSpot> covered;
    for (const QModelIndex& cell : cells) {
        // The selection is in grid rows, the changes in table rows; once the grid is sorted, the
        // two differ by more than the header.
        covered.push_back({cell.column(), m_window.Adapter.TableRow(cell.row())});
    }
    return covered;
}

std::vector<CellSpot> TextToolActions::ColumnCells(int column) const {
    std::vector<CellSpot> cells;
    for (int row = 1; row <= m_window.Model.FileCount(); ++row) {
        cells.push_back({column, row});
    }
    return cells;
}

#ifdef VANTREL_TEXT_TOOLS
void TextToolActions::ReplaceNow() {
    // The same limit as in `CoveredCells`: a single cell does not count as a selection.
    const bool hasSelection = m_window.Grid->selectionModel()->selectedIndexes().size() > 1;
    const auto cellsOf = [&](std::optional<int> column) {
        return column ? ColumnCells(*column) : CoveredCells();
    };
    // The dialog gets its count of matches from a trial run over the same cells the edit would
    // take; the changes of that run are thrown away and only the number is returned.
    ReplaceDialog dialog(m_window.Dialog, hasSelection,
                         [&](const CellReplacer& replacer, std::optional<int> column) {
                             std::size_t matches = 0;
                             ReplacedCells(m_window.Model.Table(), cellsOf(column), replacer,
                                           &matches);
                             return matches;
                         });
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // Worked out anew from the accepted request, as the trial runs kept nothing.
    Push(ReplacedCells(m_window.Model.Table(), cellsOf(dialog.Column()),
                       CellReplacer(dialog.Request())),
         tr("Search and replace"));
}
#endif

// Lists the table rows as the grid shows them from the top. A grid that shows table rows 3, 1, 2
// hands over {3, 1, 2}, so the numbering follows the view while the changes still name table rows.
void TextToolActions::NumberInOrderNow() {
    std::vector<int> rows;
    for (int view = 0; view < m_window.Model.FileCount(); ++view) {
        rows.push_back(m_window.Adapter.TableRow(view));
    }
    Push(NumberedInOrder(m_window.Model.Table(), rows), tr("Number in table order"));
}

void TextToolActions::Push(std::vector<CellChange> changes, const QString& text) {
    // An edit that changes nothing leaves no step, which would otherwise cost an Undo without
    // effect and discard the steps that could be redone.
    if (!changes.empty()) {
        m_window.History.Push(new CellsStep(m_window.Adapter, std::move(changes), text));
    }
}
