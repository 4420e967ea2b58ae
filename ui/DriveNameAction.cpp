/*
 * Builds checkable actions through one helper, which passes each change of state to the callback
 * given for that action.
 */
#include "ui/DriveNameAction.h"

#include <QAction>

namespace {

QAction* RuleAction(QObject* parent, const QString& text, const char* name,
                    std::function<void(bool on)> toggled) {
    auto* action = new QAction(text, parent);
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(true);
    action->setChecked(false);
    // The parent is also the connection's context, so the callback is not run once the parent is
    // gone. The callback is moved into the lambda, which keeps it for as long as the connection
    // lasts.
    QObject::connect(action, &QAction::toggled, parent,
                     [toggled = std::move(toggled)](bool on) { toggled(on); });
    return action;
}

}  // namespace

QString ReplaceWithText(const QString& replacement) {
    return QObject::tr("Replace characters the drive cannot hold with \"%1\"").arg(replacement);
}

QAction* NewDriveNameAction(QObject* parent, std::function<void(bool on)> toggled) {
    return RuleAction(parent, ReplaceWithText(QStringLiteral("_")), "DriveNameAction",
                      std::move(toggled));
}

QAction* NewPlainLettersAction(QObject* parent, std::function<void(bool on)> toggled) {
    return RuleAction(parent, QObject::tr("Write letters as plain ASCII"), "PlainLettersAction",
                      std::move(toggled));
}
