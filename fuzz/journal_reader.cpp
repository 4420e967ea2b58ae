// Reads any bytes as a journal: the reader must end and either refuse them whole or accept a
// journal that, written out again and read back, is the same journal. A random change almost
// never keeps a checksum right, so an input whose first byte is odd is sealed first: the rest
// is taken as a journal up to the checksum of its last line, and the right checksum and a line
// end are added, which lets the fuzzer reach every check behind it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/Journal.h"
#include "fileops/Fnv1a.h"

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "journal reader: %s\n", what);
    std::abort();
}

std::string Hex(std::uint64_t value) {
    std::string text(16, '0');
    for (int digit = 15; digit >= 0; --digit, value >>= 4) {
        text[static_cast<std::size_t>(digit)] = "0123456789abcdef"[value & 15];
    }
    return text;
}

bool SameFiles(const Journal& a, const Journal& b) {
    if (a.Files.size() != b.Files.size()) {
        return false;
    }
    for (std::size_t index = 0; index < a.Files.size(); ++index) {
        const JournalFile& x = a.Files[index];
        const JournalFile& y = b.Files[index];
        if (x.OldName != y.OldName || x.NewName != y.NewName ||
            x.TemporaryName != y.TemporaryName || !(x.Identity == y.Identity)) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if ((data[0] & 1) != 0) {
        bytes += Hex(Fnv1aWordsOf(bytes)) + "\n";
    }
    const JournalReading reading = ParseJournal(bytes);
    if ((reading.Defect == JournalDefect::None) == reading.Sections.empty()) {
        Fail("a journal accepted without a section, or refused with some");
    }
    if (reading.Defect != JournalDefect::None) {
        return 0;
    }
    std::string written;
    WriteJournal(reading.Sections.front().BatchId, SectionsOf(reading.Sections),
                 [&written](std::string_view block) {
                     written += block;
                     return true;
                 });
    const JournalReading again = ParseJournal(written);
    if (again.Defect != JournalDefect::None) {
        Fail("a journal accepted, written out again, is refused");
    }
    if (again.Sections.size() != reading.Sections.size()) {
        Fail("a journal written out again has another number of sections");
    }
    for (std::size_t index = 0; index < reading.Sections.size(); ++index) {
        const Journal& first = reading.Sections[index];
        const Journal& second = again.Sections[index];
        if (first.BatchId != second.BatchId || first.Folder != second.Folder ||
            first.State != second.State || first.StartedNanoseconds != second.StartedNanoseconds ||
            !SameFiles(first, second) || first.Steps != second.Steps) {
            Fail("a journal written out again reads as another journal");
        }
    }
    return 0;
}
