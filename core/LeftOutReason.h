#pragma once

// Why a row stays out of a batch on purpose, as data: the summaries count left-out rows by it,
// and the words give each its text (words/LeftOutWords.h).

#include <cstddef>
#include <cstdint>

// What a fill did with a row (core/TableFills.h).
enum class RowFillOutcome;

// What a listed entry is, where it is not a plain file a user would see.
enum class RowKind { File, Folder, Hidden };

enum class LeftOutReason : std::uint8_t {
    ByChoice,  // the user left the row out
    Folder,    // the entry is a folder whose name ends in ".mp3"
    Hidden,    // the entry's name starts with a dot
    // No fill could fill the row (core/TableFills.h), so its real name would become one of the
    // built-in texts.
    NoTag,
    Unreadable,
    NotMp3,
    FileGone,
    NotRegularFile,
    NoMatch,
    FillStopped,
};
inline constexpr std::size_t kLeftOutReasonCount =
    static_cast<std::size_t>(LeftOutReason::FillStopped) + 1;

// Why a row that is no plain file is left out, and why a row the fills could not fill, with
// `outcome`, is; ByChoice for RowKind::File and RowFillOutcome::Filled.
LeftOutReason LeftOutReasonOf(RowKind kind);
LeftOutReason LeftOutReasonOf(RowFillOutcome outcome);
