#pragma once

#include <QPalette>

// A dark desktop palette of the kind dark themes give the Fusion style: light text on dark grey,
// blue selection. The window is checked and shown under it next to Fusion's own light palette.
QPalette DarkPalette();
