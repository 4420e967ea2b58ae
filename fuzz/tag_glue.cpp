// Reads any bytes as an MP3 file, and as the start of one, through the program's TagLib glue and
// turns the fields into cells: it must not crash, leak or hang, and every cell must be at most 100
// bytes with no control character. TagLib itself is the system's, not instrumented; the glue and
// the cell rules are.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include <tbytevector.h>
#include <tbytevectorstream.h>

#include "core/TagCells.h"
#include "fileops/taglib/TagLibGlue.h"
#include "fileops/taglib/TolerantId3v2.h"

namespace {

void Check(const std::optional<std::string>& cell) {
    if (!cell) {
        return;
    }
    if (cell->size() > kTagCellLimit) {
        std::fprintf(stderr, "tag glue: a cell of %zu bytes\n", cell->size());
        std::abort();
    }
    for (const char c : *cell) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            std::fprintf(stderr, "tag glue: a control character in a cell\n");
            std::abort();
        }
    }
}

void CheckCells(const TagFields& fields) {
    const TagCells cells = CellsOfTag(fields);
    for (const std::optional<std::string>& cell : cells.Texts) {
        Check(cell);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TagLib::ByteVectorStream stream(
        TagLib::ByteVector(reinterpret_cast<const char*>(data), static_cast<unsigned int>(size)));
    const TagReadResult result = ReadTagFields(stream);
    CheckCells(result.Fields);
    // The quick way the reader takes first, on the same bytes as a file's start.
    if (const std::optional<TagFields> fields =
            FieldsOfCompleteId3v2(std::string_view(reinterpret_cast<const char*>(data), size))) {
        CheckCells(*fields);
    }
    // The tolerant reader alone, which reads whatever TagLib leaves.
    if (const std::optional<TagFields> fields =
            TolerantId3v2Fields(std::string_view(reinterpret_cast<const char*>(data), size))) {
        CheckCells(*fields);
    }
    return 0;
}
