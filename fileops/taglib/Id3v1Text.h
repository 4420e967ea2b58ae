#pragma once

#include <string>
#include <string_view>

// The UTF-8 text of an ID3v1 field: `bytes` up to the first zero byte, read in the character
// set `codeset` names (LocaleCharacterSet(), the user's) unless that is UTF-8 or
// plain ASCII, which say nothing about old tags: then, and when the bytes are not valid in
// `codeset`, as Latin-1, the encoding ID3v1 was written in. Spaces around it are dropped.
std::string Id3v1TextAsUtf8(std::string_view bytes, const std::string& codeset);

// Makes TagLib read every ID3v1 field with Id3v1TextAsUtf8 and the locale's character set.
// Call once, after the program has set its locale and before any tag is read.
void ReadId3v1InTheLocalesCharacterSet();
