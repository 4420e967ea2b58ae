#include "ui/FileTableModel.h"

#include "core/FileTable.h"
#include "ui/ByteText.h"

FileTableModel::FileTableModel(FileTable& table, QObject* parent)
    : QAbstractTableModel(parent), m_table(table), m_shownRowCount(table.RowCount()) {}

int FileTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_shownRowCount - 1;
}

int FileTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : FileTable::ColumnCount;
}

QVariant FileTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    if (role == Qt::ToolTipRole) {
        return RowNoteText(index.row() + 1);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) {
        return {};
    }
    return CellText(index.column(), index.row() + 1);
}

QVariant FileTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= FileTable::ColumnCount) {
        return {};
    }
    return CellText(section, 0);
}

bool FileTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::EditRole) {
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
    return true;
}

Qt::ItemFlags FileTableModel::flags(const QModelIndex& index) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void FileTableModel::ShowTableChanges() {
    const int tableRowCount = m_table.RowCount();
    if (tableRowCount > m_shownRowCount) {
        beginInsertRows({}, m_shownRowCount - 1, tableRowCount - 2);
        m_shownRowCount = tableRowCount;
        endInsertRows();
    } else if (tableRowCount < m_shownRowCount) {
        beginRemoveRows({}, tableRowCount - 1, m_shownRowCount - 2);
        m_shownRowCount = tableRowCount;
        endRemoveRows();
    }
    emit dataChanged(index(0, 0), index(rowCount() - 1, FileTable::ColumnCount - 1),
                     {Qt::DisplayRole, Qt::EditRole});
}

QString FileTableModel::CellText(int column, int tableRow) const {
    return TextOfBytes(m_table.Cell(column, tableRow));
}

void FileTableModel::SetRowNotes(std::map<int, RowNote> notes) {
    m_rowNotes = std::move(notes);
}

QVariant FileTableModel::RowNoteText(int tableRow) const {
    const auto note = m_rowNotes.find(tableRow);
    if (note == m_rowNotes.end() ||
        note->second.OldFile != m_table.Cell(FileTable::OldFile, tableRow)) {
        return {};
    }
    return note->second.Text;
}
