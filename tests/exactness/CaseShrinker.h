#pragma once

#include <functional>

#include "tests/exactness/NamingCase.h"

// Greedy reduction of a failing case to one that is small enough to read: deletes one byte at
// a time from each text and switches rule flags off, keeping every change after which the case
// still fails, until no single change is kept.
NamingCase Shrink(NamingCase failing, const std::function<bool(const NamingCase&)>& stillFails);
ReplaceCase Shrink(ReplaceCase failing, const std::function<bool(const ReplaceCase&)>& stillFails);
