#pragma once

#include <string>

#include "fileops/TagReader.h"
#include "tests/support/Mp3Bytes.h"

// Writes a short MP3 file at `path` and gives it an ID3v2 tag of version `major` (3 or 4) with
// TagLib, holding the fields of `fields` that are not empty as text frames in `encoding` (the
// year as TYER in version 3, TDRC in 4).
void WriteTaggedMp3(const std::string& path, const TagFields& fields, int major,
                    Id3Encoding encoding);
