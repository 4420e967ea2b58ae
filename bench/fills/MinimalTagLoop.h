#pragma once

#include <string>
#include <vector>

#include "fileops/TagReader.h"

// The least a program can do to fill rows from tags, as a floor to measure the fill against:
// on one thread, for each file, one read of the ID3v2 header, one of the tag's frames, and
// the text of TIT2, TPE1 and TRCK taken as it stands (UTF-8 or Latin-1 bytes). No ID3v1, no
// APE, no v2.2, no unsynchronisation, no text conversion: it reads the benchmark's fixture
// right and nothing more.
std::vector<TagFields> ReadNeededFramesLoop(const std::string& folder,
                                            const std::vector<std::string>& names);
