#include "ui/CellEditDelegate.h"
#include "ui/ReadableItemText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "ui/WholeTextTip.h"

namespace {

// The editor's name, until it takes the focus.
constexpr char kPlaceName[] = "placeName";

}  // namespace

QWidget* CellEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // A screen reader names the editor by its place: "Artist, row 3". It is named once it has
    // the focus (see eventFilter): the view gives it its text before the focus, and Orca, told
    // of the text first, says only that and not the name it was told with the focus.
    editor->setProperty(
        kPlaceName, tr("%1, row %2")
                        .arg(index.model()->headerData(index.column(), Qt::Horizontal).toString())
                        .arg(index.row() + 1));
    if (auto* lineEdit = qobject_cast<QLineEdit*>(editor)) {
        connect(lineEdit, &QLineEdit::textEdited, this, [this, lineEdit] {
            emit const_cast<CellEditDelegate*>(this)->commitData(lineEdit);
        });
    }
    return editor;
}

void CellEditDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // Each commit makes the model announce the cell as changed, and the view then hands the
    // text back; setting it again would move the cursor to the end in the middle of typing.
    auto* lineEdit = qobject_cast<QLineEdit*>(editor);
    if (lineEdit && lineEdit->text() == index.data(Qt::EditRole).toString()) {
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

bool CellEditDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                 const QStyleOptionViewItem& option, const QModelIndex& index) {
    return ShowWholeTextTip(event, view, option, index) ||
           QStyledItemDelegate::helpEvent(event, view, option, index);
}

bool CellEditDelegate::eventFilter(QObject* object, QEvent* event) {
    // Ctrl+Tab and Ctrl+Shift+Tab leave the grid from an open editor as from a cell: the edit
    // is kept, the editor closed, and the key handed to the grid.
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::FocusIn && editor->accessibleName().isEmpty()) {
        // Once Qt has told of the focus, which it does after this event.
        QTimer::singleShot(0, editor, [editor] {
            editor->setAccessibleName(editor->property(kPlaceName).toString());
        });
    }
    if (editor && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        auto* view = qobject_cast<QAbstractItemView*>(
            editor->parentWidget() ? editor->parentWidget()->parentWidget() : nullptr);
        if (tab && (key->modifiers() & Qt::ControlModifier) != 0 && view) {
            emit commitData(editor);
            emit closeEditor(editor, NoHint);
            QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers());
            QApplication::sendEvent(view, &again);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void CellEditDelegate::initStyleOption(QStyleOptionViewItem* option,
                                       const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    MakeItemTextReadable(option);
}
