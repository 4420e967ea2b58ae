/*
 * Each direction calls the system converter twice: once without a buffer to learn the length, then
 * into a string of exactly that size. Inward, malformed bytes end the conversion; outward, they
 * are replaced.
 */
#include "fileops/windows/WideText.h"

#include <windows.h>

#include <climits>

std::optional<std::wstring> WideFromUtf8(std::string_view text) {
    // The converter fails on a length of 0, which would make empty text look like bad input.
    if (text.empty()) {
        return std::wstring();
    }
    // The converter takes an int, and a larger size would not survive the cast below.
    if (text.size() > INT_MAX) {
        return std::nullopt;
    }
    const int byteCount = static_cast<int>(text.size());
    const int wideCount =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), byteCount, nullptr, 0);
    if (wideCount == 0) {
        return std::nullopt;
    }
    std::wstring wide(static_cast<std::size_t>(wideCount), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), byteCount, wide.data(),
                        wideCount);
    return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
    if (text.empty() || text.size() > INT_MAX) {
        return {};
    }
    const int wideCount = static_cast<int>(text.size());
    const int byteCount =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), wideCount, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(byteCount), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), wideCount, bytes.data(), byteCount, nullptr,
                        nullptr);
    return bytes;
}

std::optional<std::wstring> SystemPath(std::string_view path) {
    if (path.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    return WideFromUtf8(path);
}
