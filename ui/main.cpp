#include <QApplication>
#include <QStringList>
#include <QTimer>

#include "ui/DarkPalette.h"
#include "ui/DesktopAppearance.h"
#include "ui/ProgramLook.h"
#include "ui/uMain.h"

// The one optional argument is a folder to load, as a desktop entry or a terminal passes it.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    application.setWindowIcon(ProgramIcon());
    application.setPalette(ProgramPalette(QApplication::palette(), DesktopSaysDark()));
    // The name of the installed menu entry, by which Wayland desktops tie the window to the
    // entry's name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.mp3vantrel"));
    TForm1 Form1;
    Form1.show();
    // Qt has taken its own options out of the arguments by now.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        Form1.LoadFolder(arguments.at(1));
    }
    // Once the window is on the screen, so that the offer has a window to stand on.
    QTimer::singleShot(0, &Form1, &TForm1::OfferUnfinishedBatches);
    return application.exec();
}
