// Compares the program's ReplaceAll with the reference on every input; a difference is a crash,
// so libFuzzer keeps the input.

#include <cstdio>
#include <cstdlib>

#include "core/TextSubstitution.h"
#include "fuzz/FuzzInput.h"
#include "tests/exactness/NamingComparison.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto mismatch = ReplaceAllMismatch(DecodeReplaceCase(data, size), ReplaceAll)) {
        std::fprintf(stderr, "ReplaceAll differs from the reference:\n%s", mismatch->c_str());
        std::abort();
    }
    return 0;
}
