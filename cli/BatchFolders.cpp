/*
 * Turns the named folders into batches, walking the tree below each with a stack of pending paths
 * when the run is recursive. A folder's subfolders are recorded before it is searched for .mp3
 * entries, because the search leaves out exactly those names: a subfolder called "live.mp3" does
 * not make its parent a batch.
 */
#include "cli/BatchFolders.h"

#include <utility>

#include "cli/BatchFileSystem.h"
#include "fileops/PathText.h"
#include "fileops/Subfolders.h"

namespace {

// Whether Load files would list a row in the batch's folder.
bool HoldsMp3Files(const FileSystem& fileSystem, const Batch& batch) {
    const BatchFileSystem seen(fileSystem, batch);
    return !seen.FindEntries(AddBackslash(batch.Folder) + "*.mp3").empty();
}

}  // namespace

std::vector<Batch> ListBatches(const FileSystem& fileSystem,
                               const std::vector<std::string>& namedFolders, bool recursive) {
    std::vector<Batch> batches;
    for (const std::string& named : namedFolders) {
        if (!recursive) {
            batches.push_back({named, {}});
            continue;
        }
        // Depth first without recursion, so a deep tree cannot exhaust the stack.
        std::vector<std::string> pending{named};
        while (!pending.empty()) {
            Batch batch{std::move(pending.back()), {}};
            pending.pop_back();
            batch.WalkedInto = SubfolderNames(batch.Folder);
            const std::string prefix = AddBackslash(batch.Folder);
            // Pushed last to first, so the first is popped next: of a and b, a and all below it
            // come before b.
            for (auto sub = batch.WalkedInto.rbegin(); sub != batch.WalkedInto.rend(); ++sub) {
                pending.push_back(prefix + *sub);
            }
            if (batch.Folder == named || HoldsMp3Files(fileSystem, batch)) {
                batches.push_back(std::move(batch));
            }
        }
    }
    return batches;
}
