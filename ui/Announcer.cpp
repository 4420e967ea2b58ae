#include "ui/Announcer.h"

#include <QAccessible>

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void Announcer::Announce(const QString& words) {
    // Hidden first, so that the same words twice in a row are heard twice: each action is.
    hide();
    setAccessibleName(words);
#ifdef Q_OS_WIN
    QAccessibleValueChangeEvent told(this, words);
    QAccessible::updateAccessibility(&told);
#else
    show();
#endif
}
