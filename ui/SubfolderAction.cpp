/*
 * Makes the action, owned by `parent`, with an object name it can be looked up by.
 */
#include "ui/SubfolderAction.h"

#include <QAction>

QAction* NewSubfolderAction(QObject* parent) {
    auto* action = new QAction(QObject::tr("Include &sub-folders"), parent);
    action->setObjectName(QStringLiteral("SubfolderAction"));
    action->setCheckable(true);
    action->setChecked(false);
    return action;
}
