#include "fileops/taglib/TagLibModule.h"

#include "fileops/NoTagReader.h"
#include "fileops/TagReader.h"

// The module is opened on the first call and stays open. A program installed without it reads
// every file's tags as unreadable, as a build without TagLib does.
const TagReader& PlatformTagReader() {
    static const TagReader* const reader = [] {
        const TagLibModuleEntry entry = OpenTagLibModule();
        return entry == nullptr ? &UnreadableTagReader() : entry();
    }();
    return *reader;
}
