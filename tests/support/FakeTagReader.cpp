/*
 * Looks the path up by its exact spelling and returns a copy of the stored result.
 */
#include "tests/support/FakeTagReader.h"

TagReadResult FakeTagReader::Read(const std::string& path) const {
    const auto found = m_results.find(path);
    if (found == m_results.end()) {
        return {TagReadFailure::FileGone, {}};
    }
    return found->second;
}
