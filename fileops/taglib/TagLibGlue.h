#pragma once

#include <optional>
#include <string_view>

#include "fileops/TagReader.h"

namespace TagLib {
class IOStream;
}

// The fields of the ID3v2 tag that starts `fileStart` (the first bytes of a file, the whole
// tag among them), when that tag alone gives track, artist and title: then no other tag of the
// file could change them and the rest of the file need not be read. Nothing otherwise.
std::optional<TagFields> FieldsOfCompleteId3v2(std::string_view fileStart);

// The tag fields of the MPEG file in `stream`, read with TagLib: ID3v2 first, then APE, then
// ID3v1, field by field. Reads only; the stream may be read-only.
TagReadResult ReadTagFields(TagLib::IOStream& stream);
