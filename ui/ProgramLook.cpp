#include "ui/ProgramLook.h"

#include <QFontDatabase>
#include <QImageReader>
#include <QPixmap>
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
    // Read once, the application and the window both showing it, and read as the PNG it is:
    // left to guess the format, the reader would load every image plugin at start-up first.
    static const QIcon icon = [] {
        QImageReader reader(QStringLiteral(":/icons/mp3vantrel-32.png"), "png");
        reader.setAutoDetectImageFormat(false);
        return QIcon(QPixmap::fromImage(reader.read()));
    }();
    return icon;
}
