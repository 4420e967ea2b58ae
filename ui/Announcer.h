#pragma once

#include <QWidget>

// Tells a screen reader what an action did, without taking the focus from where the user is.
// On Linux it is an object of the notification role that appears with the words as its name,
// which Orca speaks as it appears (a changed label it ignores, and Qt's AT-SPI bridge carries no
// alert and no live region). On Windows the words go out as a UI Automation notification, which
// Qt raises for a value change that carries a string. It paints nothing: the summary beside it
// shows the same words.
class Announcer : public QWidget {
public:
    explicit Announcer(QWidget* parent);

    void Announce(const QString& words);
};
