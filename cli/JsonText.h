#pragma once

#include <string>
#include <string_view>

// Names are bytes; JSON is UTF-8 text. These carry a name across without losing a byte.

bool IsValidUtf8(std::string_view bytes);

// `bytes` as a quoted JSON string; every byte that is not part of a valid UTF-8 sequence
// becomes U+FFFD, so the text is readable but, for such a name, lossy.
std::string JsonString(std::string_view bytes);

// The standard base64 alphabet, with padding.
std::string Base64(std::string_view bytes);
