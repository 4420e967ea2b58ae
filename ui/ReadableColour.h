#pragma once

#include <QColor>

// How far apart two colours stand for the eye, as the Web Content Accessibility Guidelines
// measure it: from 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor& first, const QColor& second);

// The guidelines' minimums, 4.5 to 1 for text and 3 to 1 for the edges of controls, each with a
// margin: the text's of 0.5, so that its glyphs as drawn, whose fullest pixels at 8 points are
// still a little antialiased, stand 4.8 from their background.
inline constexpr double kTextContrast = 5.0;
inline constexpr double kEdgeContrast = 3.3;
// Light glyphs on a dark selection lose more to antialiasing: measured, 0.75 more.
inline constexpr double kSelectionContrast = 6.0;

// The grey of a line or row that is not part of the batch, before it is shaded to read on the
// background it is drawn on.
QColor DimmedTextColour();

// `wanted`, made lighter or darker (keeping its hue and saturation) just as far as it takes to
// stand at least `minimum` from `background`, so that a text drawn in it stays readable on a
// light palette and a dark one alike. It moves towards white on a dark background and towards
// black on a light one; `wanted` itself already standing far enough is kept.
QColor ReadableShade(const QColor& wanted, const QColor& background,
                     double minimum = kTextContrast);
