#pragma once

#include <functional>

#include <QString>

class QAction;
class QObject;

// The switch for the rule that replaces each character the loaded folder's drive cannot hold
// with "_". Checkable and off at start; each toggle hands the new state to `toggled`, which
// sets the model's option and shows Preview again so the effect is seen at once. The window
// puts it where refusals are shown: the grid's menu and the bottom row's menu button.
QAction* NewDriveNameAction(QObject* parent, std::function<void(bool on)> toggled);
// Its text with `replacement` in the place of "_".
QString ReplaceWithText(const QString& replacement);

// The same for the rule that writes the values' letters in plain ASCII, for drives and players
// that take nothing else.
QAction* NewPlainLettersAction(QObject* parent, std::function<void(bool on)> toggled);
