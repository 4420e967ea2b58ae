/*
 * Moves palette colours apart with ReadableShade until text can be read on its background.
 */
#include "ui/ReadableItemText.h"

#include <QStyleOptionViewItem>

#include "ui/ReadableColour.h"

namespace {

// The Disabled group is not listed, so its colours stay as they are.
constexpr QPalette::ColorGroup kShownGroups[] = {QPalette::Active, QPalette::Inactive};

}  // namespace

void MakeSelectionReadable(QPalette* palette) {
    for (const QPalette::ColorGroup group : kShownGroups) {
        // The background gives way here: the highlight is shaded against the selected text, whose
        // own colour is kept.
        palette->setColor(
            group, QPalette::Highlight,
            ReadableShade(palette->color(group, QPalette::Highlight),
                          palette->color(group, QPalette::HighlightedText), kSelectionContrast));
    }
}

void MakeItemTextReadable(QStyleOptionViewItem* option) {
    // A reference, so the shades land in the caller's option.
    QPalette& palette = option->palette;
    for (const QPalette::ColorGroup group : kShownGroups) {
        palette.setColor(group, QPalette::Text,
                         ReadableShade(palette.color(group, QPalette::Text),
                                       palette.color(group, QPalette::Base)));
    }
    // A style sheet's selection colour comes with the view's palette, not the program's.
    MakeSelectionReadable(&palette);
}
