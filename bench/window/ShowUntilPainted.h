#pragma once

class QWidget;

// Shows `window` and returns once it is exposed and its first paint is done: the moment a user
// sees it. The same code ends both start-up programs, so that their difference is the window.
// Answers 0, as main does on success.
int ShowUntilPainted(QWidget& window);
