/*
 * Gives a list view its select all and copy actions, reachable by shortcut and from the context
 * menu. Copying collects the chosen rows, sorts them, turns each into text from the model's
 * display and tooltip roles and puts the whole on the clipboard.
 */
#include "ui/ResultListCopy.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QListView>

namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("ResultListCopy", text);
}

// A line "a" with the notes "b" is copied as "a (b)"; without notes it is copied as shown.
QString CopiedLine(const QModelIndex& line) {
    const QString shown = line.data(Qt::DisplayRole).toString();
    const QString notes = line.data(Qt::ToolTipRole).toString();
    return notes.isEmpty() ? shown : Tr("%1 (%2)").arg(shown, notes);
}

void CopySelectedLines(const QListView* list) {
    QModelIndexList lines = list->selectionModel()->selectedRows();
    // The current line counts as chosen when nothing is selected, as it does for a click.
    if (lines.isEmpty() && list->currentIndex().isValid()) {
        lines << list->currentIndex();
    }
    if (lines.isEmpty()) {
        return;
    }
    // The selection model promises no order for its rows, which may follow the order of the
    // clicks.
    std::sort(lines.begin(), lines.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList texts;
    texts.reserve(lines.size());
    for (const QModelIndex& line : lines) {
        texts << CopiedLine(line);
    }
    // The last line ends in a line break too, so text pasted after it starts on a line of its own.
    QApplication::clipboard()->setText(texts.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

QAction* ListAction(QListView* list, const QString& text, const char* name,
                    QKeySequence::StandardKey key) {
    auto* action = new QAction(text, list);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    // Only while the list has the focus: elsewhere the keys belong to the focused box or cell.
    action->setShortcutContext(Qt::WidgetShortcut);
    // Adding the action to the list is what makes its shortcut work and, with the
    // ActionsContextMenu policy, puts it in the menu.
    list->addAction(action);
    return action;
}

}  // namespace

void LetResultLinesBeCopied(QListView* list) {
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    QObject::connect(ListAction(list, Tr("Select &all"), "SelectAllLines", QKeySequence::SelectAll),
                     &QAction::triggered, list, &QListView::selectAll);
    QObject::connect(ListAction(list, Tr("&Copy"), "CopyLines", QKeySequence::Copy),
                     &QAction::triggered, list, [list] { CopySelectedLines(list); });
}
