#pragma once

#include <map>
#include <string>
#include <vector>

#include <QAbstractTableModel>

#include "core/FileTable.h"
#include "core/TableFills.h"

class FileTable;
class RenameModel;

// The grid's view of the renaming model's FileTable, read and written in place: table row 0
// is the header, table rows 1 to RowCount - 1 are the grid's rows 0 up. Cells are bytes;
// they are decoded for showing, and a cell is encoded back only when the user changes its
// text, so a name that is not valid in the program's encoding keeps its exact bytes.
// Rows that are not part of the batch (beyond the loaded count, or left out) are greyed, and
// folders and hidden files are marked in their Old File cell. After a load with sub-folders, a
// last column that cannot be edited shows each row's folder below the loaded one.
class FileTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The column after the table's own that shows the row's folder.
    static constexpr int kFolderColumn = FileTable::ColumnCount;

    explicit FileTableModel(RenameModel& model, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Shows what an action did to the table: rows hidden or shown by a new RowCount, and new
    // texts in every cell. The grid keeps its current cell where that cell still exists.
    void ShowTableChanges();
    // Shows a change of the rows' marks: left out or put back, a folder found.
    void ShowRowMarks();

    // Writes one cell and shows it; `tableRow` counts the header as row 0.
    void WriteCell(int column, int tableRow, std::string text);
    // Writes the cells' texts of one side, as an undo or a redo does, and shows them.
    void PutCells(const std::vector<CellChange>& changes, CellSide side);
    const FileTable& Table() const { return m_table; }

    // A note shown when a row is pointed at, such as why a fill left it alone; it belongs to
    // the file the row held then and is not shown beside another.
    struct RowNote {
        std::string OldFile;
        QString Text;
    };
    // By table row; replaces the notes of before.
    void SetRowNotes(std::map<int, RowNote> notes);

private:
    QString CellText(int column, int tableRow) const;
    QVariant RowMark(int role, int column, int tableRow) const;
    QString RowNoteText(int tableRow) const;

    const RenameModel& m_model;
    FileTable& m_table;
    bool m_shownFolderColumn = false;
    // The table's RowCount as the views last heard of it; it changes only between the
    // begin and end calls that announce the change.
    int m_shownRowCount;
    std::map<int, RowNote> m_rowNotes;
};
