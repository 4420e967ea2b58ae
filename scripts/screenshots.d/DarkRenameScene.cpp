// Sets the window up for the screenshot of a dark desktop, as a user would get there: the
// Fusion style with a dark palette, a folder of six songs loaded, the cells corrected, Rename
// pressed with three rows that cannot go through, and the pointer resting on one of them so
// that its reason shows. Prints "ready" when the picture can be taken and stays open until
// the window is closed; the folder goes with it. scripts/screenshots runs it.

#include <cstdio>

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "core/FileTable.h"
#include "tests/support/TempFolder.h"
#include "ui/ByteText.h"
#include "ui/DarkPalette.h"
#include "ui/ProgramLook.h"
#include "ui/uMain.h"

namespace {

// The cells the user corrects: row, column, text.
struct CellEdit {
    int Row;
    int Column;
    const char* Text;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(DarkPalette());
    application.setWindowIcon(ProgramIcon());

    TempFolder folder;
    for (const char* name : {"track01.mp3", "track02.mp3", "track03.mp3", "track04.mp3",
                             "track05.mp3", "track06.mp3"}) {
        folder.AddFile(name);
    }
    TForm1 form;
    form.show();
    form.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(TextOfBytes(folder.Path()));
    form.findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("Kelmor"));
    form.findChild<QPushButton*>(QStringLiteral("Button3"))->click();

    QAbstractItemModel* cells = form.findChild<QTableView*>(QStringLiteral("sg"))->model();
    const CellEdit edits[] = {
        {0, FileTable::Title, "Intro"},
        {1, FileTable::Title, "Night Drive"},
        {2, FileTable::Title, "Sunrise"},
        // The copy keeps the track number of the song it copies, and so its new name.
        {3, FileTable::Track, "03"},
        {3, FileTable::Title, "Sunrise"},
        {4, FileTable::Title, "Outro"},
        {5, FileTable::Title, "AC/DC Cover"},
    };
    for (const CellEdit& edit : edits) {
        cells->setData(cells->index(edit.Row, edit.Column), QString::fromUtf8(edit.Text));
    }
    // Another program takes the fifth row's new name after the load.
    folder.AddFile("05_Kelmor_-_Outro__kv71.mp3", "keep");
    form.findChild<QPushButton*>(QStringLiteral("Button2"))->click();

    auto* results = form.findChild<QListView*>(QStringLiteral("lf"));
    QTimer::singleShot(500, [results] {
        // On the last line near its start, so that the tooltip opens below it in the window.
        const QRect lastLine = results->visualRect(results->model()->index(5, 0));
        QCursor::setPos(
            results->viewport()->mapToGlobal(QPoint(lastLine.left() + 60, lastLine.center().y())));
        // The tooltip comes up after the pointer has rested for a moment.
        QTimer::singleShot(1500, [] {
            std::puts("ready");
            std::fflush(stdout);
        });
    });
    return application.exec();
}
