#pragma once

// The journal's format: what a batch's journal holds, and how it is written and read back.
// Where journals are kept is the store's (core/JournalStore.h).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/MoveKind.h"
#include "fileops/FileIdentity.h"
#include "fileops/StateFolder.h"

// What the journal of a batch holds: written before the first move, it is enough to finish the
// batch or to take it back after the process died, because where each file is now is read from
// the disk (which of its names holds it) rather than from a log of the moves.

enum class JournalState {
    Pending,   // the batch is running or was cut off
    Complete,  // the batch ended; it can be undone
    Undoing,   // an undo is running or was cut off
    Undone,    // every file that could go back went back, or a cut-off batch was rolled back
};

// The word for `state` in a journal's text and in its file's name, and the state of a word.
std::string_view StateWord(JournalState state);
std::optional<JournalState> StateOfWord(std::string_view word);

// `value` as its last `digits` hex digits, in lower case, as journals write numbers and names.
void AppendHex(std::string& out, std::uint64_t value, int digits);

// One file of the batch. TemporaryName is empty when the file goes straight to its new name.
struct JournalFile {
    std::string OldName;
    std::string NewName;
    std::string TemporaryName;
    FileIdentity Identity;
};

// One move of the batch, in the order they are made: file `File` goes from its old name to its
// temporary name (ToTemporary) or to its new name, from the temporary name when it has one.
struct JournalStep {
    std::uint32_t File = 0;
    bool ToTemporary = false;

    bool operator==(const JournalStep&) const = default;
};

// The kind of move `step` makes of `file` (core/MoveKind.h).
MoveKind KindOfStep(const JournalStep& step, const JournalFile& file);

// The name `file` bears at `place`; empty for Nowhere.
const std::string& NameAt(const JournalFile& file, NamePlace place);

struct Journal {
    std::string BatchId;
    std::string Folder;
    JournalState State = JournalState::Pending;
    // When the identities were recorded, in nanoseconds since 1970: a file born later is not
    // one of the batch's.
    std::int64_t StartedNanoseconds = 0;
    std::vector<JournalFile> Files;
    std::vector<JournalStep> Steps;
};

// One folder's batch together with the name of the file that holds it and its place there: a
// run over several folders keeps all of their batches in one file.
struct StoredJournal {
    std::string FileName;
    Journal Value;
    std::size_t Section = 0;
};

// Why a journal file was not accepted.
enum class JournalDefect {
    None,
    NotAJournal,   // a foreign file, or junk
    NewerVersion,  // written by a later version of the program
    Truncated,     // ends before its last line
    Damaged,       // a checksum or a line that does not parse
    UnsafeName,    // a name that would leave the folder or is no file name here
    Inconsistent,  // names that clash, or steps that do not move each file once
    TooLarge,
};

// The largest journal read: some 150 bytes a file, for batches of a million files.
inline constexpr std::size_t kMaxJournalBytes = 256u << 20;

struct JournalReading {
    std::vector<Journal> Sections;  // one or more exactly when Defect is None
    JournalDefect Defect = JournalDefect::None;
};

// A file of a batch as the journal's writer reads it, its names viewing text kept elsewhere.
struct JournalFileView {
    std::string_view OldName;
    std::string_view NewName;
    std::string_view TemporaryName;
    FileIdentity Identity;
};

// One folder's batch as the journal's writer reads it: a Journal, or a plan about to be carried
// out, whose names are written from where they are rather than copied into a Journal first.
struct JournalSection {
    std::string_view Folder;
    JournalState State = JournalState::Pending;
    std::int64_t StartedNanoseconds = 0;
    std::size_t FileCount = 0;
    std::function<JournalFileView(std::size_t index)> File;
    std::span<const JournalStep> Steps;
};

// The section that writes `journal`, which must outlive it.
JournalSection SectionOf(const Journal& journal);

// The sections that write `journals`, which must outlive them.
std::vector<JournalSection> SectionsOf(const std::vector<Journal>& journals);

// One journal file holds the batches of one run, a section per folder, each with its own
// state, under one batch id. The window's batch is a run of one folder. The text goes to `sink`
// in blocks of some 64 KB, so a journal of many files is never held whole; its last line holds
// the counts and a checksum of all before it, so no cut-off copy reads as a journal. False when
// the sink refused a block.
bool WriteJournal(std::string_view batchId, const std::vector<JournalSection>& sections,
                  const BlockSink& sink);

// Accepts only a whole, well-formed journal whose folders are named by their whole path, each
// once, whose names pass WhyNameRefused and whose steps move each file exactly as its names
// say; anything else is refused as a whole, never used in part. The one-folder journals of
// earlier versions are read too.
JournalReading ParseJournal(const std::string& bytes);
