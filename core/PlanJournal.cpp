/*
 * Turns a rename plan into the batch that a run's journal writes, and reads that batch back as
 * views or copies. JournalOfPlan numbers the files in the order they first move and turns each
 * move into a step that refers to its file by that number. Rows, Temporaries and, when filled,
 * Identities run in parallel, so dropping a file means closing the gap in each and renumbering the
 * steps. SectionOf and FilesOf both resolve a number to names and identity through FileOf.
 */
#include "core/PlanJournal.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "fileops/FileSystem.h"

namespace {

// With no identities recorded, the plan's Device is dereferenced, so it must be set. A batch
// without either has no rows left, and then no index is valid here.
JournalFileView FileOf(const RenamePlan& plan, const PlanJournal& journal, std::size_t index) {
    const PlanRow& row = plan.Rows[journal.Rows[index]];
    const std::uint32_t temporary = journal.Temporaries[index];
    return {row.OldName, row.NewName,
            temporary == PlanJournal::kNoTemporary ? std::string_view()
                                                   : plan.TemporaryNames[temporary],
            journal.Identities.empty() ? FileIdentity{*plan.Device, row.Inode, 0, 0, 0}
                                       : journal.Identities[index]};
}

constexpr std::uint32_t kLeftOut = UINT32_MAX;

// Of the files about to move, the ones `identities` found (one per file) stay: the index of
// each among those that stay, or kLeftOut; the steps of the files left out are taken out of
// `steps`, and the others' renumbered.
std::vector<std::uint32_t> KeepFoundFiles(
    const std::vector<std::optional<FileIdentity>>& identities, std::vector<JournalStep>& steps) {
    // If the first and third of three files are found, this becomes 0, kLeftOut, 1.
    std::vector<std::uint32_t> newIndex(identities.size(), kLeftOut);
    std::uint32_t kept = 0;
    for (std::size_t index = 0; index < identities.size(); ++index) {
        if (identities[index]) {
            newIndex[index] = kept++;
        }
    }
    std::size_t stepsKept = 0;
    for (const JournalStep& step : steps) {
        if (newIndex[step.File] != kLeftOut) {
            // The write position never passes the read position, so only steps already read are
            // overwritten.
            steps[stepsKept++] = {newIndex[step.File], step.ToTemporary};
        }
    }
    steps.resize(stepsKept);
    return newIndex;
}

// Keeps of `journal` only the files `identities` found, with their identities.
void KeepFound(const std::vector<std::optional<FileIdentity>>& identities, PlanJournal& journal) {
    const std::vector<std::uint32_t> newIndex = KeepFoundFiles(identities, journal.Steps);
    std::size_t kept = 0;
    for (std::size_t index = 0; index < newIndex.size(); ++index) {
        if (newIndex[index] == kLeftOut) {
            continue;
        }
        journal.Rows[kept] = journal.Rows[index];
        journal.Temporaries[kept] = journal.Temporaries[index];
        // Appending keeps the identities parallel to the rows only because the list starts empty.
        journal.Identities.push_back(*identities[index]);
        ++kept;
    }
    journal.Rows.resize(kept);
    journal.Temporaries.resize(kept);
}

}  // namespace

PlanJournal JournalOfPlan(const RenamePlan& plan, Folder& folder) {
    constexpr std::uint32_t kNoFile = UINT32_MAX;
    PlanJournal journal;
    std::vector<std::uint32_t> fileOfRow(plan.Rows.size(), kNoFile);
    // A file moves once, the first of each cycle twice: through the cycle's temporary name.
    const std::size_t fileCount = plan.Moves.size() - plan.TemporaryNames.size();
    journal.Rows.reserve(fileCount);
    journal.Temporaries.reserve(fileCount);
    journal.Steps.reserve(plan.Moves.size());
    for (const PlannedMove& move : plan.Moves) {
        // A reference into the table, so that the number given below is remembered for the row's
        // later move.
        std::uint32_t& file = fileOfRow[move.Row];
        if (file == kNoFile) {
            file = static_cast<std::uint32_t>(journal.Rows.size());
            journal.Rows.push_back(move.Row);
            journal.Temporaries.push_back(PlanJournal::kNoTemporary);
        }
        if (move.Kind == MoveKind::OldToTemporary) {
            journal.Temporaries[file] = move.Temporary;
        }
        // Swapping a and b through a temporary name takes three moves for two files: the steps are
        // {0, true}, {1, false}, {0, false}.
        journal.Steps.push_back({file, move.Kind == MoveKind::OldToTemporary});
    }
    if (!plan.Device && !journal.Empty()) {
        std::vector<std::string_view> oldNames;
        oldNames.reserve(journal.Rows.size());
        for (const std::uint32_t row : journal.Rows) {
            oldNames.push_back(plan.Rows[row].OldName);
        }
        // Answers are matched to files by position, so the names go in the order of Rows.
        KeepFound(folder.RecordIdentities(oldNames), journal);
    }
    return journal;
}

JournalSection SectionOf(const RenamePlan& plan, const PlanJournal& journal,
                         const Journal& header) {
    return {header.Folder,
            header.State,
            header.StartedNanoseconds,
            journal.Rows.size(),
            [&plan, &journal](std::size_t index) { return FileOf(plan, journal, index); },
            journal.Steps};
}

// The files keep the order of Rows, so the File numbers in the journal's Steps still fit the
// copied list.
std::vector<JournalFile> FilesOf(const RenamePlan& plan, const PlanJournal& journal) {
    std::vector<JournalFile> files;
    files.reserve(journal.Rows.size());
    for (std::size_t index = 0; index < journal.Rows.size(); ++index) {
        const JournalFileView file = FileOf(plan, journal, index);
        files.push_back({std::string(file.OldName), std::string(file.NewName),
                         std::string(file.TemporaryName), file.Identity});
    }
    return files;
}
