#include "ui/DesktopAppearance.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformtheme.h>
#endif

bool DesktopSaysDark() {
#ifdef Q_OS_LINUX
    // Only Qt's own platform interface tells the appearance before Qt 6.5.
    const QPlatformTheme* theme = QGuiApplicationPrivate::platformTheme();
    return theme != nullptr && theme->appearance() == QPlatformTheme::Appearance::Dark;
#else
    return false;
#endif
}
