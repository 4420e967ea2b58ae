// The window over a library of album folders, as a user works it: sub-folders turned on in the
// menu, one Load, the Folder column and the folder strip, Fill from tags, Rename in every folder
// and Ctrl+Z taking all of it back. A real tree of tagged MP3 files in a temporary folder.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include "core/FileTable.h"
#include "core/JournalStore.h"
#include "fileops/FileSystem.h"
#include "fileops/PathText.h"
#include "fileops/StateFolder.h"
#include "tests/support/HandJournals.h"
#include "tests/support/StateHome.h"
#include "tests/support/TaggedMp3.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/WindowScript.h"
#include "ui/ByteText.h"
#include "ui/FileTableModel.h"
#include "ui/OutcomeWords.h"
#include "ui/uMain.h"

namespace {

// The Folder column comes after the fields' columns.
constexpr int kFolder = FileTableModel::kFolderColumn;

using Names = std::vector<std::string>;

QStringList ColumnTexts(const QAbstractItemModel* model, int column) {
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row) {
        texts << model->index(row, column).data().toString();
    }
    return texts;
}

}  // namespace

class WindowLibraryTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void offAtStartLoadsTheFolderAlone();
    void fillRenameAndUndoOverEveryFolder();
    void folderStrip_data();
    void folderStrip();
    void recoveryOffersTheCutOffBatchesOfEveryFolder();

private:
    void Load();
    const QAbstractItemModel* Table() const {
        return FindControl<QTableView>(*m_form, "sg")->model();
    }
    QString Strip() const { return FindControl<QLabel>(*m_form, "FolderStrip")->text(); }
    Names NamesIn(const std::string& folder) const {
        const TempFolder* tree = m_tree.get();
        Names names;
        for (const auto& entry : std::filesystem::directory_iterator(tree->PathOf(folder))) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::unique_ptr<StateHome> m_home;
    std::unique_ptr<TempFolder> m_tree;
    std::unique_ptr<TForm1> m_form;
};

void WindowLibraryTest::init() {
    m_home = std::make_unique<StateHome>();
    m_tree = std::make_unique<TempFolder>();
    // Nothing at the top: every song is in an album folder, one of them two levels down and one
    // named as a song is.
    m_tree->AddFolder("Ann");
    m_tree->AddFolder("Ann/Album 1");
    WriteTaggedMp3(m_tree->PathOf("Ann/Album 1/a.mp3"), {"1", "Ann", "Morning"}, 3,
                   Id3Encoding::Latin1);
    WriteTaggedMp3(m_tree->PathOf("Ann/Album 1/b.mp3"), {"2", "Ann", "Noon"}, 4, Id3Encoding::Utf8);
    m_tree->AddFolder("Ann/Album 2");
    WriteTaggedMp3(m_tree->PathOf("Ann/Album 2/a.mp3"), {"1", "Ann", "Night"}, 3,
                   Id3Encoding::Latin1);
    m_tree->AddFolder("Bob Live.mp3");
    WriteTaggedMp3(m_tree->PathOf("Bob Live.mp3/c.mp3"), {"7", "Bob", "Encore"}, 4,
                   Id3Encoding::Utf8);
    m_form = std::make_unique<TForm1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void WindowLibraryTest::cleanup() {
    m_form.reset();
    m_tree.reset();
    m_home.reset();
}

void WindowLibraryTest::Load() {
    FindControl<QLineEdit>(*m_form, "Edit1")->setText(TextOfBytes(m_tree->Path()));
    QTest::mouseClick(FindControl<QPushButton>(*m_form, "Button3"), Qt::LeftButton);
    FindControl<QTableView>(*m_form, "sg")->setFocus();
}

void WindowLibraryTest::offAtStartLoadsTheFolderAlone() {
    auto* subfolders = FindControl<QAction>(*m_form, "SubfolderAction");
    QVERIFY(subfolders->isCheckable());
    QVERIFY(!subfolders->isChecked());
    Load();
    // The folder named as a song is the one row, a folder left out; no Folder column.
    QCOMPARE(Table()->columnCount(), FileTable::ColumnCount);
    QCOMPARE(GridRows(*m_form, 1), QStringList({"Bob Live.mp3|01|Artist|Title|"}));
    QCOMPARE(Strip(), "1 file in " + TextOfBytes(m_tree->Path()));
}

void WindowLibraryTest::fillRenameAndUndoOverEveryFolder() {
    FindControl<QAction>(*m_form, "SubfolderAction")->trigger();
    Load();
    QCOMPARE(Strip(), "4 files in 3 folders below " + TextOfBytes(m_tree->Path()));
    QCOMPARE(Table()->columnCount(), FileTable::ColumnCount + 1);
    QCOMPARE(Table()->headerData(kFolder, Qt::Horizontal).toString(), QString("Folder"));
    // Shown first, as the rows come in blocks by folder.
    QCOMPARE(FindControl<QTableView>(*m_form, "sg")->horizontalHeader()->visualIndex(kFolder), 0);
    // Each folder's rows numbered on their own, its path below the loaded one beside them.
    QCOMPARE(ColumnTexts(Table(), 0), QStringList({"a.mp3", "b.mp3", "a.mp3", "c.mp3"}));
    QCOMPARE(ColumnTexts(Table(), 1), QStringList({"01", "02", "01", "01"}));
    QCOMPARE(ColumnTexts(Table(), kFolder),
             QStringList({QDir::toNativeSeparators("Ann/Album 1"),
                          QDir::toNativeSeparators("Ann/Album 1"),
                          QDir::toNativeSeparators("Ann/Album 2"), "Bob Live.mp3"}));
    QVERIFY(!(Table()->flags(Table()->index(0, kFolder)) & Qt::ItemIsEditable));

    QTest::keyClick(m_form.get(), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(ColumnTexts(Table(), 3), QStringList({"Morning", "Noon", "Night", "Encore"}));
    QCOMPARE(ColumnTexts(Table(), 1), QStringList({"01", "02", "01", "07"}));

    QTest::mouseClick(FindControl<QPushButton>(*m_form, "Button2"), Qt::LeftButton);
    QCOMPARE(NamesIn("Ann/Album 1"),
             Names({"01_Ann_-_Morning__kv71.mp3", "02_Ann_-_Noon__kv71.mp3"}));
    QCOMPARE(NamesIn("Ann/Album 2"), Names({"01_Ann_-_Night__kv71.mp3"}));
    QCOMPARE(NamesIn("Bob Live.mp3"), Names({"07_Bob_-_Encore__kv71.mp3"}));
    QCOMPARE(NamesIn("."), Names({"Ann", "Bob Live.mp3"}));
    QCOMPARE(ResultLines(*m_form).size(), 4);
    QCOMPARE(ResultLines(*m_form).first(),
             QDir::toNativeSeparators("Renamed: Ann/Album 1/a.mp3 -> 01_Ann_-_Morning__kv71.mp3"));
    QCOMPARE(ColumnTexts(Table(), 0),
             QStringList({"01_Ann_-_Morning__kv71.mp3", "02_Ann_-_Noon__kv71.mp3",
                          "01_Ann_-_Night__kv71.mp3", "07_Bob_-_Encore__kv71.mp3"}));

    // One step takes the whole Rename back, in every folder.
    QTest::keyClick(m_form.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(NamesIn("Ann/Album 1"), Names({"a.mp3", "b.mp3"}));
    QCOMPARE(NamesIn("Ann/Album 2"), Names({"a.mp3"}));
    QCOMPARE(NamesIn("Bob Live.mp3"), Names({"c.mp3"}));
    QCOMPARE(ColumnTexts(Table(), 0), QStringList({"a.mp3", "b.mp3", "a.mp3", "c.mp3"}));
    QCOMPARE(ResultLines(*m_form).size(), 4);
    QCOMPARE(ResultLines(*m_form).last(),
             QDir::toNativeSeparators("Undone: Bob Live.mp3/c.mp3 <- 07_Bob_-_Encore__kv71.mp3"));

    // Turned off again, the next Load takes the one folder, and the Folder column goes.
    FindControl<QAction>(*m_form, "SubfolderAction")->trigger();
    Load();
    QCOMPARE(Table()->columnCount(), FileTable::ColumnCount);
    QCOMPARE(Strip(), "1 file in " + TextOfBytes(m_tree->Path()));
}

void WindowLibraryTest::folderStrip_data() {
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("folders");
    QTest::addColumn<QString>("strip");

    QTest::newRow("a large library") << 2400 << 240 << "2,400 files in 240 folders below /music";
    QTest::newRow("one of each") << 1 << 1 << "1 file in 1 folder below /music";
    QTest::newRow("none") << 0 << 0 << "0 files in 0 folders below /music";
}

void WindowLibraryTest::folderStrip() {
    QFETCH(int, files);
    QFETCH(int, folders);
    QFETCH(QString, strip);
    QCOMPARE(LibraryFolderText("/music", files, static_cast<std::size_t>(folders)), strip);
}

// One run cut off before its first move over two album folders, and one in a folder outside the
// library: the load offers the two in one dialog, and Finish gives both folders their names.
void WindowLibraryTest::recoveryOffersTheCutOffBatchesOfEveryFolder() {
    TempFolder outside;
    outside.AddFile("o.mp3");
    {
        const std::unique_ptr<StateFolder> state = OpenStateFolder(JournalFolderPath());
        JournalStore store(*state);
        std::vector<Journal> sections;
        for (const auto& [folder, newName] :
             {std::pair{"Ann/Album 1", "x.mp3"}, std::pair{"Ann/Album 2", "y.mp3"}}) {
            const std::string path =
                AddBackslash(m_tree->Path()) + QDir::toNativeSeparators(folder).toStdString();
            const std::unique_ptr<Folder> opened = PlatformFileSystem().OpenFolder(path);
            sections.push_back(
                HandBatch(*opened, path, {{"a.mp3", newName, "", {}}}, {{0, false}}).Value);
        }
        QVERIFY(StoreByHand(store, sections));
        const std::unique_ptr<Folder> other = PlatformFileSystem().OpenFolder(outside.Path());
        RecordedBatch elsewhere =
            HandBatch(*other, outside.Path(), {{"o.mp3", "p.mp3", "", {}}}, {{0, false}});
        StoreByHand(store, elsewhere);
        QVERIFY(!elsewhere.FileName.empty());
    }

    QString offered;
    QTimer::singleShot(0, this, [&offered] {
        auto* dialog = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(dialog && dialog->objectName() == "RecoveryDialog");
        offered = dialog->text();
        dialog->findChild<QPushButton*>("FinishButton")->click();
    });
    FindControl<QAction>(*m_form, "SubfolderAction")->trigger();
    Load();
    QCOMPARE(offered.count("was cut off"), 2);
    QVERIFY(offered.contains(QDir::toNativeSeparators("Ann/Album 1")));
    QVERIFY(offered.contains(QDir::toNativeSeparators("Ann/Album 2")));
    QVERIFY(!offered.contains(TextOfBytes(outside.Path())));
    QCOMPARE(NamesIn("Ann/Album 1"), Names({"b.mp3", "x.mp3"}));
    QCOMPARE(NamesIn("Ann/Album 2"), Names({"y.mp3"}));
    QCOMPARE(outside.Names(), Names({"o.mp3"}));
    // The table shows the names the finish gave, each in its own folder's rows.
    QCOMPARE(ColumnTexts(Table(), 0), QStringList({"b.mp3", "x.mp3", "y.mp3", "c.mp3"}));
}

QTEST_MAIN(WindowLibraryTest)
#include "WindowLibraryTest.moc"
