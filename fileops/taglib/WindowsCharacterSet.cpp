/*
 * Names the system's ANSI code page as a character set and converts bytes in such a set to UTF-8
 * by way of UTF-16. Both directions share the "CP" form of the name.
 */
#include "fileops/taglib/CharacterSet.h"

#include <windows.h>

#include <charconv>
#include <climits>

#include "fileops/windows/WideText.h"

namespace {

constexpr std::string_view kCodePagePrefix = "CP";

// "CP1252" gives 1252. "CP1252x" gives nothing, as the digits must reach the end, and so does a
// page this system does not have.
std::optional<UINT> CodePageOf(const std::string& codeset) {
    if (codeset.compare(0, kCodePagePrefix.size(), kCodePagePrefix) != 0) {
        return std::nullopt;
    }
    UINT codePage = 0;
    const char* const end = codeset.data() + codeset.size();
    const auto [last, error] =
        std::from_chars(codeset.data() + kCodePagePrefix.size(), end, codePage);
    if (error != std::errc() || last != end || IsValidCodePage(codePage) == 0) {
        return std::nullopt;
    }
    return codePage;
}

}  // namespace

// The ANSI code page, not the console's or a thread's: it is the one Windows programs of the
// user's language wrote old tags in.
std::string LocaleCharacterSet() {
    return std::string(kCodePagePrefix) + std::to_string(GetACP());
}

std::optional<std::string> Utf8FromCharacterSet(std::string_view bytes,
                                                const std::string& codeset) {
    const std::optional<UINT> codePage = CodePageOf(codeset);
    if (!codePage || bytes.size() > INT_MAX) {
        return std::nullopt;
    }
    // MultiByteToWideChar fails on a length of zero, which would pass for ill-formed text.
    if (bytes.empty()) {
        return std::string();
    }
    const int byteCount = static_cast<int>(bytes.size());
    // This call only measures. With MB_ERR_INVALID_CHARS, bytes invalid in the code page make it
    // return 0.
    const int wideCount =
        MultiByteToWideChar(*codePage, MB_ERR_INVALID_CHARS, bytes.data(), byteCount, nullptr, 0);
    if (wideCount == 0) {
        return std::nullopt;
    }
    std::wstring wide(static_cast<std::size_t>(wideCount), L'\0');
    MultiByteToWideChar(*codePage, MB_ERR_INVALID_CHARS, bytes.data(), byteCount, wide.data(),
                        wideCount);
    return Utf8FromWide(wide);
}
