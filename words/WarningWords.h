#pragma once

// The warnings about a template that both front ends give before a batch.

#include <cstddef>
#include <string>

#include "core/TemplateWarnings.h"

// "%Artist% is not a placeholder; did you mean %artist%?"
std::string UnknownPlaceholderWords(const UnknownPlaceholder& unknown);

// "a { or } without its partner is kept as text"
std::string BraceWarningWords(BraceWarning warning);

// "3 new names start with a dot (hidden)": how many new names of a batch look wrong, and how;
// empty for NameWarning::None.
std::string NameWarningCountWords(NameWarning warning, std::size_t count);
