/*
 * Answers each tag read with Unreadable and empty fields through one shared reader, opening no
 * file.
 */
#include "fileops/NoTagReader.h"

namespace {

class NoTagReader : public TagReader {
public:
    TagReadResult Read(const std::string&) const override {
        return {TagReadFailure::Unreadable, {}};
    }
};

}  // namespace

const TagReader& UnreadableTagReader() {
    static const NoTagReader reader;
    return reader;
}
