#pragma once

#include <cstddef>
#include <functional>

// Called as a long action goes with the units done and the units in all; answering false asks
// the action to stop at its next safe point (what is done stays done).
using ProgressCallback = std::function<bool(std::size_t done, std::size_t total)>;
