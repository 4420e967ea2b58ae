#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/NewNameBuilder.h"
#include "tests/exactness/NamingCase.h"

using NameBuilder =
    std::function<std::optional<std::string>(const RowFields&, const NamingOptions&)>;
using TextReplacer = std::function<void(std::string&, std::string_view, std::string_view)>;

// Nothing when `underTest` gives the same bytes as the reference; otherwise the case and both
// results, readable.
std::optional<std::string> BuildNewNameMismatch(const NamingCase& namingCase,
                                                const NameBuilder& underTest);
std::optional<std::string> ReplaceAllMismatch(const ReplaceCase& replaceCase,
                                              const TextReplacer& underTest);
