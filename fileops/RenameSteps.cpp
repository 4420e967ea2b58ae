/*
 * Checks a pair of names before a rename, and carries out a rename as two moves through a
 * temporary name. The moving itself is left to the caller's MoveStep; the code here picks the
 * temporary name, decides when to go back and chooses which failure to report.
 * RenameThroughTemporaryName does not check its names itself.
 */
#include "fileops/RenameSteps.h"

#include "fileops/NameRules.h"
#include "fileops/TemporaryName.h"

namespace {

// Another process could take every temporary name we try; after this many the row fails.
constexpr int kTemporaryNameAttempts = 16;

}  // namespace

RenameResult RenameDone() {
    return {};
}

RenameResult RenameRefused(RenameFailure failure, std::string otherName) {
    return {.Failure = failure, .OtherName = std::move(otherName)};
}

std::optional<RenameResult> RefuseUnusableNames(const std::string& oldName,
                                                const std::string& newName) {
    if (WhyNameRefused(oldName) != NameRefusal::None) {
        return RenameRefused(RenameFailure::OldNameRefused);
    }
    if (WhyNameRefused(newName) != NameRefusal::None) {
        return RenameRefused(RenameFailure::NewNameRefused);
    }
    return std::nullopt;
}

RenameResult RenameThroughTemporaryName(const std::string& oldName, const std::string& newName,
                                        const MoveStep& move) {
    const std::uint64_t batch = NewBatchNumber();
    std::string temporary;
    std::optional<RenameFailure> failure;
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        temporary = TemporaryName(batch, static_cast<std::uint64_t>(attempt));
        failure = move(oldName, temporary);
        // Only a taken name is worth another try; success, which is an empty optional, also ends
        // the loop. If all 16 names are taken, TargetExists remains and is reported.
        if (failure != RenameFailure::TargetExists) {
            break;
        }
    }
    if (failure) {
        const bool temporaryKept = failure == RenameFailure::KeptBothNames;
        return RenameRefused(*failure, temporaryKept ? temporary : std::string());
    }
    if (const std::optional<RenameFailure> second = move(temporary, newName)) {
        // A value from the move back means that it failed as well. Otherwise the caller gets the
        // reason why the second move failed.
        if (move(temporary, oldName)) {
            return RenameRefused(RenameFailure::LeftUnderTemporaryName, temporary);
        }
        return RenameRefused(*second);
    }
    return RenameDone();
}
