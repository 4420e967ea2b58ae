#pragma once

class QAbstractItemView;

// Shift+F10 opens the view's context menu at its current item, as the Menu key does: keyboards
// without that key have only this one.
void OpenContextMenuOnShiftF10(QAbstractItemView* view);
