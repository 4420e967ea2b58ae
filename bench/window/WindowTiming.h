#pragma once

// What the window benchmarks time an action with: from the click until the view showing its
// outcome has painted.

#include <vector>

class QAbstractButton;
class QAbstractItemView;

// Clicks `button` and handles what the action left for the event loop, the layout and a paint
// of `view` included; the seconds that took.
double SecondsUntilPainted(QAbstractButton& button, QAbstractItemView& view);

double Median(std::vector<double> values);
