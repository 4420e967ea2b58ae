/*
 * Turns keys and closed editors into lists of cell changes, and hands each list that is not empty
 * to the window's history as one step. Selection and current cell are first put into table rows,
 * where the header is row 0. An edit in place takes another path: its text reaches the table while
 * it is typed, so the old text is saved when the editor opens and compared when it closes.
 */
#include "ui/FileGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>

#include "core/FileTable.h"
#include "ui/ByteText.h"
#include "ui/CellsStep.h"
#include "ui/FileTableModel.h"
#include "ui/GridCellChanges.h"
#include "ui/WindowHistory.h"

namespace {

constexpr int kFolderColumnWidth = 140;

// The grid's row 0 is the table's row 1, because the table keeps its header in row 0.
int TableRowOf(const QModelIndex& index) {
    return index.row() + 1;
}

}  // namespace

FileGrid::FileGrid(FileTableModel& cells, WindowHistory& history, QWidget* parent)
    : QTableView(parent), m_cells(cells), m_history(history) {
    setModel(&cells);
    // A library's rows come in blocks by folder: their folder is read first, before the name.
    connect(&cells, &QAbstractItemModel::columnsInserted, this,
            [this](const QModelIndex&, int first, int) {
                if (first == FileTableModel::kFolderColumn) {
                    // Only the visual place changes. The column's logical number stays
                    // kFolderColumn, which is what the model and the code here go by.
                    horizontalHeader()->moveSection(horizontalHeader()->visualIndex(first), 0);
                    setColumnWidth(first, kFolderColumnWidth);
                }
            });
}

// An empty list pushes nothing, so a key that alters no cell adds no step that would undo nothing.
void FileGrid::ChangeCells(std::vector<CellChange> changes, const QString& text) {
    if (!changes.empty()) {
        m_history.Push(new CellsStep(m_cells, std::move(changes), text));
    }
}

// Walks the visual positions but returns logical columns. The folder column, moved to the front,
// therefore comes first in the list although its number is the highest.
ShownColumns FileGrid::ShownColumnsInOrder() const {
    ShownColumns shown;
    for (int visual = 0; visual < horizontalHeader()->count(); ++visual) {
        const int column = horizontalHeader()->logicalIndex(visual);
        if (!isColumnHidden(column)) {
            shown.push_back(column);
        }
    }
    return shown;
}

QModelIndex FileGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    // The Old File cell is skipped, so that Tab never opens the name of a file to rename.
    const QModelIndex current = currentIndex();
    // back() needs at least one shown column.
    const int lastColumn = ShownColumnsInOrder().back();
    // Tab in the last shown column of grid row 4 goes to the Track cell of row 5. In the grid's
    // last row the base class decides.
    if (cursorAction == MoveNext && current.column() == lastColumn &&
        current.row() + 1 < model()->rowCount()) {
        return model()->index(current.row() + 1, FileTable::Track);
    }
    // The reverse for Shift+Tab: from the Track cell of row 5 back to the last shown column of row
    // 4.
    if (cursorAction == MovePrevious && current.column() == FileTable::Track && current.row() > 0) {
        return model()->index(current.row() - 1, lastColumn);
    }
    return QTableView::moveCursor(cursorAction, modifiers);
}

bool FileGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (index.column() == FileTable::OldFile && trigger == AnyKeyPressed) {
        return false;
    }
    // Taken before the editor opens: the key that opens it is typed into the table at once.
    const bool wasEditing = state() == EditingState;
    std::string textBefore = m_cells.Table().Cell(index.column(), TableRowOf(index));
    const bool editing = QTableView::edit(index, trigger, event);
    // A call that comes while an editor is already open must not replace the saved text, or Escape
    // would bring back a half-typed one.
    if (editing && !wasEditing) {
        m_editedCell = index;
        m_textBeforeEdit = std::move(textBefore);
    }
    return editing;
}

void FileGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // The index is persistent: it follows its cell when rows move, and turns invalid if the row is
    // removed, in which case nothing is written back.
    if (m_editedCell.isValid()) {
        const int column = m_editedCell.column();
        const int row = TableRowOf(m_editedCell);
        // Reset before anything is written, so a second close of the same edit finds no cell and
        // neither restores nor pushes again. Column and row had to be read out first.
        m_editedCell = QPersistentModelIndex();
        if (hint == QAbstractItemDelegate::RevertModelCache) {
            // Every keystroke is in the table already: Escape writes the old text back.
            m_cells.WriteCell(column, row, m_textBeforeEdit);
        } else if (m_cells.Table().Cell(column, row) != m_textBeforeEdit) {
            // The typed text is in the table; the step's first run writes it once more.
            ChangeCells({{column, row, m_textBeforeEdit, m_cells.Table().Cell(column, row)}},
                        tr("typing"));
        }
    }
    QTableView::closeEditor(editor, hint);
}

void FileGrid::keyPressEvent(QKeyEvent* event) {
    // While a cell is being edited, these keys must not act on the selection, so they go to the
    // base class.
    if (state() != EditingState) {
        const std::vector<CellSpot> selected = SelectedCells();
        const bool plain = event->modifiers() == Qt::NoModifier;
        if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && plain) {
            ChangeCells(ClearedCells(m_cells.Table(), selected), tr("clearing cells"));
            return;
        }
        if (event->key() == Qt::Key_D && event->modifiers() == Qt::ControlModifier) {
            ChangeCells(FilledDown(m_cells.Table(), selected), tr("filling down"));
            return;
        }
        if (event->matches(QKeySequence::Copy)) {
            CopySelection();
            return;
        }
        if (event->matches(QKeySequence::Paste)) {
            PasteClipboard();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

// Qt gives the selected indexes unsorted, so callers cannot count on an order from top to bottom.
std::vector<CellSpot> FileGrid::SelectedCells() const {
    std::vector<CellSpot> selected;
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
        selected.push_back({index.column(), TableRowOf(index)});
    }
    return selected;
}

void FileGrid::CopySelection() const {
    QApplication::clipboard()->setText(TextOfBytes(
        TextOfBlock(CopiedBlock(m_cells.Table(), SelectedCells(), ShownColumnsInOrder()))));
}

void FileGrid::PasteClipboard() {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        return;
    }
    const CellBlock block = BlockOfText(BytesOfText(QApplication::clipboard()->text()));
    // rowCount() leaves the header out, and the 1 puts it back: 10 grid rows are 11 table rows.
    ChangeCells(PastedCells(m_cells.Table(), {current.column(), TableRowOf(current)},
                            SelectedCells(), m_cells.rowCount() + 1, block, ShownColumnsInOrder()),
                tr("pasting"));
}
