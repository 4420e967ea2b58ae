#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/RenameModel.h"
#include "fileops/TagReader.h"

// Reads the tags of every file of `paths` on worker threads, several files at once, and
// gives one result per path in the same order. `progress` is called on the caller's thread
// while the workers read; when it answers false no further file is started, and the files
// not read are left without a result. `threads` 0 lets the machine decide.
std::vector<std::optional<TagReadResult>> ReadTagsInParallel(const TagReader& reader,
                                                             const std::vector<std::string>& paths,
                                                             const ProgressCallback& progress,
                                                             unsigned threads = 0);
