#include <QApplication>

#include "ui/ProgramLook.h"
#include "ui/uMain.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    application.setWindowIcon(ProgramIcon());
    TForm1 Form1;
    Form1.show();
    return application.exec();
}
