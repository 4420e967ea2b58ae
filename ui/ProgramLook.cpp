#include "ui/ProgramLook.h"

#include <algorithm>

#include <QFontDatabase>
#include <QImageReader>
#include <QPixmap>
#include <QStringList>

QFont WindowFont() {
    constexpr int kPointSize = 8;
    // Looked up by name in the list of installed families, which the first text laid out reads
    // anyway. Asking the database whether it has a family makes fontconfig resolve the name's
    // aliases first, and leaving the choice to the font matcher makes it work out the fallbacks
    // of every missing family: either adds to the start-up before anything is shown.
    // Qt lists no bitmap font, and MS Sans Serif is one on Windows: Microsoft Sans Serif is the
    // outline face Windows ships with its shapes and widths.
    const QStringList installed = QFontDatabase::families();
    for (const QString& family :
         {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
          QStringLiteral("Liberation Sans")}) {
        if (std::any_of(installed.begin(), installed.end(), [&family](const QString& name) {
                // A family installed from more than one foundry is listed once per foundry, as
                // "Family [Foundry]".
                return name.compare(family, Qt::CaseInsensitive) == 0 ||
                       name.startsWith(family + QStringLiteral(" ["), Qt::CaseInsensitive);
            })) {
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
