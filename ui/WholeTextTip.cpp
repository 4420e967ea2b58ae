/*
 * Decides what the tooltip of a list item says by measuring its text against the room the style
 * leaves for it in the visible part of the item. The delegate tries this tooltip first and leaves
 * other help events to Qt.
 */
#include "ui/WholeTextTip.h"
#include "ui/ReadableItemText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

bool ShowWholeTextTip(QHelpEvent* event, QAbstractItemView* view,
                      const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || !index.isValid()) {
        return false;
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    const QString ownTip = index.data(Qt::ToolTipRole).toString();
    // An item can be wider than the list: a 700-pixel text fits a 900-pixel item and is still cut
    // in a 580-pixel viewport. So only the visible part counts.
    const QRect shown = option.rect.intersected(view->viewport()->rect());
    QStyleOptionViewItem item = option;
    item.rect = shown;
    item.text = text;
    // The part of the item that the text gets once the icon and the margins have theirs.
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    const bool cut = option.fontMetrics.horizontalAdvance(text) > textRect.width();
    QStringList tip;
    if (cut) {
        tip << text;
    }
    if (!ownTip.isEmpty()) {
        tip << ownTip;
    }
    // Nothing to say: a tip still up from another item is taken down, and the event counts as
    // handled so that the base class does not answer it.
    if (tip.isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    // Given the visible rectangle, Qt hides the tip once the mouse leaves it.
    QToolTip::showText(event->globalPos(), tip.join(QLatin1Char('\n')), view->viewport(), shown);
    return true;
}

bool WholeTextTipDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                     const QStyleOptionViewItem& option, const QModelIndex& index) {
    return ShowWholeTextTip(event, view, option, index) ||
           QStyledItemDelegate::helpEvent(event, view, option, index);
}

void WholeTextTipDelegate::initStyleOption(QStyleOptionViewItem* option,
                                           const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // Comes after the base call, which fills in the item's own colours and would overwrite the
    // shaded ones.
    MakeItemTextReadable(option);
}
