#pragma once

class QCheckBox;
class QLabel;

// Makes a caption fit when the window's font is wider than the one the window was laid out
// for, without moving anything: the control grows to the right up to `rightLimit` (where
// the control beside it begins) and, where that is not enough, its letters are set closer.
void FitCaption(QLabel* label, int rightLimit);
void FitCaption(QCheckBox* box, int rightLimit);
