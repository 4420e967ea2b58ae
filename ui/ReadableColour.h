#pragma once

#include <QColor>

// How far apart two colours stand for the eye, as the Web Content Accessibility Guidelines
// measure it: from 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor& first, const QColor& second);

// `wanted`, made lighter or darker (keeping its hue and saturation) just as far as it takes to
// stand at least 4.5 to 1 from `background`, the guidelines' minimum for text, so that a text
// drawn in it stays readable on a light palette and a dark one alike. It moves towards white on
// a dark background and towards black on a light one; `wanted` itself already standing far
// enough is kept.
QColor ReadableShade(const QColor& wanted, const QColor& background);
