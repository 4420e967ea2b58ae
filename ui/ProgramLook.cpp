#include "ui/ProgramLook.h"

#include <QFontDatabase>
#include <QStringList>

QFont WindowFont() {
    constexpr int kPointSize = 8;
    for (const QString& family :
         {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")}) {
        if (QFontDatabase::hasFamily(family)) {
            return QFont(family, kPointSize);
        }
    }
    QFont systemSans = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    systemSans.setPointSize(kPointSize);
    return systemSans;
}

QIcon ProgramIcon() {
    // Read once: the application and the window both show it.
    static const QIcon icon(QStringLiteral(":/icons/mp3vantrel-32.png"));
    return icon;
}
