#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QObject>

#include "core/TableFills.h"

class FileTableModel;
class QAction;
class QTableView;
class QWidget;
class RenameModel;
class SummaryLine;
class WindowHistory;

// The two fills of the table, Fill from tags (Ctrl+T) and Fill from names (Ctrl+Shift+T), as
// actions a menu or the grid's context menu can hold. Each covers every loaded row, or only
// the selected rows when a range of cells is selected; shows a progress dialog with Stop while
// tags are read; writes the cells; notes on each row it did not fill why; tells the summary
// line what happened; and pushes one step onto the history, which takes it back cell for cell.
class FillActions : public QObject {
    Q_OBJECT

public:
    struct Window {
        QWidget* Dialog;
        RenameModel& Model;
        FileTableModel& Adapter;
        QTableView* Grid;
        SummaryLine* Summary;
        WindowHistory& History;
        std::function<void()> HandInputs;  // copies the boxes' texts into the model
    };

    explicit FillActions(Window window);

    QAction* FromTags;   // "Fill from tags"
    QAction* FromNames;  // "Fill from names..."

    void FillFromTagsNow();
    void FillFromNamesNow();

private:
    std::vector<int> SelectedRows() const;
    // The number of loaded rows when the fill covers only the selected `rows`.
    std::optional<int> SelectionOf(const std::vector<int>& rows) const;
    void Show(const FillReport& report, const QString& step, const QString& summary);

    Window m_window;
};
