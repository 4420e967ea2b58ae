#include "cli/BatchFolders.h"

#include <cstddef>
#include <utility>

#include "cli/BatchFileSystem.h"
#include "core/FolderWorkers.h"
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
                               const std::vector<std::string>& namedFolders, bool recursive,
                               unsigned jobs) {
    std::vector<Batch> batches;
    for (const std::string& named : namedFolders) {
        if (!recursive) {
            batches.push_back({named, {}});
            continue;
        }
        // The tree is listed a level at a time, the folders of each level side by side, and
        // then read depth first; without recursion, so a deep tree cannot exhaust the stack.
        struct Walked {
            Batch Of;
            bool Holds = false;
            std::size_t FirstSub = 0;  // its subfolders' places in `tree`, in WalkedInto order
        };
        std::vector<Walked> tree{{{named, {}}}};
        for (std::size_t level = 0; level < tree.size();) {
            const std::size_t levelEnd = tree.size();
            ForEachFolder(
                levelEnd - level, jobs, [] { return false; },
                [&](std::size_t index) {
                    Walked& folder = tree[level + index];
                    folder.Of.WalkedInto = SubfolderNames(folder.Of.Folder);
                    folder.Holds = HoldsMp3Files(fileSystem, folder.Of);
                },
                [] {});
            for (std::size_t index = level; index < levelEnd; ++index) {
                tree[index].FirstSub = tree.size();
                const std::string prefix = AddBackslash(tree[index].Of.Folder);
                for (const std::string& sub : tree[index].Of.WalkedInto) {
                    tree.push_back({{prefix + sub, {}}});
                }
            }
            level = levelEnd;
        }
        std::vector<std::size_t> pending{0};
        while (!pending.empty()) {
            Walked& folder = tree[pending.back()];
            pending.pop_back();
            for (std::size_t sub = folder.Of.WalkedInto.size(); sub-- > 0;) {
                pending.push_back(folder.FirstSub + sub);
            }
            if (folder.Of.Folder == named || folder.Holds) {
                batches.push_back(std::move(folder.Of));
            }
        }
    }
    return batches;
}
