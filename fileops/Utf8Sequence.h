#pragma once

#include <cstddef>
#include <string_view>

// The length in bytes of the well-formed UTF-8 sequence that starts at `text[at]`, or 0 when
// the bytes there are not one (a stray continuation byte, an overlong form, a surrogate, a
// value beyond U+10FFFF or a sequence cut short).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

// Whether all of `text` is well-formed UTF-8.
bool IsUtf8(std::string_view text);
