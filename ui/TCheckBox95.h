#pragma once

#include <QCheckBox>

// The window's check box: a plain two-state box on the left of a one-line, left-aligned
// caption. Its own class so that the window's check boxes can be told from any other.
class TCheckBox95 : public QCheckBox {
    Q_OBJECT

public:
    using QCheckBox::QCheckBox;
};
