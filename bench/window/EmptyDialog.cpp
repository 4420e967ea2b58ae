// empty_dialog [TEXT]
//
// The toolkit's own floor for a program's start: an empty dialog, shown and painted, built like
// the program. With TEXT the dialog holds one label showing it, the floor of any window that
// draws text, which includes starting the font system. window_scale times window_startup
// against both.

#include <QApplication>
#include <QDialog>
#include <QLabel>

#include "bench/window/ShowUntilPainted.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QDialog dialog;
    if (argc > 1) {
        new QLabel(QString::fromLocal8Bit(argv[1]), &dialog);
    }
    return ShowUntilPainted(dialog);
}
