#include <QApplication>
#include <QTimer>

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
    // Once the window is on the screen, so that the offer has a window to stand on.
    QTimer::singleShot(0, &Form1, &TForm1::OfferUnfinishedBatches);
    return application.exec();
}
