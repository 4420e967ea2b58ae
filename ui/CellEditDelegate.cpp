#include "ui/CellEditDelegate.h"

#include <QLineEdit>

#include "ui/WholeTextTip.h"

QWidget* CellEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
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
