#pragma once

#include <QPalette>

// A dark palette of the kind dark themes give the Fusion style: light text on dark grey, blue
// selection. The window takes it where the desktop says it is dark but gives no palette, as
// Qt 6.4's GTK theme does.
QPalette DarkPalette();

// The palette the window is drawn with: the desktop's, or the dark one where the desktop says
// it is dark and its palette is light all the same; either with a selection colour on which
// the selected text reads.
QPalette ProgramPalette(const QPalette& desktop, bool desktopIsDark);
