#pragma once

#include <cstddef>
#include <cstdint>

#include "tests/exactness/NamingCase.h"

// How a fuzz input becomes a case. A naming case is one byte of rule flags (bit 0 is c0) and
// then the template, Track, Artist, Title, Remix and group tag, separated by zero bytes; a
// replacement is the text, the old text and the new text, separated the same way. Missing texts
// are empty and the last text takes the rest, zero bytes included.
NamingCase DecodeNamingCase(const std::uint8_t* data, std::size_t size);
ReplaceCase DecodeReplaceCase(const std::uint8_t* data, std::size_t size);
