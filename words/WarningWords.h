#pragma once

// The warnings about a template that both front ends give before a batch.

#include <string>

#include "core/TemplateWarnings.h"

// "%Artist% is not a placeholder; did you mean %artist%?"
std::string UnknownPlaceholderWords(const UnknownPlaceholder& unknown);
