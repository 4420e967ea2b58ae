#pragma once

#include <string>
#include <string_view>

#include "core/LeftOutReason.h"
#include "core/TableFills.h"

// Why a row stays out of a batch, in the words of both front ends.

// Said of one row: "a folder, not a file", "the file has no tag with a track, artist or title".
std::string_view LeftOutWords(LeftOutReason reason);

// Said after the count of rows left out for it in a summary: "no tag", "hidden".
std::string_view LeftOutCountWords(LeftOutReason reason);

// What a listed row is when it is no plain file: "a folder, not a file", "a hidden file";
// empty for RowKind::File.
std::string RowKindWords(RowKind kind);

// Why a fill could not fill a row: "the file has no tag with a track, artist or title", ...;
// empty for RowFillOutcome::Filled.
std::string UnfilledWords(RowFillOutcome outcome);

// Which reader gave a row's tags: "TagLib", "the program's own ID3v2 reader, as TagLib could
// not read the tag's text".
std::string TagReaderWords(TagReaderKind reader);
