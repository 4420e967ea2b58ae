#pragma once

// Teaches Qt's accessibility what its own interfaces do not say of the window's controls: that
// the announcer is a notification and the summary a status bar, and that an editable combo box
// is named by its label, not by the text it holds (Qt gives it that text as its name on Linux).
// Safe to call more than once.
void InstallAccessibleInterfaces();
