/*
 * Carries names through char8_t strings, which std::filesystem takes as UTF-8 on each platform.
 */
#include "tests/support/Utf8Path.h"

std::filesystem::path Utf8Path(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}
