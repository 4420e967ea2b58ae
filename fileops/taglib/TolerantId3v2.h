#pragma once

#include <optional>
#include <string_view>

#include "fileops/TagReader.h"

// The fields of the text frames of the ID3v2 tag (version 2.2, 2.3 or 2.4) at the start of
// `tagBytes`, its header and as much of its body as the file holds; nothing when they start
// with no such tag. It reads past what makes TagLib 1.13 give up a tag or a frame's text: a
// frame with an ID of other characters than A-Z and 0-9, a frame of size zero and a frame whose
// flags call for more bytes than it holds are skipped, and so is a compressed or encrypted
// one; UTF-16 text without a byte order mark is read as little-endian when every byte at an
// odd offset is zero, as big-endian otherwise. A frame running past the tag's end ends the
// reading. Reader is Tolerant.
std::optional<TagFields> TolerantId3v2Fields(std::string_view tagBytes);
