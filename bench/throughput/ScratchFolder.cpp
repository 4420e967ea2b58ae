/*
 * Makes a uniquely named folder on construction and deletes it on destruction, preferring shared
 * memory over the temporary folder.
 */
#include "bench/throughput/ScratchFolder.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace {

std::string ScratchRoot() {
    if (access("/dev/shm", W_OK) == 0 && std::filesystem::is_directory("/dev/shm")) {
        return "/dev/shm";
    }
    std::error_code error;
    return std::filesystem::temp_directory_path(error).string();
}

}  // namespace

ScratchFolder::ScratchFolder() {
    std::string pattern = ScratchRoot() + "/vantrel-bench-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) != nullptr) {
        m_path = buffer.data();
    }
}

ScratchFolder::~ScratchFolder() {
    if (!m_path.empty()) {
        // With an error code passed, a failed removal does not throw out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
}
