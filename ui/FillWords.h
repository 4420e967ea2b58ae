#pragma once

#include <QString>

#include "core/TableFills.h"

// The window's words for what a fill did: why a row was not filled, and the summary line.
QString WhyRowNotFilled(RowFillOutcome outcome);
QString SummaryOfTagFill(const FillReport& report);
QString SummaryOfNameFill(const FillReport& report);
