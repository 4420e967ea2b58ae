#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;
class QHelpEvent;

// The tooltip of an item of `view`: its whole text when the view shows only part of it, with
// the item's own tooltip below; only the item's own tooltip when the text fits.
bool ShowWholeTextTip(QHelpEvent* event, QAbstractItemView* view,
                      const QStyleOptionViewItem& option, const QModelIndex& index);

// The result list's item delegate: Qt's, with the tooltip above.
class WholeTextTipDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    // Its colours shaded to read on the view's look.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
