/*
 * Builds the About text and shows it in a message box that lives on after the function returns.
 */
#include "ui/AboutBox.h"

#include <QMessageBox>
#include <QStringList>

void OpenAboutBox(QWidget* parent) {
    // One entry per line of the box; an empty QString leaves a blank line.
    const QStringList lines = {
        QStringLiteral("MP3 Vantrel"),
        QStringLiteral("beta 1"),
        QString(),
        QStringLiteral("Gives the MP3 files of one folder new names built from a naming template."),
        QString(),
        QStringLiteral("I will make a better looking version when you want it!"),
        QStringLiteral(
            "Write to vantrel@example.org or contact me in #vantrel on irc.example.net."),
        QStringLiteral("Also gimme your suggestions and bugreports..."),
    };
    // Made with new because show() does not wait: a box on the stack would be gone before anyone
    // could read it.
    auto* box = new QMessageBox(QMessageBox::Information,
                                QStringLiteral("MP3 Vantrel - Made in 30 minutes"),
                                lines.join(QStringLiteral("\r\n")), QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("AboutBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
}
