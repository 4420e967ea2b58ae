// Which folder the window works on, as a user sees it: the folder strip, what each Load says,
// "..." loading at once, the question before renaming in a folder the path box no longer names,
// and the template mistakes Preview points out. Real temporary folders throughout.

#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include "fileops/TemporaryName.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/WindowScript.h"
#include "ui/ByteText.h"
#include "ui/uMain.h"

namespace {

// The tests compare the result with lists in alphabetical order, so they rely on Names() returning
// the names in that order.
QStringList NamesIn(const TempFolder& folder) {
    QStringList names;
    for (const std::string& name : folder.Names()) {
        names << TextOfBytes(name);
    }
    return names;
}

// Calls `act` on the next modal dialog of type Dialog once it is up.
template <typename Dialog>
void WhenUp(std::function<void(Dialog*)> act) {
    // The timer lives on the heap because WhenUp returns before the dialog exists. Call WhenUp
    // before the step that opens the dialog: a modal dialog holds that step in its own event loop,
    // where the timer still fires.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        // The cast gives null while no modal widget is up, and also for a modal widget of another
        // type, so polling goes on until the right kind appears.
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            // Stopped before `act` runs, since `act` may process events itself and a second tick
            // would call it again. The deletion is deferred because this lambda is running from
            // the timer's own signal.
            poll->stop();
            poll->deleteLater();
            act(dialog);
        }
    });
    poll->start(10);
}

// Answers the next message box with `button` once it is up, and keeps its text.
void AnswerMessageBox(QMessageBox::StandardButton button, QString* text) {
    // `text` is kept as a pointer and written later, so the caller's string must outlive the
    // dialog. It is read before the click, which closes the box.
    WhenUp<QMessageBox>([button, text](QMessageBox* box) {
        *text = box->text();
        QTest::mouseClick(box->button(button), Qt::LeftButton);
    });
}

}  // namespace

class WindowFolderTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init() before each data row and cleanup() after it, so each row starts with a
    // new window and a new folder, and nothing a row renames or types reaches the next.
    void init();
    void cleanup();
    void folderStates_data();
    void folderStates();
    void browseLoadsAtOnce();
    void renameAsksAboutAnotherFolder_data();
    void renameAsksAboutAnotherFolder();
    void templateWarnings_data();
    void templateWarnings();
    void longNamesCanBeRead_data();
    void longNamesCanBeRead();
    void columnsWiden();

private:
    void TypePath(const QString& path);
    void LoadFirstFolder();

    // Declared before m_form, so it is destroyed after it, the same order that cleanup() uses.
    std::unique_ptr<TempFolder> m_first;
    std::unique_ptr<TForm1> m_form;
};

// The tests count on exactly these three files: they expect "3 files in ...", three result lines
// and the track numbers 01 to 03.
void WindowFolderTest::init() {
    m_first = std::make_unique<TempFolder>();
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) {
        m_first->AddFile(name);
    }
    m_form = std::make_unique<TForm1>();
    m_form->show();
    // Focus, key presses and the search for the active modal dialog need the window to be active
    // first.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void WindowFolderTest::cleanup() {
    // The window goes first, so that no window is still working on the folder when the folder's
    // object is destroyed.
    m_form.reset();
    m_first.reset();
}

// Ctrl+A selects the text already in the box, so that the typed path replaces it instead of being
// added to it. This does not load anything: callers press Return or click a button, and the rename
// test relies on the box and the loaded folder differing.
void WindowFolderTest::TypePath(const QString& path) {
    auto* edit = FindControl<QLineEdit>(*m_form, "Edit1");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    TypeText(edit, path);
}

void WindowFolderTest::LoadFirstFolder() {
    TypePath(TextOfBytes(m_first->Path()));
    // The first load goes through the button and the second load in folderStates() through Return,
    // so both ways of loading are used.
    QTest::mouseClick(FindControl<QPushButton>(*m_form, "Button3"), Qt::LeftButton);
}

void WindowFolderTest::folderStates_data() {
    QTest::addColumn<QString>("second");  // what the path box names for the second Load
    QTest::addColumn<QString>("summary");
    QTest::addColumn<bool>("loaded");  // the second folder is now the loaded one
    // The number of grid rows that belong to the batch afterwards. Where the second path does not
    // load, it stays at the 3 files of the first folder.
    QTest::addColumn<int>("batchRows");

    // clang-format off
    QTest::newRow("a folder with files") << "two" << "2 files loaded" << true << 2;
    QTest::newRow("a folder with one file") << "one" << "1 file loaded" << true << 1;
    QTest::newRow("no such folder") << "gone" << "no such folder: %1" << false << 3;
    QTest::newRow("a file") << "notes.txt" << "not a folder: %1" << false << 3;
    // A folder without .mp3 files still becomes the loaded one: the strip must then read "0 files
    // in ..." and the whole grid is greyed.
    QTest::newRow("no .mp3 files") << "empty" << "no .mp3 files in %1" << true << 0;
    // This folder holds two files, but the batch has one row: the file under the temporary name is
    // reported in the summary and not counted as a song.
    QTest::newRow("a file left by an interrupted rename") << "left" << "the folder holds 1 file left by an interrupted rename" << true << 1;
    // clang-format on
}

void WindowFolderTest::folderStates() {
    QFETCH(QString, second);
    QFETCH(QString, summary);
    QFETCH(bool, loaded);
    QFETCH(int, batchRows);

    // Every row gets the same set of folders and only picks a name from it. "gone" is the one name
    // that is not created here.
    TempFolder others;
    others.AddFolder("two");
    others.AddFile("two/x.mp3");
    others.AddFile("two/y.mp3");
    others.AddFolder("one");
    others.AddFile("one/x.mp3");
    others.AddFolder("empty");
    others.AddFolder("left");
    others.AddFile("left/x.mp3");
    others.AddFile("left/" + TemporaryName(4711, 0));
    others.AddFile("notes.txt");
    // As the window shows a path: with the system's own separators.
    const QString secondPath =
        QDir::toNativeSeparators(TextOfBytes(others.PathOf(second.toStdString())));

    LoadFirstFolder();
    const QString firstPath = TextOfBytes(m_first->Path());
    QCOMPARE(FindControl<QLabel>(*m_form, "FolderStrip")->text(), "3 files in " + firstPath);
    // Renaming fills the result list, so that the second load has lines to clear or to leave
    // alone.
    QTest::mouseClick(FindControl<QPushButton>(*m_form, "Button2"), Qt::LeftButton);
    const QStringList renamed = ResultLines(*m_form);
    QCOMPARE(renamed.size(), 3);
    QVERIFY(renamed.first().startsWith("Renamed: "));

    TypePath(secondPath);
    // The song under the temporary name of a batch long gone is offered back; left for later,
    // the message line still says what the load found.
    bool offered = false;
    if (second == "left") {
        // Set up before Return is pressed, because the load does not come back until the dialog
        // has been answered. Checking the object name tells this dialog from other message boxes.
        WhenUp<QMessageBox>([&offered](QMessageBox* box) {
            offered = box->objectName() == "HiddenFilesDialog";
            QTest::mouseClick(box->findChild<QPushButton*>("LaterButton"), Qt::LeftButton);
        });
    }
    QTest::keyClick(FindControl<QLineEdit>(*m_form, "Edit1"), Qt::Key_Return);
    QCOMPARE(offered, second == "left");
    // replace() rather than arg(), because some summaries have no %1, and arg() warns when there
    // is no marker to fill.
    QCOMPARE(FindControl<QLabel>(*m_form, "SummaryLabel")->text(),
             QString(summary).replace("%1", secondPath));
    // For "one" this gives "1 file in" and the path, for "empty" "0 files in" and the path. A path
    // that did not load must leave the first folder's text standing.
    const QString strip = loaded ? QString("%1 %2 in %3")
                                       .arg(batchRows)
                                       .arg(batchRows == 1 ? "file" : "files")
                                       .arg(secondPath)
                                 : "3 files in " + firstPath;
    QCOMPARE(FindControl<QLabel>(*m_form, "FolderStrip")->text(), strip);
    // A new folder's load empties the list; a path that names none leaves it as it was.
    QCOMPARE(ResultLines(*m_form), loaded ? QStringList() : renamed);

    // The grid keeps at least the rows it had; those beyond the batch are greyed.
    const QAbstractItemModel* cells = FindControl<QTableView>(*m_form, "sg")->model();
    for (int row = 0; row < cells->rowCount(); ++row) {
        const QModelIndex cell = cells->index(row, 0);
        // A greyed cell gives a colour for ForegroundRole, an ordinary one gives none. With
        // batchRows 2, rows 0 and 1 must have no colour and each row from 2 on must have one.
        QCOMPARE(cell.data(Qt::ForegroundRole).isValid(), row >= batchRows);
    }
}

void WindowFolderTest::browseLoadsAtOnce() {
    WhenUp<QFileDialog>([this](QFileDialog* dialog) {
        dialog->selectFile(TextOfBytes(m_first->Path()));
        // accept() is protected in QFileDialog, so it is called by name as a slot.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    QTest::mouseClick(FindControl<QToolButton>(*m_form, "BrowseButton"), Qt::LeftButton);
    QCOMPARE(FindControl<QLineEdit>(*m_form, "Edit1")->text(), TextOfBytes(m_first->Path()));
    // The fields are Old File, #, Artist, Title and Remix. Artist and Title come from the default
    // boxes, and Remix is empty, which is why each row ends in a bar.
    QCOMPARE(GridRows(*m_form, 3), QStringList({"a.mp3|01|Artist|Title|", "b.mp3|02|Artist|Title|",
                                                "c.mp3|03|Artist|Title|"}));
    QCOMPARE(FindControl<QLabel>(*m_form, "FolderStrip")->text(),
             "3 files in " + TextOfBytes(m_first->Path()));
}

void WindowFolderTest::renameAsksAboutAnotherFolder_data() {
    QTest::addColumn<QString>("pathAfterLoad");  // %1: the loaded folder, %2: another one
    QTest::addColumn<int>("answer");             // 0: no question expected
    QTest::addColumn<bool>("renamed");

    // clang-format off
    QTest::newRow("path box unchanged: no question") << "%1" << 0 << true;
    // Folders are compared as places, not as text: a trailing separator still names the loaded
    // folder.
    QTest::newRow("only a separator added: no question") << "%1/" << 0 << true;
    QTest::newRow("another folder, Yes") << "%2" << int(QMessageBox::Yes) << true;
    QTest::newRow("another folder, No") << "%2" << int(QMessageBox::No) << false;
    // clang-format on
}

void WindowFolderTest::renameAsksAboutAnotherFolder() {
    QFETCH(QString, pathAfterLoad);
    QFETCH(int, answer);
    QFETCH(bool, renamed);

    TempFolder other;
    other.AddFile("a.mp3");
    LoadFirstFolder();
    // Typed after the load and not loaded, so the batch still belongs to the first folder whatever
    // the box says now.
    TypePath(QString(pathAfterLoad)
                 .replace("%1", TextOfBytes(m_first->Path()))
                 .replace("%2", TextOfBytes(other.Path())));
    QString question;
    // On rows with answer 0 nothing is set up to answer, since no question may appear.
    if (answer != 0) {
        AnswerMessageBox(QMessageBox::StandardButton(answer), &question);
    }
    QTest::mouseClick(FindControl<QPushButton>(*m_form, "Button2"), Qt::LeftButton);
    if (answer != 0) {
        // The question has to name the loaded folder, as that is where the files would be renamed,
        // not the folder in the path box.
        QVERIFY2(question.contains(TextOfBytes(m_first->Path())), qPrintable(question));
    }

    const QStringList loadedNames = {"a.mp3", "b.mp3", "c.mp3"};
    // The starting template with an empty remix gives "01_Artist_-_Title___kv71.mp3", with three
    // underscores before the group. c1 is checked and turns them into two; c3 is unchecked, so the
    // two stay.
    const QStringList renamedNames = {"01_Artist_-_Title__kv71.mp3", "02_Artist_-_Title__kv71.mp3",
                                      "03_Artist_-_Title__kv71.mp3"};
    QCOMPARE(NamesIn(*m_first), renamed ? renamedNames : loadedNames);
    // The other folder holds an a.mp3 as well, so a rename that followed the path box would show
    // here. It must stay untouched even after Yes.
    QCOMPARE(NamesIn(other), QStringList({"a.mp3"}));
}

void WindowFolderTest::templateWarnings_data() {
    QTest::addColumn<QString>("templateText");
    QTest::addColumn<bool>("spacesToUnderscores");  // c0
    QTest::addColumn<QStringList>("messages");      // the summary first, then its tooltip
    QTest::addColumn<QString>("lineNote");          // the first line's tooltip

    const QString counts = "3 to rename, 0 would fail";
    // clang-format off
    QTest::newRow("a clean template") << "%track%_%artist%.mp3" << true << QStringList{counts} << "";
    QTest::newRow("a capital placeholder") << "%Artist%_%track%.mp3" << true << QStringList{"%Artist% is not a placeholder; did you mean %artist%?", counts} << "";
    // Unknown placeholders are reported in the order they stand in the template, one message each,
    // and the counts come last.
    QTest::newRow("two unknown, then the counts") << "%trak%_%Title%_%track%.mp3" << true << QStringList{"%trak% is not a placeholder; did you mean %track%?", "%Title% is not a placeholder; did you mean %title%?", counts} << "";
    QTest::newRow("no .mp3 ending") << "%track%_%artist%" << true << QStringList{"3 new names without .mp3", counts} << "the new name does not end in .mp3";
    QTest::newRow("a hidden name") << ".%track%.mp3" << true << QStringList{"3 new names start with a dot (hidden)", counts} << "the new name starts with a dot: the file will be hidden";
#ifdef _WIN32
    // Windows refuses a name that ends in a blank, so none of them can be given.
    QTest::newRow("blanks only") << "   " << false << QStringList{"3 new names of blanks only", "0 to rename, 3 would fail"} << "";
#else
    // All three files get the same name of three blanks, so one can take it and the other two
    // fail.
    QTest::newRow("blanks only") << "   " << false << QStringList{"3 new names of blanks only", "1 to rename, 2 would fail"} << "";
#endif
    // clang-format on
}

void WindowFolderTest::templateWarnings() {
    QFETCH(QString, templateText);
    QFETCH(bool, spacesToUnderscores);
    QFETCH(QStringList, messages);
    QFETCH(QString, lineNote);

    LoadFirstFolder();
    auto* templateBox = FindControl<QComboBox>(*m_form, "Edit5");
    templateBox->setFocus();
    // The keys go to the line edit inside the combo box, and Ctrl+A makes the new text replace the
    // starting template.
    QTest::keyClick(templateBox->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(templateBox->lineEdit(), templateText);
    // c0 starts checked, so one click turns it off. Left on, it would turn the three blanks into
    // underscores and the names would no longer be blank.
    if (!spacesToUnderscores) {
        QTest::mouseClick(FindControl<QCheckBox>(*m_form, "c0"), Qt::LeftButton);
    }
    QTest::mouseClick(FindControl<QPushButton>(*m_form, "Button1"), Qt::LeftButton);

    auto* summary = FindControl<QLabel>(*m_form, "SummaryLabel");
    QCOMPARE(summary->text(), messages.first());
    // The label has room for the first message; its tooltip holds all of them, one to a line.
    QCOMPARE(summary->toolTip(), messages.join('\n'));
    const QModelIndex firstLine = FindControl<QListView>(*m_form, "lf")->model()->index(0, 0);
    if (!lineNote.isEmpty()) {
        QCOMPARE(firstLine.data(Qt::ToolTipRole).toString(), lineNote);
        QVERIFY(!firstLine.data(Qt::DecorationRole).value<QIcon>().isNull());
    }
}

void WindowFolderTest::longNamesCanBeRead_data() {
    QTest::addColumn<QString>("view");  // the grid or the result list
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("tip");  // empty: no tooltip

    // 150 letters and the ending make 154 characters, far wider than the 117 pixels of the Old
    // File column.
    const QString longName = QString(150, 'x') + ".mp3";
    // clang-format off
    QTest::newRow("a cut Old File cell") << "sg" << 0 << longName;
    QTest::newRow("a cell that fits") << "sg" << 1 << "";
    // A result line holds the old and the new name, so its tooltip must give both, not just the
    // name that was cut.
    QTest::newRow("a cut result line") << "lf" << 0 << longName + " -> 01_Artist_-_Title__kv71.mp3";
    QTest::newRow("a line that fits") << "lf" << 1 << "";
    // clang-format on
}

void WindowFolderTest::longNamesCanBeRead() {
    QFETCH(QString, view);
    QFETCH(int, row);
    QFETCH(QString, tip);

    TempFolder folder;
    folder.AddFile(std::string(150, 'x') + ".mp3");
    folder.AddFile("y.mp3");
    // Loads directly, without the path box, because this test is about what is shown and not about
    // how a folder is chosen.
    m_form->LoadFolder(TextOfBytes(folder.Path()));
    QTest::mouseClick(FindControl<QPushButton>(*m_form, "Button1"), Qt::LeftButton);

    // The grid and the list are both item views, so one test can look either of them up by its
    // object name.
    auto* items = m_form->findChild<QAbstractItemView*>(view);
    QVERIFY(items);
    const QModelIndex index = items->model()->index(row, 0);
    // visualRect() is in viewport coordinates; 5 pixels in from the corner lies inside the item
    // and off its border.
    const QPoint point = items->visualRect(index).topLeft() + QPoint(5, 5);
    QHelpEvent help(QEvent::ToolTip, point, items->viewport()->mapToGlobal(point));
    // Sending the event directly skips the hover delay, and the view has handled it when the call
    // returns, so the tooltip can be checked at once.
    QApplication::sendEvent(items->viewport(), &help);
    QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), tip);
    // The application has one tooltip shared by all windows, so a new window in the next row would
    // not clear it.
    QToolTip::hideText();

    if (view == "lf" && !tip.isEmpty()) {
        // The list scrolls sideways as far as its widest line.
        QScrollBar* sideways = FindControl<QListView>(*m_form, "lf")->horizontalScrollBar();
        QVERIFY(sideways->maximum() > 0);
        // The largest scroll position plus the visible width is the width that can be reached, and
        // the whole line must fit into it.
        QVERIFY(QFontMetrics(items->font()).horizontalAdvance(tip) <=
                sideways->maximum() + items->viewport()->width());
    }
}

void WindowFolderTest::columnsWiden() {
    auto* sg = FindControl<QTableView>(*m_form, "sg");
    QHeaderView* header = sg->horizontalHeader();
    QCOMPARE(sg->columnWidth(0), 117);
    // The mouse takes the edge between Old File and # and drags it 80 pixels to the right.
    const QPoint edge(header->sectionViewportPosition(0) + 117 - 1, header->height() / 2);
    QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, edge);
    // Built by hand so that it reports the left button as held down during the move. The button
    // that caused the event is NoButton, because a move presses none.
    QMouseEvent move(QEvent::MouseMove, edge + QPoint(80, 0),
                     header->viewport()->mapToGlobal(edge + QPoint(80, 0)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &move);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, edge + QPoint(80, 0));
    // 117 pixels at the start plus the 80 dragged. The neighbour keeps its 21, so it is pushed
    // along and does not pay for the extra width.
    QCOMPARE(sg->columnWidth(0), 197);
    QCOMPARE(sg->columnWidth(1), 21);
}

QTEST_MAIN(WindowFolderTest)
#include "WindowFolderTest.moc"
