#pragma once

#include <string>

#include "core/TemplateWarnings.h"

// The warnings about a template that both front ends give before a batch.

// "%Artist% is not a placeholder; did you mean %artist%?"
std::string UnknownPlaceholderWords(const UnknownPlaceholder& unknown);
