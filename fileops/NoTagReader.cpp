#include "fileops/TagReader.h"

namespace {

// For a build without TagLib: every file's tags are unreadable, so a fill from tags changes
// no cell and says why.
class NoTagReader : public TagReader {
public:
    TagReadResult Read(const std::string&) const override {
        return {TagReadFailure::Unreadable, {}};
    }
};

}  // namespace

const TagReader& PlatformTagReader() {
    static const NoTagReader reader;
    return reader;
}
