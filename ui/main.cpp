#include <QApplication>

#include "ui/ProgramLook.h"
#include "ui/uMain.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    application.setWindowIcon(ProgramIcon());
    // The name of the installed menu entry, by which Wayland desktops tie the window to the
    // entry's name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.mp3vantrel"));
    TForm1 Form1;
    Form1.show();
    return application.exec();
}
