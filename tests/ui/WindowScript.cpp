/*
 * Turns a script's steps into mouse, key and clipboard input for the window, and reads its grid
 * and result list back as text to compare. Steps run strictly in order, each acting on the focus
 * and selection left by the one before. Keys go to whichever widget has the focus, so some control
 * must hold it before a key is sent. An unknown verb, key or control ends the program through
 * qFatal.
 */
#include "tests/ui/WindowScript.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QListView>
#include <QTableView>
#include <QtTest>

#include "ui/uMain.h"

namespace {

struct NamedKey {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
};

const NamedKey kKeys[] = {
    {"Escape", Qt::Key_Escape, Qt::NoModifier},
    {"Tab", Qt::Key_Tab, Qt::NoModifier},
    {"Return", Qt::Key_Return, Qt::NoModifier},
    {"F2", Qt::Key_F2, Qt::NoModifier},
    {"Delete", Qt::Key_Delete, Qt::NoModifier},
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier},
    {"Ctrl+C", Qt::Key_C, Qt::ControlModifier},
    {"Ctrl+D", Qt::Key_D, Qt::ControlModifier},
    {"Ctrl+V", Qt::Key_V, Qt::ControlModifier},
    {"Ctrl+T", Qt::Key_T, Qt::ControlModifier},
    {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier},
    {"Ctrl+Space", Qt::Key_Space, Qt::ControlModifier},
    {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
    {"Up", Qt::Key_Up, Qt::NoModifier},
    {"Down", Qt::Key_Down, Qt::NoModifier},
    {"Left", Qt::Key_Left, Qt::NoModifier},
    {"Right", Qt::Key_Right, Qt::NoModifier},
    {"End", Qt::Key_End, Qt::NoModifier},
};

// Matches the whole name, case included. qFatal doesn't return, so no value is needed after the
// loop.
const NamedKey& KeyNamed(const QString& name) {
    for (const NamedKey& key : kKeys) {
        if (name == QLatin1String(key.Name)) {
            return key;
        }
    }
    qFatal("no key %s", qPrintable(name));
}

QTableView* Grid(const TForm1& form) {
    return form.findChild<QTableView*>("sg");
}

}  // namespace

void RunWindowScript(TForm1& form, const QString& script) {
    // The split comes first, so a step's own text can't hold a ";".
    for (const QString& step : script.split(';', Qt::SkipEmptyParts)) {
        const QString trimmed = step.trimmed();
        const QString verb = trimmed.section(' ', 0, 0);
        // Keeps the later spaces: "type a b" gives the verb "type" and the rest "a b". Spaces at
        // the step's end are already trimmed away.
        const QString rest = trimmed.section(' ', 1);
        if (verb == "at") {
            QTableView* grid = Grid(form);
            const QModelIndex cell =
                grid->model()->index(rest.section(' ', 0, 0).toInt(), rest.section(' ', 1).toInt());
            // visualRect is in viewport coordinates, so the click goes to the viewport and not to
            // the grid itself.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                              grid->visualRect(cell).center());
        } else if (verb == "shift") {
            const NamedKey& key = KeyNamed(rest.section(' ', 0, 0));
            for (int i = 0; i < rest.section(' ', 1).toInt(); ++i) {
                // Only Shift is sent; the modifiers in the key's table entry are not used here.
                QTest::keyClick(QApplication::focusWidget(), key.Key, Qt::ShiftModifier);
            }
        } else if (verb == "type") {
            // The first letter may open an editor, which takes the focus and the rest.
            for (const QChar letter : rest) {
                TypeText(QApplication::focusWidget(), QString(letter));
            }
        } else if (verb == "key") {
            const NamedKey& key = KeyNamed(rest);
            QTest::keyClick(QApplication::focusWidget(), key.Key, key.Modifiers);
        } else if (verb == "clip") {
            QString text = rest;
            // The escapes are replaced after trimming, so a tab or line end at either end of the
            // text survives.
            QApplication::clipboard()->setText(
                text.replace("\\t", "\t").replace("\\r", "\r").replace("\\n", "\n"));
        } else if (verb == "click") {
            QWidget* control = form.findChild<QWidget*>(rest);
            if (!control) {
                qFatal("no control %s", qPrintable(rest));
            }
            QTest::mouseClick(control, Qt::LeftButton);
        } else {
            qFatal("unknown step %s", qPrintable(trimmed));
        }
    }
}

void TypeText(QWidget* widget, const QString& text) {
    // Going by code point keeps a surrogate pair together as one key press. Letters from 0x80 up,
    // such as "é" (0xE9), are sent as an event that carries the text with no key code.
    for (const char32_t codePoint : text.toUcs4()) {
        const QString letter = QString::fromUcs4(&codePoint, 1);
        if (codePoint < 0x80) {
            QTest::keyClicks(widget, letter);
        } else {
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, letter, Qt::NoModifier);
        }
    }
}

QStringList GridRows(const TForm1& form, int rows) {
    const QTableView* grid = Grid(form);
    const QAbstractItemModel* cells = grid->model();
    QStringList texts;
    for (int row = 0; row < rows; ++row) {
        QStringList cellTexts;
        // Columns come in the model's order, not as shown: a column moved to the front of the grid
        // keeps its place in the text. Hidden ones leave no empty cell.
        for (int column = 0; column < cells->columnCount(); ++column) {
            if (grid->isColumnHidden(column)) {
                continue;
            }
            cellTexts << cells->index(row, column).data().toString();
        }
        texts << cellTexts.join('|');
    }
    return texts;
}

QStringList ResultLines(const TForm1& form) {
    const QAbstractItemModel* lines = form.findChild<QListView*>("lf")->model();
    QStringList texts;
    for (int row = 0; row < lines->rowCount(); ++row) {
        texts << lines->index(row, 0).data().toString();
    }
    return texts;
}
