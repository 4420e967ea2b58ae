#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/RenameModel.h"
#include "fileops/TagReader.h"

class FileTable;
class NamePattern;

// What a fill did with one row.
enum class RowFillOutcome {
    Filled,          // from the file's tags, or from its old name
    NoTag,           // the file has no tag with a track, artist or title
    Unreadable,      // the file could not be read
    NotMp3,          // the file holds neither a tag nor MPEG audio
    FileGone,        // no file of that name any more
    NotRegularFile,  // a folder, a FIFO or a device bears the name
    NoMatch,         // the old name does not match the pattern
    NotReached,      // the fill was stopped before it came to the row
};
inline constexpr std::size_t kRowFillOutcomeCount =
    static_cast<std::size_t>(RowFillOutcome::NotReached) + 1;

// One cell a fill wrote, with its text before and after.
struct CellChange {
    int Column;
    int Row;
    std::string Before;
    std::string After;
};

struct RowFill {
    int Row;
    RowFillOutcome Outcome;
    // For a row filled from tags, the reader that gave its values.
    std::optional<TagReaderKind> Reader = std::nullopt;
};

struct FillReport {
    std::vector<RowFill> Rows;        // every row the fill covered, in order
    std::vector<CellChange> Changes;  // only cells whose text changed
    std::array<std::size_t, kRowFillOutcomeCount> Counts{};

    std::size_t Count(RowFillOutcome outcome) const {
        return Counts[static_cast<std::size_t>(outcome)];
    }
};

// The rows 1 to FileCount() of `rows`, or all of them when `rows` is empty, in order and each
// once.
std::vector<int> RowsToFill(const RenameModel& model, const std::vector<int>& rows);

// Fills every field of the covered rows from their files' tags (core/TagCells.h), the files
// being the Old File cells in the folder of the last load. The tags are read on worker
// threads; the cells are written on the caller's thread. A row whose file gives no tag keeps
// its cells. When `progress` answers false, the rows read so far are filled and the others
// reported NotReached.
FillReport FillFromTags(RenameModel& model, const TagReader& reader, const std::vector<int>& rows,
                        const ProgressCallback& progress = {});

// Fills the covered rows whose Old File cell matches `pattern` with the texts it gives; the
// other rows keep their cells. Without "%remix%" in the pattern, Remix gets the title's
// trailing mix part as Fill from tags gives it, or nothing.
FillReport FillFromNames(RenameModel& model, const NamePattern& pattern,
                         const std::vector<int>& rows);

// How many of the covered rows FillFromNames would fill.
std::size_t CountNameMatches(const RenameModel& model, const NamePattern& pattern,
                             const std::vector<int>& rows);

// Writes the Before texts of `changes` back (undoing a fill), or their After texts again.
enum class CellSide { Before, After };
void PutCells(FileTable& table, const std::vector<CellChange>& changes, CellSide side);
