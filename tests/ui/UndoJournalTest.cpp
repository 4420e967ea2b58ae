// The window's undo of a Rename and its offer to finish or roll back a batch that was cut off,
// on a real folder and a journal folder of the test's own.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include "core/BatchJournal.h"
#include "core/JournalStore.h"
#include "core/RenameModel.h"
#include "core/RenameRun.h"
#include "fileops/FileSystem.h"
#include "fileops/PathText.h"
#include "fileops/StateFolder.h"
#include "tests/support/HandJournals.h"
#include "tests/support/StateHome.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/WindowScript.h"
#include "ui/ByteText.h"
#include "ui/RecoveryOffer.h"
#include "ui/uMain.h"

using Names = std::vector<std::string>;

class UndoJournalTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void ctrlZPutsEveryOldNameBack();
    void textBoxKeepsItsOwnCtrlZ();
    void withoutAJournalTheRenameSaysSoOnce();
    void cutOffBatchIsOfferedAtStart_data();
    void cutOffBatchIsOfferedAtStart();
    void cutOffBatchOfTheLoadedFolderLeavesTheTableAsTheDiskIs_data() {
        cutOffBatchIsOfferedAtStart_data();
    }
    void cutOffBatchOfTheLoadedFolderLeavesTheTableAsTheDiskIs();
    void cutOffRunIsOfferedForTheFolderLoaded();
    void batchRunningElsewhereIsNeitherOfferedNorRenamedOver();
    void aFolderTypedFromTheCurrentOneIsJournalledWhole();
    void aFileUnderATemporaryNameIsOfferedBackOnLoad_data();
    void aFileUnderATemporaryNameIsOfferedBackOnLoad();
    void renamesOfEarlierSessionsAreUndoneNewestFirst();

private:
    void OpenWindow();
    void CutOffBatch();
    // `typed` is what the path box holds: the folder's whole path when empty.
    void LoadAndRename(const QString& typed = {});
    // The state and suffix of each journal's file name, such as "complete.journal".
    Names JournalNames() const {
        Names names;
        const QDir folder(QString::fromStdString(JournalFolderPath()));
        for (const QString& name : folder.entryList(QDir::Files)) {
            names.push_back(name.section('.', -2).toStdString());
        }
        return names;
    }

    std::unique_ptr<StateHome> m_home;
    std::unique_ptr<TempFolder> m_folder;
    std::unique_ptr<TForm1> m_form;
};

void UndoJournalTest::init() {
    m_home = std::make_unique<StateHome>();
    m_folder = std::make_unique<TempFolder>();
    for (const char* name : {"1.mp3", "2.mp3", "3.mp3"}) {
        m_folder->AddFile(name, std::string("song ") + name);
    }
}

void UndoJournalTest::cleanup() {
    m_form.reset();
    m_folder.reset();
    m_home.reset();
}

void UndoJournalTest::OpenWindow() {
    m_form = std::make_unique<TForm1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

// Each file is renamed after its artist cell.
void UndoJournalTest::LoadAndRename(const QString& typed) {
    FindControl<QLineEdit>(*m_form, "Edit1")
        ->setText(typed.isEmpty() ? TextOfBytes(m_folder->Path()) : typed);
    FindControl<QPushButton>(*m_form, "Button3")->click();
    FindControl<QComboBox>(*m_form, "Edit5")->setEditText("%artist%.mp3");
    QAbstractItemModel* table = FindControl<QTableView>(*m_form, "sg")->model();
    const char* artists[] = {"x", "y", "z"};
    for (int row = 0; row < 3; ++row) {
        table->setData(table->index(row, 2), QString(artists[row]));
    }
    FindControl<QPushButton>(*m_form, "Button2")->click();
    QCOMPARE(m_folder->Names(), (Names{"x.mp3", "y.mp3", "z.mp3"}));
}

void UndoJournalTest::ctrlZPutsEveryOldNameBack() {
    OpenWindow();
    LoadAndRename();
    QCOMPARE(JournalNames(), Names{"complete.journal"});
    // A load finds the rename in the journals, and knows it for the history's own.
    FindControl<QPushButton>(*m_form, "Button3")->click();

    FindControl<QTableView>(*m_form, "sg")->setFocus();
    QTest::keyClick(FindControl<QTableView>(*m_form, "sg"), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_folder->Names(), (Names{"1.mp3", "2.mp3", "3.mp3"}));
    for (const char* name : {"1.mp3", "2.mp3", "3.mp3"}) {
        QCOMPARE(m_folder->Content(name), std::string("song ") + name);
    }
    QCOMPARE(JournalNames(), Names{"undone.journal"});
    QCOMPARE(FindControl<QLabel>(*m_form, "SummaryLabel")->text(), QString("3 names given back"));
    QCOMPARE(ResultLines(*m_form).value(0), QString("Undone: 1.mp3 <- x.mp3"));
    // The table shows the names the files have again, without a new load.
    QCOMPARE(FindControl<QTableView>(*m_form, "sg")->model()->index(0, 0).data().toString(),
             QString("1.mp3"));

    // Nothing is undone twice.
    QVERIFY(!m_form->findChild<QAction*>("UndoAction")->isEnabled());
    QTest::keyClick(FindControl<QTableView>(*m_form, "sg"), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_folder->Names(), (Names{"1.mp3", "2.mp3", "3.mp3"}));
}

void UndoJournalTest::textBoxKeepsItsOwnCtrlZ() {
    OpenWindow();
    LoadAndRename();
    auto* artist = FindControl<QLineEdit>(*m_form, "Edit2");
    artist->setFocus();
    QTest::keyClicks(artist, "abc");
    QTest::keyClick(artist, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_folder->Names(), (Names{"x.mp3", "y.mp3", "z.mp3"}));
    QVERIFY(!artist->text().endsWith("abc"));
}

void UndoJournalTest::withoutAJournalTheRenameSaysSoOnce() {
    // A state folder that cannot be made: a file stands where it would go.
    TempFolder home;
    home.AddFile("state");
#ifdef _WIN32
    qputenv("LOCALAPPDATA", QByteArray::fromStdString(home.PathOf("state")));
#else
    qputenv("XDG_STATE_HOME", QByteArray::fromStdString(home.PathOf("state")));
#endif
    OpenWindow();
    LoadAndRename();
    QVERIFY(FindControl<QLabel>(*m_form, "SummaryLabel")
                ->text()
                .endsWith("can be undone only until the window closes"));
    QVERIFY(
        FindControl<QLabel>(*m_form, "SummaryLabel")->toolTip().endsWith("3 renamed, 0 failed"));

    QTest::keyClick(FindControl<QTableView>(*m_form, "sg"), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_folder->Names(), (Names{"1.mp3", "2.mp3", "3.mp3"}));
    LoadAndRename();
    QCOMPARE(FindControl<QLabel>(*m_form, "SummaryLabel")->text(), QString("3 renamed, 0 failed"));
}

void UndoJournalTest::cutOffBatchIsOfferedAtStart_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<Names>("names");
    QTest::newRow("Finish") << "FinishButton" << Names{"a.mp3", "b.mp3", "c.mp3"};
    QTest::newRow("Roll back") << "RollBackButton" << Names{"1.mp3", "2.mp3", "3.mp3"};
    QTest::newRow("Later") << "LaterButton" << Names{"2.mp3", "3.mp3", "a.mp3"};
}

void UndoJournalTest::cutOffBatchIsOfferedAtStart() {
    QFETCH(QString, button);
    QFETCH(Names, names);
    CutOffBatch();
    OpenWindow();
    bool offered = false;
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        offered = dialog->objectName() == "RecoveryDialog";
        QVERIFY(dialog->text().contains(TextOfBytes(m_folder->Path())));
        dialog->findChild<QPushButton*>(button)->click();
    });
    m_form->OfferUnfinishedBatches();
    QVERIFY(offered);
    QCOMPARE(m_folder->Names(), names);
    for (const char* old : {"1", "2", "3"}) {
        const std::string newName = std::string(1, "abc"[old[0] - '1']) + ".mp3";
        const std::string oldName = std::string(old) + ".mp3";
        const bool moved = m_folder->Content(newName) != "<missing>";
        QCOMPARE(m_folder->Content(moved ? newName : oldName), "song " + oldName);
    }
}

// A batch cut off after its first move, as a killed process leaves it.
void UndoJournalTest::CutOffBatch() {
    const std::unique_ptr<StateFolder> state = OpenStateFolder(JournalFolderPath());
    JournalStore store(*state);
    const std::unique_ptr<Folder> folder = PlatformFileSystem().OpenFolder(m_folder->Path());
    RecordedBatch batch = HandBatch(
        *folder, m_folder->Path(),
        {{"1.mp3", "a.mp3", "", {}}, {"2.mp3", "b.mp3", "", {}}, {"3.mp3", "c.mp3", "", {}}},
        {{0, false}, {1, false}, {2, false}});
    StoreByHand(store, batch);
    QVERIFY(!batch.FileName.empty());
    QVERIFY(folder->RenameEntry("1.mp3", "a.mp3").Renamed());
}

// Offered on the load of its folder, the batch is finished, rolled back or left, and the table
// then shows the names the files bear.
void UndoJournalTest::cutOffBatchOfTheLoadedFolderLeavesTheTableAsTheDiskIs() {
    QFETCH(QString, button);
    QFETCH(Names, names);
    CutOffBatch();
    OpenWindow();
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->findChild<QPushButton*>(button)->click();
    });
    FindControl<QLineEdit>(*m_form, "Edit1")->setText(TextOfBytes(m_folder->Path()));
    FindControl<QPushButton>(*m_form, "Button3")->click();
    QCOMPARE(m_folder->Names(), names);
    const QStringList rows = GridRows(*m_form, 3);
    QStringList shown;
    for (const QString& row : rows) {
        shown << row.section('|', 0, 0);
    }
    QStringList expected;
    for (const std::string& name : names) {
        expected << QString::fromStdString(name);
    }
    QCOMPARE(shown, expected);
}

// A command-line run over two folders, cut off during the first: loading that folder offers its
// batch alone, and finishing it leaves the other folder's batch offered for its own load.
void UndoJournalTest::cutOffRunIsOfferedForTheFolderLoaded() {
    const TempFolder other;
    other.AddFile("4.mp3", "song 4.mp3");
    const std::unique_ptr<StateFolder> state = OpenStateFolder(JournalFolderPath());
    JournalStore store(*state);
    {
        const std::unique_ptr<Folder> first = PlatformFileSystem().OpenFolder(m_folder->Path());
        const std::unique_ptr<Folder> second = PlatformFileSystem().OpenFolder(other.Path());
        std::vector<Journal> run = {
            HandBatch(*first, m_folder->Path(),
                      {{"1.mp3", "a.mp3", "", {}}, {"2.mp3", "b.mp3", "", {}}},
                      {{0, false}, {1, false}})
                .Value,
            HandBatch(*second, other.Path(), {{"4.mp3", "d.mp3", "", {}}}, {{0, false}}).Value};
        // Written by a run that is gone, so its batches are cut off, not running.
        JournalStore gone(*state);
        QVERIFY(StoreByHand(gone, run));
        QVERIFY(first->RenameEntry("1.mp3", "a.mp3").Renamed());
    }
    OpenWindow();
    QString offered;
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        offered = dialog->text();
        dialog->findChild<QPushButton*>("FinishButton")->click();
    });
    OfferRecovery(m_form.get(), PlatformFileSystem(), store, {m_folder->Path()});
    QVERIFY(offered.contains(TextOfBytes(m_folder->Path())));
    QVERIFY(!offered.contains(TextOfBytes(other.Path())));
    QCOMPARE(m_folder->Names(), (Names{"3.mp3", "a.mp3", "b.mp3"}));
    QCOMPARE(m_folder->Content("b.mp3"), "song 2.mp3");
    QCOMPARE(other.Names(), Names{"4.mp3"});

    std::vector<JournalProblem> problems;
    const std::vector<StoredJournal> left = store.Unfinished({}, problems);
    QCOMPARE(left.size(), std::size_t{1});
    QCOMPARE(left[0].Value.Folder, other.Path());
    QVERIFY(problems.empty());
}

// Another window of the same user renames the folder, half way when this one loads it: no
// offer to finish or roll back what is still running, and this window's Rename moves nothing.
// Once that batch's process lets go, the next load offers it.
void UndoJournalTest::batchRunningElsewhereIsNeitherOfferedNorRenamedOver() {
    const std::unique_ptr<StateFolder> state = OpenStateFolder(JournalFolderPath());
    auto otherWindow = std::make_unique<JournalStore>(*state);
    {
        const std::unique_ptr<Folder> folder = PlatformFileSystem().OpenFolder(m_folder->Path());
        RecordedBatch batch = HandBatch(*folder, m_folder->Path(),
                                        {{"1.mp3", "a.mp3", "", {}}, {"2.mp3", "b.mp3", "", {}}},
                                        {{0, false}, {1, false}});
        StoreByHand(*otherWindow, batch);
        QVERIFY(!batch.FileName.empty());
        QVERIFY(folder->RenameEntry("1.mp3", "a.mp3").Renamed());
    }
    const Names halfWay = {"2.mp3", "3.mp3", "a.mp3"};
    OpenWindow();
    // Whatever dialog a load opens is noted and closed.
    QString dialogShown;
    const auto noteDialog = [&] {
        QTimer::singleShot(0, this, [&] {
            if (auto* dialog = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                dialogShown = dialog->objectName();
                dialog->reject();
            }
        });
    };
    noteDialog();
    m_form->OfferUnfinishedBatches();
    FindControl<QLineEdit>(*m_form, "Edit1")->setText(TextOfBytes(m_folder->Path()));
    FindControl<QPushButton>(*m_form, "Button3")->click();
    QCoreApplication::processEvents();
    QCOMPARE(dialogShown, QString());
    QVERIFY(FindControl<QLabel>(*m_form, "SummaryLabel")
                ->text()
                .startsWith("A rename is running in this folder in another window or terminal"));

    FindControl<QComboBox>(*m_form, "Edit5")->setEditText("%artist%.mp3");
    QAbstractItemModel* table = FindControl<QTableView>(*m_form, "sg")->model();
    for (int row = 0; row < 3; ++row) {
        table->setData(table->index(row, 2), QString("xyz"[row]));
    }
    FindControl<QPushButton>(*m_form, "Button2")->click();
    QCOMPARE(m_folder->Names(), halfWay);
    QCOMPARE(FindControl<QLabel>(*m_form, "SummaryLabel")->text(), QString("0 renamed, 3 failed"));

    otherWindow.reset();  // its process ended without marking the batch's end
    noteDialog();
    FindControl<QPushButton>(*m_form, "Button3")->click();
    QCoreApplication::processEvents();
    QCOMPARE(dialogShown, QString("RecoveryDialog"));
    QCOMPARE(m_folder->Names(), halfWay);
}

// The journal names the folder by its whole path, which a later session started elsewhere
// finds.
void UndoJournalTest::aFolderTypedFromTheCurrentOneIsJournalledWhole() {
    const QString before = QDir::currentPath();
    const QFileInfo folder(TextOfBytes(m_folder->Path()));
    QVERIFY(QDir::setCurrent(folder.absolutePath()));
    OpenWindow();
    LoadAndRename(folder.fileName());
    QVERIFY(QDir::setCurrent(before));

    const std::unique_ptr<StateFolder> state = OpenStateFolder(JournalFolderPath());
    JournalStore store(*state);
    std::vector<JournalProblem> problems;
    const std::optional<StoredJournal> last = store.LastComplete(m_folder->Path(), problems);
    QVERIFY(last);
    QCOMPARE(last->Value.Files.size(), std::size_t{3});
}

void UndoJournalTest::aFileUnderATemporaryNameIsOfferedBackOnLoad_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<Names>("names");
    QTest::addColumn<int>("rows");
    // What the message line says afterwards; %1 stands for the hidden file's path.
    QTest::addColumn<QString>("told");
    // Of a process id above any the kernel gives, so of no batch still running.
    const std::string hidden =
        ".vantrel-" + std::to_string(std::uint64_t{5'000'000} << 24) + "-0.mp3";
    QTest::newRow("Give back") << "GiveBackButton"
                               << Names{"1.mp3", "2.mp3", "3.mp3", "recovered 1.mp3"} << 4
                               << "%1 was under a temporary name an interrupted rename left it "
                                  "with; it was given back the name recovered 1.mp3";
    QTest::newRow("Later") << "LaterButton" << Names{hidden, "1.mp3", "2.mp3", "3.mp3"} << 3
                           << "the folder holds 1 file left by an interrupted rename";
}

// A song under a temporary name that no journal names is offered back as the folder loads,
// never passed over in silence; given back, it is a row like the others.
void UndoJournalTest::aFileUnderATemporaryNameIsOfferedBackOnLoad() {
    QFETCH(QString, button);
    QFETCH(Names, names);
    QFETCH(int, rows);
    QFETCH(QString, told);
    const std::string hidden =
        ".vantrel-" + std::to_string(std::uint64_t{5'000'000} << 24) + "-0.mp3";
    m_folder->AddFile(hidden, "the hidden song");
    OpenWindow();
    QString offered;
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        offered = dialog->objectName() + ": " + dialog->text();
        dialog->findChild<QPushButton*>(button)->click();
    });
    FindControl<QLineEdit>(*m_form, "Edit1")->setText(TextOfBytes(m_folder->Path()));
    FindControl<QPushButton>(*m_form, "Button3")->click();
    // The folder's own separator: a backslash on Windows.
    const QString where = TextOfBytes(AddBackslash(m_folder->Path()) + hidden);
    QCOMPARE(offered, "HiddenFilesDialog: " + where +
                          " is a file an interrupted rename left under a temporary name; given "
                          "back, it gets the name recovered 1.mp3\n");
    QCOMPARE(FindControl<QLabel>(*m_form, "SummaryLabel")->text(), told.arg(where));
    QCOMPARE(m_folder->Names(), names);
    QCOMPARE(m_folder->Content(names.back() == "3.mp3" ? hidden : "recovered 1.mp3"),
             "the hidden song");
    // The last file's row: the song given back follows the others, in listing order.
    const QAbstractItemModel* table = FindControl<QTableView>(*m_form, "sg")->model();
    QVERIFY(table->rowCount() >= rows);
    QCOMPARE(table->index(rows - 1, 0).data().toString(),
             TextOfBytes(names.back() == "3.mp3" ? "3.mp3" : "recovered 1.mp3"));
}

// A command-line run over this folder and another, then a Rename in a window that has since
// closed: a new window that loads the folder undoes both, newest first, the run's batch for
// this folder alone, and offers neither a second time.
void UndoJournalTest::renamesOfEarlierSessionsAreUndoneNewestFirst() {
    TempFolder other;
    other.AddFile("4.mp3", "song 4.mp3");
    {
        const std::unique_ptr<StateFolder> state = OpenStateFolder(JournalFolderPath());
        JournalStore store(*state);
        RenameModel first(PlatformFileSystem());
        RenameModel second(PlatformFileSystem());
        for (auto [model, folder] : {std::pair{&first, m_folder.get()}, {&second, &other}}) {
            model->FolderPath = folder->Path();
            model->LoadFiles();
            model->Options.Template = "r%track%.mp3";
        }
        RenameModel* const folders[] = {&first, &second};
        RunRename(folders, &store, {});
    }
    QCOMPARE(m_folder->Names(), (Names{"r01.mp3", "r02.mp3", "r03.mp3"}));
    QCOMPARE(other.Names(), Names{"r01.mp3"});
    OpenWindow();
    LoadAndRename();
    m_form.reset();

    OpenWindow();
    auto* undo = m_form->findChild<QAction*>("UndoAction");
    QVERIFY(!undo->isEnabled());
    FindControl<QLineEdit>(*m_form, "Edit1")->setText(TextOfBytes(m_folder->Path()));
    FindControl<QPushButton>(*m_form, "Button3")->click();
    FindControl<QPushButton>(*m_form, "Button3")->click();  // a second load adds nothing
    QVERIFY(undo->isEnabled());
    QVERIFY2(QRegularExpression("^&Undo the rename of 3 files at \\d\\d:\\d\\d$")
                 .match(undo->text())
                 .hasMatch(),
             qPrintable(undo->text()));

    auto* sg = FindControl<QTableView>(*m_form, "sg");
    sg->setFocus();
    QTest::keyClick(sg, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_folder->Names(), (Names{"r01.mp3", "r02.mp3", "r03.mp3"}));
    QCOMPARE(ResultLines(*m_form).value(0), QString("Undone: r01.mp3 <- x.mp3"));
    QCOMPARE(FindControl<QLabel>(*m_form, "SummaryLabel")->text(), QString("3 names given back"));
    QTest::keyClick(sg, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_folder->Names(), (Names{"1.mp3", "2.mp3", "3.mp3"}));
    for (const char* name : {"1.mp3", "2.mp3", "3.mp3"}) {
        QCOMPARE(m_folder->Content(name), std::string("song ") + name);
    }
    QCOMPARE(sg->model()->index(0, 0).data().toString(), QString("1.mp3"));
    QCOMPARE(other.Names(), Names{"r01.mp3"});
    QCOMPARE(other.Content("r01.mp3"), std::string("song 4.mp3"));
    QVERIFY(!undo->isEnabled());

    FindControl<QPushButton>(*m_form, "Button3")->click();
    QVERIFY(!undo->isEnabled());
}

QTEST_MAIN(UndoJournalTest)
#include "UndoJournalTest.moc"
