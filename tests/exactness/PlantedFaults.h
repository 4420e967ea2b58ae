#pragma once

#include <vector>

#include "core/NewNameBuilder.h"
#include "tests/exactness/NamingComparison.h"

// The program's step table as a list a test can plant one fault in (a step moved, repeated or
// dropped), run by the program's own RunNamingSteps, to show that a comparison notices it.
using NamingTable = std::vector<NamingStep>;

NamingTable ProgramTable();
NamingStep ReplaceStep(bool NamingOptions::*flag, std::string_view oldText,
                       std::string_view newText, int passes);
NameBuilder BuilderOf(NamingTable steps);
