/*
 * Presents a table of bytes as a Qt item model, one row up from the table because table row 0 is
 * the header. Other code may change the table directly, so the model answers the views from its
 * own row count and folder-column flag. ShowTableChanges compares these with the table and
 * announces the difference, and must follow such a change. Colours, icons and notes are not stored
 * per cell but worked out when a view asks.
 */
#include "ui/FileTableModel.h"

#include <QApplication>
#include <QBrush>
#include <QPalette>
#include <QStyle>

#include "core/FileTable.h"
#include "core/RenameModel.h"
#include "ui/ByteText.h"
#include "ui/OutcomeWords.h"
#include "ui/ReadableColour.h"

// The table comes from the parameter, since m_model is const. m_shownRowCount is read through
// m_table and so has to be declared after it.
FileTableModel::FileTableModel(RenameModel& model, QObject* parent)
    : QAbstractTableModel(parent),
      m_model(model),
      m_table(model.Table()),
      m_shownRowCount(m_table.RowCount()) {}

// A valid parent is a cell, and the cells of a flat table have no children.
int FileTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_shownRowCount - 1;
}

int FileTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : FileTable::ColumnCount + (m_shownFolderColumn ? 1 : 0);
}

QVariant FileTableModel::data(const QModelIndex& index, int role) const {
    // Refuses indexes that are out of range or belong to another model, so the code below can use
    // row and column without checks.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    if (index.column() == kFolderColumn && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        const int tableRow = index.row() + 1;
        // With 3 loaded files, grid rows 0 to 2 show a folder, and rows from 3 on stay empty.
        return tableRow <= m_model.FileCount() ? TextOfBytes(m_model.FolderOfRow(tableRow))
                                               : QString();
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        return CellText(index.column(), index.row() + 1);
    }
    return RowMark(role, index.column(), index.row() + 1);
}

QVariant FileTableModel::RowMark(int role, int column, int tableRow) const {
    // The count is tested first, so IsLeftOut is asked here only about rows within the loaded
    // files.
    const bool inBatch = tableRow <= m_model.FileCount() && !m_model.IsLeftOut(tableRow);
    const RowKind kind = m_model.KindOfRow(tableRow);
    switch (role) {
        case Qt::ForegroundRole:
            // The grid's delegate shades it to read on the background it paints.
            return inBatch ? QVariant() : QBrush(DimmedTextColour());
        case Qt::DecorationRole:
            if (column != FileTable::OldFile || kind == RowKind::File) {
                return {};
            }
            return QApplication::style()->standardIcon(
                kind == RowKind::Folder ? QStyle::SP_DirIcon : QStyle::SP_FileDialogInfoView);
        // Tooltip and accessible description share one text. A left-out folder with a fill note
        // gets three parts joined by "; "; a row without notes gets an empty value, and so no
        // tooltip.
        case Qt::ToolTipRole:
        case Qt::AccessibleDescriptionRole: {
            QStringList notes;
            if (tableRow > m_model.FileCount()) {
                notes << NotInBatchText();
            } else if (m_model.IsLeftOut(tableRow)) {
                notes << LeftOutText();
            }
            if (kind != RowKind::File) {
                notes << RowKindText(kind);
            }
            const QString fillNote = RowNoteText(tableRow);
            if (!fillNote.isEmpty()) {
                notes << fillNote;
            }
            return notes.isEmpty() ? QVariant() : notes.join(QStringLiteral("; "));
        }
        default:
            return {};
    }
}

QVariant FileTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // columnCount() counts the folder column only while it is shown, so its section gets a title
    // only then.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount()) {
        return {};
    }
    if (section == kFolderColumn) {
        return tr("Folder");
    }
    return CellText(section, 0);
}

bool FileTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::EditRole ||
        index.column() == kFolderColumn) {
        return false;
    }
    const int tableRow = index.row() + 1;
    const QString text = value.toString();
    // Text that reads as before is left alone: taking it back could change bytes that the
    // encoding cannot show.
    if (text != CellText(index.column(), tableRow)) {
        m_table.SetCell(index.column(), tableRow, BytesOfText(text));
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    }
    // Unchanged text also counts as accepted, though nothing was written or announced.
    return true;
}

Qt::ItemFlags FileTableModel::flags(const QModelIndex& index) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return Qt::NoItemFlags;
    }
    // A file is only ever renamed inside its own folder.
    if (index.column() == kFolderColumn) {
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

// Takes bytes as they are, without decoding and encoding, so the grid can restore a name exactly
// on Escape. `tableRow` must be at least 1, as the header has no index in the grid.
void FileTableModel::WriteCell(int column, int tableRow, std::string text) {
    m_table.SetCell(column, tableRow, std::move(text));
    const QModelIndex cell = index(tableRow - 1, column);
    emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole});
}

// The free function of the same name does the writing; without the leading :: the call would mean
// this member.
void FileTableModel::PutCells(const std::vector<CellChange>& changes, CellSide side) {
    ::PutCells(m_table, changes, side);
    // One announcement for the lot: a fill may change a cell in each of many rows.
    ShowTableChanges();
}

// Names only the mark roles, so views are not told that any text changed.
void FileTableModel::ShowRowMarks() {
    emit dataChanged(
        index(0, 0), index(rowCount() - 1, columnCount() - 1),
        {Qt::ForegroundRole, Qt::DecorationRole, Qt::ToolTipRole, Qt::AccessibleDescriptionRole});
}

void FileTableModel::ShowTableChanges() {
    if (m_model.LoadedSubfolders() && !m_shownFolderColumn) {
        beginInsertColumns({}, kFolderColumn, kFolderColumn);
        // The flag changes between the begin and end calls, because views may ask columnCount() in
        // either and must get the old and the new number respectively.
        m_shownFolderColumn = true;
        endInsertColumns();
    } else if (!m_model.LoadedSubfolders() && m_shownFolderColumn) {
        beginRemoveColumns({}, kFolderColumn, kFolderColumn);
        m_shownFolderColumn = false;
        endRemoveColumns();
    }
    const int tableRowCount = m_table.RowCount();
    if (tableRowCount > m_shownRowCount) {
        // Both ends are grid rows. Growing from a RowCount of 4 to 6, the grid had rows 0 to 2 and
        // gains rows 3 to 4.
        beginInsertRows({}, m_shownRowCount - 1, tableRowCount - 2);
        m_shownRowCount = tableRowCount;
        endInsertRows();
    } else if (tableRowCount < m_shownRowCount) {
        // Shrinking from a RowCount of 6 to 4 removes grid rows 3 to 4, the same two rows.
        beginRemoveRows({}, tableRowCount - 1, m_shownRowCount - 2);
        m_shownRowCount = tableRowCount;
        endRemoveRows();
    }
    // Texts can change while the size stays the same, so the whole grid is announced each time,
    // after rows and columns are settled.
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                     {Qt::DisplayRole, Qt::EditRole});
}

QString FileTableModel::CellText(int column, int tableRow) const {
    return TextOfBytes(m_table.Cell(column, tableRow));
}

// Announces nothing itself; the notes are looked up when a view next asks for a row's tooltip or
// description.
void FileTableModel::SetRowNotes(std::map<int, RowNote> notes) {
    m_rowNotes = std::move(notes);
}

QString FileTableModel::RowNoteText(int tableRow) const {
    const auto note = m_rowNotes.find(tableRow);
    // Notes are kept by row number, but a row can come to hold another file. Comparing the Old
    // File bytes hides the note then, without deleting it.
    if (note == m_rowNotes.end() ||
        note->second.OldFile != m_table.Cell(FileTable::OldFile, tableRow)) {
        return {};
    }
    return note->second.Text;
}
