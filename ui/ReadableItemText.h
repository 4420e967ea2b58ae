#pragma once

class QPalette;
class QStyleOptionViewItem;

// Darkens or lightens the selection's colour until the selected text reads on it.
void MakeSelectionReadable(QPalette* palette);

// Shades the colours an item of a view is drawn in against the background it is drawn on: its
// text (its own colour, as the model gives it, or the view's) against the view's base, which a
// style sheet's background sets too, and a selected item's highlight against its text. The
// model says which colour it means; this makes it readable on whatever look the view has.
void MakeItemTextReadable(QStyleOptionViewItem* option);
