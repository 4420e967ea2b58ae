#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;
class TForm1;

// Drives the window as a user does, from a short script of steps separated by ";":
//   at R C        click the grid's cell at row R, column C (grid rows from 0)
//   shift KEY N   press Shift and an arrow key (Up, Down, Left, Right) N times
//   type TEXT     type TEXT into the focused control
//   key NAME      press one key: Escape, Tab, Return, F2, Delete, Backspace, Ctrl+C, Ctrl+D,
//                 Ctrl+T, Ctrl+V, Ctrl+Z, Ctrl+Shift+Z, Ctrl+Space, End, or an arrow key
//   clip TEXT     put TEXT on the clipboard, "\t" and "\n" standing for a tab and a line end
//   click NAME    click the window's control NAME
void RunWindowScript(TForm1& form, const QString& script);

// Types `text` into `widget` key by key, as a keyboard of any language does: QTest::keyClicks
// takes only Latin-1 letters, while a folder's path may hold any (a Windows user's profile does).
void TypeText(QWidget* widget, const QString& text);

// The grid's rows as "cell|cell|cell|cell|cell", from the first row to `rows`.
QStringList GridRows(const TForm1& form, int rows);
// The result list's lines as shown.
QStringList ResultLines(const TForm1& form);

// The window's control named `name`; a test that cannot find it cannot go on.
template <typename Control>
Control* FindControl(const QObject& form, const char* name) {
    Control* control = form.findChild<Control*>(name);
    if (!control) {
        qFatal("no control %s", name);
    }
    return control;
}
