#pragma once

#include <QDialog>

#include "core/RenameModel.h"

class FileSystem;
class FileTableModel;
class FillActions;
class QAction;
class QComboBox;
class QDragEnterEvent;
class QDropEvent;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QTableView;
class QToolButton;
class QUndoStack;
class ResultListModel;
class TCheckBox95;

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
    QLabel* SummaryLabel;       // one line on the last action's outcome
    FillActions* Fills;         // Fill from tags, Fill from names
    QUndoStack* History;        // fills, newest first; Ctrl+Z takes the newest back
    QAction* DriveNameAction;   // replaces what the drive cannot hold with "_"; grid menu

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateControls();
    void HookFillActions();
    void FitCaptions();
    void SetTabOrder();
    void NameControls();
    void HandInputs();
    void ShowResults();
    void ChooseFolder();
    QString FolderOfDroppedPath(const QString& path) const;

    FileSystem& m_fileSystem;
    RenameModel m_model;
    FileTableModel* m_tableAdapter;
    ResultListModel* m_resultAdapter;
};
