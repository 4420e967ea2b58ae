#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A name of a StateFolder held by this process, let go when the object goes. This base class holds
// nothing: it is what a folder on a drive that keeps no locks gives.
class StateHold {
public:
    virtual ~StateHold() = default;
};

// Takes the next block of a file being written; false when it cannot be stored, which ends the
// writing.
using BlockSink = std::function<bool(std::string_view block)>;
// Hands the whole content of a file to the sink, block after block, and answers whether every
// block was taken: a large file is never held in memory whole.
using BlockSource = std::function<bool(const BlockSink& sink)>;

// The folder of the few files the program keeps from one run to the next (its journals). Names
// are plain ones the program chooses; nothing in it is ever replaced. Its calls may come from two
// threads at once: a journal store removes old journals alongside the batch it recorded.
class StateFolder {
public:
    virtual ~StateFolder() = default;

    // Stores what `source` gives under the new name `name` so that, even after a crash or a
    // power cut, the name holds either all of it or does not exist. False when it cannot be done
    // (read-only drive, disk full, name taken, or the source stopped).
    virtual bool WriteNewInBlocks(const std::string& name, const BlockSource& source) = 0;

    // Gives the file `from` the name `to`, never replacing a file, durably before it answers.
    virtual bool Rename(const std::string& from, const std::string& to) = 0;

    // The same without waiting for the disk: after a power cut the file may have either name.
    // For a change nothing depends on, such as marking a journal finished.
    virtual bool RenameWithoutSync(const std::string& from, const std::string& to) = 0;

    virtual bool Remove(const std::string& name) = 0;

    // Waits until the folder's names as they are now are on the disk. A journal found after a
    // crash may be only in memory still, its writer having died before it synced it; nothing
    // may move on the strength of it until it is not. A folder whose every change that matters
    // waits for the disk by itself asks nothing.
    virtual void SyncNames() {}

    // The names of the finished files, unsorted; the partial files of a write that was cut off,
    // and the file that keeps the holds (see Hold), are not listed.
    virtual std::vector<std::string> Names() const = 0;

    // The content of `name`, or nothing when it is missing, cannot be read or is longer than
    // `maxBytes`.
    virtual std::optional<std::string> Read(const std::string& name,
                                            std::size_t maxBytes) const = 0;

    // Holds `name` (any plain name; no file of that name is made) until the answer is destroyed
    // or the process ends, however it ends: the kernel lets go of a dead process's holds, which
    // is how work cut off is told from work still running. Nothing when it is held already, by
    // this process or another. On a drive that keeps no locks (some network and FUSE drives)
    // the answer holds nothing and IsHeld never sees it: were a name that cannot be held taken
    // as held, a batch cut off there could never be finished or rolled back, while taking it as
    // free only brings back the time before holds, when no rename ever replaces a file either.
    virtual std::unique_ptr<StateHold> Hold(const std::string& name) = 0;

    // Whether `name` is held now, by this process or another; false on a drive that keeps no
    // locks.
    virtual bool IsHeld(const std::string& name) const = 0;
};

// The journal folder: "mp3vantrel" under $XDG_STATE_HOME, else under ~/.local/state; under
// %LOCALAPPDATA% on Windows. Empty when neither is known.
std::string JournalFolderPath();

// The folder at `path`, made (with its parents) when missing; nullptr when it cannot be made or
// opened.
std::unique_ptr<StateFolder> OpenStateFolder(const std::string& path);
