#include "core/BatchFolders.h"

#include <utility>

#include "core/BatchFileSystem.h"
#include "fileops/PathText.h"
#include "fileops/Subfolders.h"

namespace {

enum class Mp3Files { Some, None, Unreadable };

// Whether Load files would list a row in the batch's folder. An empty answer is asked again
// for the reason, so that a folder which cannot be read is told from an empty one.
Mp3Files Mp3FilesOf(const FileSystem& fileSystem, const Batch& batch) {
    const BatchFileSystem seen(fileSystem, batch);
    const std::string pattern = AddBackslash(batch.Folder) + "*.mp3";
    if (!seen.FindEntries(pattern).empty()) {
        return Mp3Files::Some;
    }
    return seen.ListEntries(pattern).Failure ? Mp3Files::Unreadable : Mp3Files::None;
}

}  // namespace

FolderWalk WalkFolders(const FileSystem& fileSystem, const std::string& folder,
                       const ProgressCallback& progress) {
    FolderWalk walk;
    // Depth first without recursion, so a deep tree cannot exhaust the stack.
    std::vector<std::string> pending{folder};
    std::size_t looked = 0;
    while (!pending.empty()) {
        if (progress && !progress(looked, 0)) {
            walk.Stopped = true;
            return walk;
        }
        ++looked;
        Batch batch{std::move(pending.back()), {}};
        pending.pop_back();
        batch.WalkedInto = SubfolderNames(batch.Folder);
        const std::string prefix = AddBackslash(batch.Folder);
        for (auto sub = batch.WalkedInto.rbegin(); sub != batch.WalkedInto.rend(); ++sub) {
            pending.push_back(prefix + *sub);
        }
        if (batch.Folder == folder) {
            walk.Batches.push_back(std::move(batch));
            continue;
        }
        switch (Mp3FilesOf(fileSystem, batch)) {
            case Mp3Files::Some:
                walk.Batches.push_back(std::move(batch));
                break;
            case Mp3Files::Unreadable:
                walk.Unreadable.push_back(std::move(batch.Folder));
                break;
            case Mp3Files::None:
                break;
        }
    }
    return walk;
}

std::vector<Batch> ListBatches(const FileSystem& fileSystem,
                               const std::vector<std::string>& namedFolders, bool recursive) {
    std::vector<Batch> batches;
    for (const std::string& named : namedFolders) {
        if (!recursive) {
            batches.push_back({named, {}});
            continue;
        }
        FolderWalk walk = WalkFolders(fileSystem, named);
        for (Batch& batch : walk.Batches) {
            batches.push_back(std::move(batch));
        }
    }
    return batches;
}
