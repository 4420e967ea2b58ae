/*
 * Names the locale's character set and converts text from it with iconv, in one call over a buffer
 * sized for the worst case.
 */
#include "fileops/taglib/CharacterSet.h"

#include <iconv.h>
#include <langinfo.h>

std::string LocaleCharacterSet() {
    return nl_langinfo(CODESET);
}

std::optional<std::string> Utf8FromCharacterSet(std::string_view bytes,
                                                const std::string& codeset) {
    const iconv_t conversion = iconv_open("UTF-8", codeset.c_str());
    if (conversion == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    // A byte becomes at most four bytes of UTF-8.
    std::string text(bytes.size() * 4, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* out = text.data();
    std::size_t outLeft = text.size();
    const std::size_t result = iconv(conversion, &in, &inLeft, &out, &outLeft);
    iconv_close(conversion);
    // A character cut off at the end also fails here, so no partial text is returned.
    if (result == static_cast<std::size_t>(-1) || inLeft != 0) {
        return std::nullopt;
    }
    // Three bytes that became six leave outLeft at 6 of 12, and the text keeps 6.
    text.resize(text.size() - outLeft);
    return text;
}
