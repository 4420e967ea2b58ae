#pragma once

#include "fileops/TagReader.h"

namespace TagLib {
class IOStream;
}

// The tag fields of the MPEG file in `stream`, read with TagLib: ID3v2 first, then APE, then
// ID3v1, field by field. Reads only; the stream may be read-only.
TagReadResult ReadTagFields(TagLib::IOStream& stream);
