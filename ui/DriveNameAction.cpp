/*
 * Creates the checkable action and passes its later toggles to the callback.
 */
#include "ui/DriveNameAction.h"

#include <QAction>

QAction* NewDriveNameAction(QObject* parent, std::function<void(bool on)> toggled) {
    auto* action =
        new QAction(QObject::tr("Replace characters the drive cannot hold with \"_\""), parent);
    action->setObjectName(QStringLiteral("DriveNameAction"));
    action->setCheckable(true);
    action->setChecked(false);
    // The parent is also the connection's context, so the callback is no longer called once the
    // parent is destroyed.
    QObject::connect(action, &QAction::toggled, parent,
                     [toggled = std::move(toggled)](bool on) { toggled(on); });
    return action;
}
