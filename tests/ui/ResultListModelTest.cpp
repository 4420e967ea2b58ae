// The result list's adapter after a Rename on a real folder that renamed some rows, failed one
// and was stopped before the last: the line texts, and for the lines that did not go through
// the colour that marks them, an icon, and the reason as tooltip and as
// the description a screen reader gets, under a light palette and a dark one.

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QListView>
#include <QStyle>
#include <QtTest>

#include "core/RenameModel.h"
#include "fileops/FileSystem.h"
#include "tests/support/TempFolder.h"
#include "ui/DarkPalette.h"
#include "ui/ResultListModel.h"

namespace {

const int kNoIcon = -1;

bool SameIcon(const QIcon& shown, int expected) {
    if (expected == kNoIcon) {
        return shown.isNull();
    }
    const QIcon standard = QApplication::style()->standardIcon(QStyle::StandardPixmap(expected));
    return !shown.isNull() && shown.pixmap(16).toImage() == standard.pixmap(16).toImage();
}

}  // namespace

class ResultListModelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void lineAfterRename_data();
    void lineAfterRename();
    void linkMarksAfterPreview_data();
    void linkMarksAfterPreview();
};

void ResultListModelTest::initTestCase() {
    QApplication::setStyle("Fusion");
}

void ResultListModelTest::lineAfterRename_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("colour");  // empty: the list's own text colour
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("reason");

    const QPalette light = QApplication::style()->standardPalette();
    const QPalette dark = DarkPalette();
    const int warning = QStyle::SP_MessageBoxWarning;
    const int stop = QStyle::SP_BrowserStop;
    const int done = QStyle::SP_DialogApplyButton;
    const QString taken =
        "a file named 02_Artist_-_Title__kv71.mp3 already exists; nothing was replaced";
    const QString stopped = "the rename was stopped";
    // clang-format off
    QTest::newRow("light, renamed") << light << 0 << "Renamed: a.mp3 -> 01_Artist_-_Title__kv71.mp3" << "#007000" << done << "";
    QTest::newRow("light, failed") << light << 1 << "Failed: b.mp3 -> 02_Artist_-_Title__kv71.mp3" << "#c00000" << warning << taken;
    QTest::newRow("light, renamed before the stop") << light << 2 << "Renamed: c.mp3 -> 03_Artist_-_Title__kv71.mp3" << "#007000" << done << "";
    QTest::newRow("light, not reached") << light << 3 << "Not attempted: d.mp3 -> 04_Artist_-_Title__kv71.mp3" << "#808080" << stop << stopped;
    QTest::newRow("dark, renamed") << dark << 0 << "Renamed: a.mp3 -> 01_Artist_-_Title__kv71.mp3" << "#007000" << done << "";
    QTest::newRow("dark, failed") << dark << 1 << "Failed: b.mp3 -> 02_Artist_-_Title__kv71.mp3" << "#c00000" << warning << taken;
    QTest::newRow("dark, not reached") << dark << 3 << "Not attempted: d.mp3 -> 04_Artist_-_Title__kv71.mp3" << "#808080" << stop << stopped;
    // clang-format on
}

void ResultListModelTest::lineAfterRename() {
    QFETCH(QPalette, palette);
    QFETCH(int, line);
    QFETCH(QString, text);
    QFETCH(QString, colour);
    QFETCH(int, icon);
    QFETCH(QString, reason);
    QApplication::setPalette(palette);

    TempFolder folder;
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3", "d.mp3"}) {
        folder.AddFile(name);
    }
    RenameModel model(PlatformFileSystem());
    model.FolderPath = folder.Path();
    model.LoadFiles();
    folder.AddFile("02_Artist_-_Title__kv71.mp3", "keep");
    // Stop is pressed while the third row is renamed: the rows after it are not attempted.
    model.Rename([](std::size_t done, std::size_t) { return done < 3; });

    ResultListModel adapter(model);
    QAbstractItemModelTester tester(&adapter,
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    adapter.ShowResults(ResultListModel::Lines::Done);
    QCOMPARE(adapter.rowCount(), 4);
    const QModelIndex index = adapter.index(line, 0);
    QCOMPARE(index.data().toString(), text);
    QVERIFY(SameIcon(index.data(Qt::DecorationRole).value<QIcon>(), icon));
    QCOMPARE(index.data(Qt::ToolTipRole).toString(), reason);
    QCOMPARE(index.data(Qt::AccessibleDescriptionRole).toString(), reason);

    QListView list;
    list.setModel(&adapter);
    const QVariant foreground = index.data(Qt::ForegroundRole);
    if (colour.isEmpty()) {
        QVERIFY(!foreground.isValid());
    } else {
        // The colour that marks the line; the list shades it to read on what it draws, which
        // the contrast test measures.
        QCOMPARE(foreground.value<QBrush>().color().name(), colour);
    }

    // What a screen reader is told about the line.
    QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(&list)->child(line);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), text);
    QCOMPARE(cell->text(QAccessible::Description), reason);
}

void ResultListModelTest::linkMarksAfterPreview_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("description");
    const QString chain = "in a chain: renamed once the file holding its new name has moved on";
    const QString swap = "in a swap: renamed by way of a temporary name";
    QTest::newRow("alone") << 0 << kNoIcon << "";
    QTest::newRow("chain") << 1 << int(QStyle::SP_ArrowForward) << chain;
    QTest::newRow("end of the chain") << 2 << int(QStyle::SP_ArrowForward) << chain;
    QTest::newRow("swap") << 3 << int(QStyle::SP_BrowserReload) << swap;
}

// Preview of "1 -> new", "2 -> 3 -> fresh" and "a <-> b": lines that go through with others
// are marked without the colour of a line that went wrong.
void ResultListModelTest::linkMarksAfterPreview() {
    QFETCH(int, line);
    QFETCH(int, icon);
    QFETCH(QString, description);
    TempFolder folder;
    for (const char* name : {"1.mp3", "2.mp3", "3.mp3", "a.mp3", "b.mp3"}) {
        folder.AddFile(name);
    }
    RenameModel model(PlatformFileSystem());
    model.FolderPath = folder.Path();
    model.LoadFiles();
    model.Options.Template = "%artist%.mp3";
    const char* artists[] = {"new", "3", "fresh", "b", "a"};
    for (int row = 1; row <= 5; ++row) {
        model.Table().SetCell(FileTable::Artist, row, artists[row - 1]);
    }
    model.Preview();

    ResultListModel adapter(model);
    QAbstractItemModelTester tester(&adapter,
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QModelIndex index = adapter.index(line, 0);
    QVERIFY(SameIcon(index.data(Qt::DecorationRole).value<QIcon>(), icon));
    QVERIFY(!index.data(Qt::ForegroundRole).isValid());
    QCOMPARE(index.data(Qt::ToolTipRole).toString(), description);
    QCOMPARE(index.data(Qt::AccessibleDescriptionRole).toString(), description);
}

QTEST_MAIN(ResultListModelTest)
#include "ResultListModelTest.moc"
