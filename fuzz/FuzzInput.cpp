/*
 * Turns a fuzzer's raw bytes into the texts of a naming or replacement case: both decoders cut
 * them with one splitter, which accepts input of any length, none included.
 */
#include "fuzz/FuzzInput.h"

#include <array>
#include <string>
#include <string_view>

namespace {

template <std::size_t Count>
std::array<std::string, Count> SplitAtZeroBytes(std::string_view bytes) {
    std::array<std::string, Count> texts;
    for (std::size_t i = 0; i < Count && !bytes.empty(); ++i) {
        // The last text looks for no separator, so it keeps later zero bytes: with Count 3, the
        // bytes a 0 b 0 c 0 d give a, then b, then c 0 d.
        const std::size_t end = i + 1 < Count ? bytes.find('\0') : std::string_view::npos;
        texts[i] = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    }
    return texts;
}

std::string_view BytesOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace

NamingCase DecodeNamingCase(const std::uint8_t* data, std::size_t size) {
    NamingCase namingCase;
    SetRuleFlags(namingCase.Options, size > 0 ? data[0] : 0);
    // With no input, size - 1 would wrap round to a huge length.
    auto texts = SplitAtZeroBytes<6>(size > 0 ? BytesOf(data + 1, size - 1) : std::string_view());
    namingCase.Options.Template = std::move(texts[0]);
    namingCase.Fields = {std::move(texts[1]), std::move(texts[2]), std::move(texts[3]),
                         std::move(texts[4])};
    namingCase.Options.GroupId = std::move(texts[5]);
    return namingCase;
}

ReplaceCase DecodeReplaceCase(const std::uint8_t* data, std::size_t size) {
    auto texts = SplitAtZeroBytes<3>(BytesOf(data, size));
    return {std::move(texts[0]), std::move(texts[1]), std::move(texts[2])};
}
