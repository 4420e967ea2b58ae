// Compares the program's BuildNewName with the reference on every input; a difference is a
// crash, so libFuzzer keeps the input.

#include <cstdio>
#include <cstdlib>

#include "core/NewNameBuilder.h"
#include "fuzz/FuzzInput.h"
#include "tests/exactness/NamingComparison.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto mismatch = BuildNewNameMismatch(DecodeNamingCase(data, size), BuildNewName)) {
        std::fprintf(stderr, "BuildNewName differs from the reference:\n%s", mismatch->c_str());
        std::abort();
    }
    return 0;
}
