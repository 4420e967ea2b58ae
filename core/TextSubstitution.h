#pragma once

#include <string>
#include <string_view>

// Replaces every occurrence of `oldText` in `s`, leftmost first and without overlap. The scan
// resumes right after each inserted text, so inserted text is never searched again and a text
// that closes up behind an empty replacement is searched only from the removal point onwards.
// An empty `oldText` leaves `s` unchanged.
void ReplaceAll(std::string& s, std::string_view oldText, std::string_view newText);
