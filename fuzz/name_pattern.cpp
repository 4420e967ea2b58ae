// Runs the name-pattern matcher on any pattern and name: it must end, and a match it gives
// must be made of pieces of the name, the placeholders other than "%remix%" never empty. The
// first byte's bit 0 ticks "underscores are spaces"; then the pattern, a zero byte, the name.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/NamePattern.h"

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "name pattern: %s\n", what);
    std::abort();
}

void CheckPiece(const std::optional<std::string>& piece, std::string_view name, bool mayBeEmpty) {
    if (!piece) {
        return;
    }
    if (piece->empty() && !mayBeEmpty) {
        Fail("a placeholder other than %remix% matched nothing");
    }
    if (name.find(*piece) == std::string_view::npos) {
        Fail("a matched text is not part of the name");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool underscoresAreSpaces = (data[0] & 1) != 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t split = std::min(rest.find('\0'), rest.size());
    const std::string_view pattern = rest.substr(0, split);
    const std::string_view name = split < rest.size() ? rest.substr(split + 1) : std::string_view();

    const NamePattern matcher(pattern, NamingOptions{}, underscoresAreSpaces);
    const std::optional<NameCells> cells = matcher.Match(name);
    if (!cells) {
        return 0;
    }
    std::string spaced(name);
    if (underscoresAreSpaces) {
        for (char& c : spaced) {
            c = c == '_' ? ' ' : c;
        }
    }
    CheckPiece(cells->At(FileTable::Track), spaced, false);
    CheckPiece(cells->At(FileTable::Artist), spaced, false);
    CheckPiece(cells->At(FileTable::Title), spaced, false);
    CheckPiece(cells->At(FileTable::Remix), spaced, true);
    return 0;
}
