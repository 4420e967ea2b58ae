#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QDialog>
#include <QStringList>

#include "core/RenameModel.h"
#include "ui/ResultListModel.h"

class FileSystem;
class FileTableModel;
class FillActions;
class JournalStore;
class QAction;
class QComboBox;
class QDragEnterEvent;
class QDropEvent;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QTableView;
class QToolButton;
class StateFolder;
class SummaryLine;
class TCheckBox95;
class WindowHistory;

// The program's one window. It owns the renaming model and is a thin view of it: before each
// action it hands the model its boxes' texts and check states, after it shows the model's
// table, result lines and summary. All renaming logic is in the model.
class TForm1 : public QDialog {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Shows the model's starting inputs in the boxes and its table in the grid.
    void FormCreate();
    void Button1Click();  // Preview
    void Button2Click();  // Rename
    void Button3Click();  // Load files
    void Button4Click();  // About box

    // At start-up: offers to finish or roll back the batches of any folder that were cut off.
    void OfferUnfinishedBatches();
    // Names the folder in the path box and loads it, as "..." and a dropped folder do.
    void LoadFolder(const QString& path);
    // Puts an action of the window into its menu and the grid's context menu; its shortcut
    // works wherever the focus is in the window.
    void AddWindowAction(QAction* action);
    WindowHistory& History() { return *m_history; }

    QLabel* Label1;             // "MP3 Path:"
    QLabel* Label5;             // "File-Format:"
    QLabel* Label2;             // "Default Artist:"
    QLabel* Label3;             // "Default Song title:"
    QLabel* Label4;             // "Group-ID:"
    QFrame* Bevel1;             // frames the top row of defaults
    QFrame* Bevel2;             // frames the six clean-up rules
    QLineEdit* Edit1;           // folder path
    QTableView* sg;             // the file table: old name, track, artist, title, remix
    QComboBox* Edit5;           // naming template
    QPushButton* Button1;       // Preview
    QListView* lf;              // result lines "old -> new"
    TCheckBox95* c1;            // "___" becomes "__"
    TCheckBox95* c2;            // "()" is removed
    TCheckBox95* c3;            // "__" becomes "_"
    QPushButton* Button2;       // Rename
    TCheckBox95* c0;            // " " becomes "_"
    TCheckBox95* c4;            // upper case to lower case
    TCheckBox95* c5;            // "_.mp3" becomes ".mp3"
    QLineEdit* Edit2;           // default artist
    QLineEdit* Edit3;           // default song title
    QComboBox* Edit4;           // group tag
    QPushButton* Button3;       // Load files
    QPushButton* Button4;       // About box
    QToolButton* BrowseButton;  // picks the folder for the path box
    SummaryLine* SummaryLabel;  // the most urgent message of the last action, spoken; all on Enter
    QLabel* FolderStrip;        // the loaded folder and its row count
    QToolButton* MenuButton;    // the window's menu: undo, fills and other actions
    FillActions* Fills;         // Fill from tags, Fill from names
    QAction* DriveNameAction;   // replaces what the drive cannot hold with "_"
    QAction* SubfolderAction;   // Load takes the folders below the named one too

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateControls();
    // Puts the controls on a page that grows with the window (uMainLayout.cpp).
    void LetTheWindowGrow(QSize smallest);
    void FitCaptions();
    void SetTabOrder();
    void NameControls();
    void CreateMenu();
    void HandInputs();
    void ShowResults(ResultListModel::Lines lines);
    void ShowMessages(const QStringList& messages);
    // The summary while a result line is current: the line's reason or notes if it has any,
    // else the last action's messages.
    void ShowCurrentLine(const QModelIndex& line);
    void ShowLoadedFolder();
    QStringList PreviewWarnings() const;
    // Whether to rename in the loaded folder when the path box names another one.
    bool RenameInLoadedFolder();
    void ToggleLeftOut();
    void ChooseFolder();
    QString FolderOfDroppedPath(const QString& path) const;
    // The journal and undo side of the actions, in uMainJournal.cpp.
    void OpenJournals();
    void PushRenameUndo(UndoableRename record);
    void KeepRenameForUndo();
    // Of the loaded folder, or of it and the folders below it that gave rows.
    void OfferStoredRenamesForUndo(const std::vector<std::string>& folders);
    // In the folders given, or in every folder when none is.
    void OfferRecoveryIn(const std::vector<std::string>& folders);
    void OfferHiddenFilesIn();
    // After the files of the loaded folder were moved, shows them under their names now.
    void ReadLoadedFolderAgain();

    FileSystem& m_fileSystem;
    RenameModel m_model;
    FileTableModel* m_tableAdapter;
    ResultListModel* m_resultAdapter;
    std::unique_ptr<StateFolder> m_journalFolder;
    std::unique_ptr<JournalStore> m_journals;
    bool m_toldRenameNotKept = false;
    WindowHistory* m_history;
    QMenu* m_menu;
    QAction* m_leaveOutAction;
};
