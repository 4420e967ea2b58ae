// window_startup: the program's start as its own main makes it, ending as soon as the window
// is shown. window_scale times it against empty_dialog.

#include <QApplication>

#include "bench/window/ShowUntilPainted.h"
#include "ui/ProgramLook.h"
#include "ui/uMain.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    application.setWindowIcon(ProgramIcon());
    TForm1 Form1;
    return ShowUntilPainted(Form1);
}
