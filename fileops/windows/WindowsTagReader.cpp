#include "fileops/NoTagReader.h"
#include "fileops/TagReader.h"

// The Windows build has no TagLib.
const TagReader& PlatformTagReader() {
    return UnreadableTagReader();
}
