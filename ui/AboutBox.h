#pragma once

class QWidget;

// Shows the About box, a modal information box with an OK button, and returns at once; the
// box deletes itself when OK is pressed.
void OpenAboutBox(QWidget* parent);
