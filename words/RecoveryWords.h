#pragma once

#include <string>
#include <string_view>

#include "core/HiddenFiles.h"

// What both front ends say of files that an interrupted rename left under temporary names, and
// of a finish or roll-back that could not give one a name users see.

// The name a hidden file is given back under where no journal knows its old one:
// "recovered 1.mp3".
inline constexpr std::string_view kRecoveredFileStem = "recovered";

// A file of `folder` under a temporary name that no journal will give a name, and the name
// giving it back would give it.
std::string HiddenFileWords(const HiddenFile& file, std::string_view folder);

// What giving it back did: `given` is the name it got, empty when it kept its hidden one.
std::string GivenBackWords(const HiddenFile& file, std::string_view folder, std::string_view given);

// A finish or roll-back in `folder` left a file under its temporary name, so its journal is
// neither complete nor undone and the batch is offered again.
std::string JournalStaysOpenWords(std::string_view folder);
