#pragma once

#include <string>
#include <string_view>

// The letter case of one value, as the case commands change it.
enum class CaseCommand { Title, Upper, Lower };

// `value` (UTF-8) in the case `command` asks for, by Unicode's rules: "straße" becomes
// "STRASSE", "ÉTÉ" becomes "été".
//
// Title Case raises the first letter of each word, words being told apart as Unicode's word
// boundaries tell them, so that "don't" is one word and "AC/DC" two. In a value that holds
// small letters the rest of each word stays as written, which keeps "AC/DC", "DJ", "McCartney"
// and a word in capitals among other words. A value with no small letter and a word of four
// letters or more is an old ripper's all-capitals text and says nothing about case: it is
// lowered first, except that a Roman numeral from I to XXXIX after another word stays in
// capitals ("ROCKY II" becomes "Rocky II"). Short words alone in capitals are most often a
// name written so ("AC/DC", "DJ", "TLC") and stay. No word is kept small ("Of", "The"): which
// ones would depend on the language.
//
// A value that is not well-formed UTF-8 comes back as it is, byte for byte.
std::string ChangeCase(std::string_view value, CaseCommand command);
