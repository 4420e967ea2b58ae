#pragma once

#include <string>
#include <string_view>

// `value` (UTF-8) written in plain ASCII letters as far as a reading is certain: accented and
// joined Latin letters lose their marks or come apart (é to e, ß to ss, Æ to AE), kana, Greek,
// Cyrillic and the other alphabets are spelt in Latin, and typographic punctuation becomes its
// plain twin. Chinese characters have no one reading (a kanji is read otherwise in Japanese than
// in Mandarin), so they stay as they are, and so does anything else with no Latin form: a drive
// that takes only ASCII then refuses the name, with its reason, rather than getting a wrong one.
// A value that is not well-formed UTF-8 comes back as it is.
std::string PlainAsciiLetters(std::string_view value);
