#pragma once

// What a test sees of a folder without permissions: root may read any folder, so the look is
// taken in a child process that gives up root first. POSIX only.

#include <functional>
#include <optional>

// Runs `look` in a child process as the user nobody and answers its result (0 to 99), or
// nothing when the child could not become nobody or did not end normally.
std::optional<int> AnswerAsNobody(const std::function<int()>& look);
