// The grid's adapter over the file table: Qt's model rules, the header from row 0, bytes kept
// unless edited, row-count changes, and every keystroke of an in-place edit reaching the table.

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

#include "core/FileTable.h"
#include "core/RenameModel.h"
#include "fileops/FileSystem.h"
#include "ui/CellEditDelegate.h"
#include "ui/FileTableModel.h"

// Checks FileTableModel against the FileTable inside a real RenameModel, writing on one side and
// reading on the other. The table counts its rows from 1 because row 0 holds the header, while the
// adapter counts from 0, so table row 2 is index(1, column); column numbers agree. The adapter is
// not told of changes to the table's row count, so a test that sets a new count calls
// ShowTableChanges before it reads on. Edits go the other way, through setData or a real editor,
// and are then read from the table's bytes.
class FileTableModelTest : public QObject {
    Q_OBJECT

private slots:
    void headerAndCells();
    void bytesAtTheEdge_data();
    void bytesAtTheEdge();
    void rowCountChanges();
    void everyKeystrokeReachesTheTable();
};

void FileTableModelTest::headerAndCells() {
    RenameModel model(PlatformFileSystem());
    FileTable& table = model.Table();
    table.SetCell(FileTable::OldFile, 1, "a.mp3");
    table.SetCell(FileTable::Remix, 8, "Mix");
    FileTableModel adapter(model);
    // The tester checks the model when it is built and again at each signal the model sends, and
    // reports a broken rule as a failure of this test.
    QAbstractItemModelTester tester(&adapter,
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);

    // The header row is not counted: table row 8, written above, is the last one, at index 7.
    QCOMPARE(adapter.rowCount(), 8);
    QCOMPARE(adapter.columnCount(), 12);
    QCOMPARE(adapter.headerData(0, Qt::Horizontal).toString(), QString("Old File"));
    QCOMPARE(adapter.headerData(1, Qt::Horizontal).toString(), QString("#"));
    QCOMPARE(adapter.headerData(4, Qt::Horizontal).toString(), QString("Remix"));
    QCOMPARE(adapter.headerData(9, Qt::Horizontal).toString(), QString("Album Artist"));
    QVERIFY(!adapter.headerData(0, Qt::Vertical).isValid());
    QCOMPARE(adapter.index(0, 0).data().toString(), QString("a.mp3"));
    QCOMPARE(adapter.index(7, 4).data().toString(), QString("Mix"));
    QCOMPARE(adapter.index(3, 2).data().toString(), QString());
    for (int column = 0; column < 5; ++column) {
        QVERIFY(adapter.flags(adapter.index(0, column)) & Qt::ItemIsEditable);
    }
}

void FileTableModelTest::bytesAtTheEdge_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("storedAfter");

    // Each byte that is not valid UTF-8 is shown as U+FFFD, so both E9 bytes of the stored name
    // become EF BF BD here.
    const QString replaced = QString::fromUtf8("\xef\xbf\xbdt\xef\xbf\xbd.mp3");
    // clang-format off
    QTest::newRow("unreadable name, text left as shown") << 0 << QByteArray("\xe9t\xe9.mp3") << replaced << replaced << QByteArray("\xe9t\xe9.mp3");
    // The typed text differs from the shown text, so it is stored as UTF-8, two bytes for each é,
    // in place of the old bytes.
    QTest::newRow("unreadable name, retyped") << 0 << QByteArray("\xe9t\xe9.mp3") << replaced << QString::fromUtf8("\xc3\xa9t\xc3\xa9.mp3") << QByteArray("\xc3\xa9t\xc3\xa9.mp3");
    QTest::newRow("name in the locale, edited") << 0 << QByteArray("a.mp3") << "a.mp3" << QString::fromUtf8("\xc3\xa4.mp3") << QByteArray("\xc3\xa4.mp3");
    QTest::newRow("artist in the locale, edited") << 2 << QByteArray("Artist") << "Artist" << QString::fromUtf8("Bj\xc3\xb6rk") << QByteArray("Bj\xc3\xb6rk");
    // Storing the shown text would turn the one byte E9 into the three bytes EF BF BD and lose the
    // original.
    QTest::newRow("unreadable title, text left as shown") << 3 << QByteArray("Caf\xe9") << QString::fromUtf8("Caf\xef\xbf\xbd") << QString::fromUtf8("Caf\xef\xbf\xbd") << QByteArray("Caf\xe9");
    QTest::newRow("cell emptied") << 4 << QByteArray("Mix") << "Mix" << "" << QByteArray();
    // clang-format on
}

void FileTableModelTest::bytesAtTheEdge() {
    QFETCH(int, column);
    QFETCH(QByteArray, stored);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QByteArray, storedAfter);

    RenameModel model(PlatformFileSystem());
    FileTable& table = model.Table();
    table.SetCell(column, 2, stored.toStdString());
    FileTableModel adapter(model);
    const QModelIndex cell = adapter.index(1, column);
    QCOMPARE(cell.data().toString(), shown);
    QCOMPARE(cell.data(Qt::EditRole).toString(), shown);

    // setData reports success even when the text is as shown and the stored bytes stay as they
    // were.
    QVERIFY(adapter.setData(cell, typed));
    QCOMPARE(QByteArray::fromStdString(table.Cell(column, 2)), storedAfter);
}

void FileTableModelTest::rowCountChanges() {
    RenameModel model(PlatformFileSystem());
    FileTable& table = model.Table();
    for (int row = 1; row <= 8; ++row) {
        table.SetCell(FileTable::Title, row, "Song " + std::to_string(row));
    }
    FileTableModel adapter(model);
    QAbstractItemModelTester tester(&adapter,
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    // A persistent index survives rows removed or added below it but not a model reset, so it
    // tells whether the adapter announces just the rows that change.
    QPersistentModelIndex first = adapter.index(0, FileTable::Title);

    // The count includes the header row, so 2 leaves a single file row.
    table.SetRowCount(2);
    adapter.ShowTableChanges();
    QCOMPARE(adapter.rowCount(), 1);
    QVERIFY(first.isValid());

    table.SetRowCount(9);
    adapter.ShowTableChanges();
    QCOMPARE(adapter.rowCount(), 8);
    // Rows cut off by the smaller count come back with their old texts: shrinking the table does
    // not erase them.
    QCOMPARE(adapter.index(1, FileTable::Title).data().toString(), QString("Song 2"));
    QCOMPARE(adapter.index(7, FileTable::Title).data().toString(), QString("Song 8"));

    table.SetRowCount(100001);
    adapter.ShowTableChanges();
    QCOMPARE(adapter.rowCount(), 100000);
    QCOMPARE(adapter.index(99999, FileTable::Title).data().toString(), QString());
}

void FileTableModelTest::everyKeystrokeReachesTheTable() {
    RenameModel model(PlatformFileSystem());
    FileTable& table = model.Table();
    table.SetCell(FileTable::Artist, 1, "Artist");
    FileTableModel adapter(model);
    QTableView view;
    view.setModel(&adapter);
    // A view does not take ownership of its delegate; the parent given here deletes it.
    view.setItemDelegate(new CellEditDelegate(&view));
    view.show();
    // The editor is found below through the application's focus widget, which needs an active
    // window.
    QVERIFY(QTest::qWaitForWindowActive(&view));

    const QModelIndex cell = adapter.index(0, FileTable::Artist);
    view.setCurrentIndex(cell);
    view.edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    // The view opens a line edit with its text selected, so without End the first letter would
    // replace "Artist".
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, "ic");
    // No Return has been pressed: the table is read while the editor is still open.
    QCOMPARE(table.Cell(FileTable::Artist, 1), std::string("Artistic"));

    // The cursor stays where the user put it while each keystroke goes to the table.
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClicks(editor, "Ne");
    QCOMPARE(table.Cell(FileTable::Artist, 1), std::string("NeArtistic"));
    // Setting the editor's text anew after "N" would move the cursor to the end, and "e" would
    // give "NArtistice".
    QCOMPARE(editor->cursorPosition(), 2);
    QCOMPARE(QApplication::focusWidget(), editor);
}

QTEST_MAIN(FileTableModelTest)
#include "FileTableModelTest.moc"
