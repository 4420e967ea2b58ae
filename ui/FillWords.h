#pragma once

#include <optional>

#include <QString>

#include "core/TableFills.h"

// The window's words for what a fill did: why a row was not filled, and the summary line.
QString WhyRowNotFilled(RowFillOutcome outcome);
// "Tags read by TagLib", for the tooltip of a row filled from tags.
QString TagsReadBy(TagReaderKind reader);
// With `selectedOf`, the fill covered only the selected rows of that many: the summary says so,
// "12 of 41 rows filled from tags: the selected ones".
QString SummaryOfTagFill(const FillReport& report, std::optional<int> selectedOf);
QString SummaryOfNameFill(const FillReport& report, std::optional<int> selectedOf);
