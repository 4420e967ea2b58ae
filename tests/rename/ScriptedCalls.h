#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fileops/posix/PosixSystemCalls.h"

// The real system calls with hooks that make a chosen call fail, as a drive that knows no
// RENAME_NOREPLACE, refuses hard links or misbehaves halfway would, and a record of what
// changed the folder. Outlive every folder given its Table().
struct ScriptedCalls {
    // Each answers the errno value the call fails with, or 0 to let the real call run. Unset
    // hooks let every call run.
    std::function<int(const std::string& from, const std::string& to)> RenameAt2Error;
    std::function<int(const std::string& from, const std::string& to)> LinkAtError;
    std::function<int(const std::string& from, const std::string& to)> RenameAtError;
    std::function<int(const std::string& name)> UnlinkAtError;
    // For an open that creates a file.
    std::function<int(const std::string& name)> CreateError;
    // Runs before every open, as another program could act just before it.
    std::function<void(const std::string& name, int flags)> BeforeOpen;

    // Names the metadata query looks up as another name, as a case-insensitive drive does.
    std::map<std::string, std::string> StatFindsAs;

    // The calls that changed the folder, in order: "renameat2 a b", "linkat a b",
    // "unlinkat a", "renameat a b", "create a", "mkdirat a".
    std::vector<std::string> Changes;
    int StatCount = 0;

    PosixSystemCalls Table();
};

// Hooks for the usual cases.
std::function<int(const std::string&, const std::string&)> AlwaysFailWith(int error);
