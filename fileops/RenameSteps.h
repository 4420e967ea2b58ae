#pragma once

#include <functional>
#include <optional>
#include <string>

#include "fileops/FileSystem.h"
#include "fileops/RenameFailure.h"

// The parts of a rename that every platform's folder shares.

RenameResult RenameDone();
RenameResult RenameRefused(RenameFailure failure, std::string otherName = {});

// Why the pair of names may not reach the system, or nothing when they may.
std::optional<RenameResult> RefuseUnusableNames(const std::string& oldName,
                                                const std::string& newName);

// One rename inside the folder that never replaces an entry: nothing when `from` now bears the
// name `to`, else why not.
using MoveStep =
    std::function<std::optional<RenameFailure>(const std::string& from, const std::string& to)>;

// For a rename that changes letter case alone on a drive that ignores letter case, which finds
// the file itself under its new name: the file goes to a unique temporary name in the same
// folder and from there to the new one, and comes back when the second step fails. Only when
// that fails too does it stay under the temporary name, and the result names it.
RenameResult RenameThroughTemporaryName(const std::string& oldName, const std::string& newName,
                                        const MoveStep& move);
