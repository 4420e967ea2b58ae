#pragma once

#include <string>
#include <vector>

#include "tests/exactness/NamingComparison.h"

// The name builder rebuilt as a list of steps from the program's own ReplaceAll and
// LowerAscii, so that a test can plant one fault (a step moved, repeated or dropped) and show
// that the comparison with the reference notices it.
using BuildStep = std::function<void(std::string& name, const RowFields&, const NamingOptions&)>;

BuildStep ReplaceStep(bool NamingOptions::*flag, std::string oldText, std::string newText,
                      int passes);
// The eleven steps, in the program's order.
std::vector<BuildStep> ProgramSteps();
NameBuilder BuilderOf(std::vector<BuildStep> steps);
