#pragma once

// Whether the desktop says it is dark. Qt 6.4's GTK theme tells only this, with no palette of
// its own: the window then takes the dark palette (ProgramPalette).
bool DesktopSaysDark();
