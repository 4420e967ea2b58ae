#include "ui/CaptionFit.h"

#include <algorithm>

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// Closer than this a caption stops being easy to read.
constexpr qreal kTightestSpacing = -1.0;
constexpr qreal kSpacingStep = 0.1;

// `chrome` is the part of the control's width that is not room for the text.
void Fit(QWidget* control, const QString& text, int chrome, int rightLimit) {
    const int needed = chrome + control->fontMetrics().horizontalAdvance(text);
    const int untilNext = rightLimit - control->x();
    if (needed <= std::min(control->width(), untilNext)) {
        return;
    }
    if (needed > control->width()) {
        control->resize(std::max(control->width(), std::min(needed, untilNext)), control->height());
    }
    // A control that already reaches under the next one keeps its size; its text stops short.
    const int room = std::min(control->width(), untilNext);
    if (needed <= room) {
        return;
    }
    QFont font = control->font();
    for (qreal spacing = -kSpacingStep;
         chrome + QFontMetrics(font).horizontalAdvance(text) > room && spacing >= kTightestSpacing;
         spacing -= kSpacingStep) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    }
    control->setFont(font);
}

}  // namespace

void FitCaption(QLabel* label, int rightLimit) {
    Fit(label, label->text(), label->width() - label->contentsRect().width(), rightLimit);
}

void FitCaption(QCheckBox* box, int rightLimit) {
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect textRoom = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    Fit(box, box->text(), box->width() - textRoom.width(), rightLimit);
}
