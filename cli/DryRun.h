#pragma once

// Stand-ins for the disk that let a recovery command preview what it would do.

#include <memory>
#include <string>

#include "fileops/FileSystem.h"
#include "fileops/StateFolder.h"

// The platform's file system as a preview of an undo, a finish or a roll-back sees it: folders
// open as they are, but a rename is only remembered, so the same recovery that the run with
// --apply makes tells, row by row, what it would do, and nothing on disk changes.
class DryFileSystem : public FileSystem {
public:
    explicit DryFileSystem(const FileSystem& platform) : m_platform(platform) {}

    bool DirExists(const std::string& path) const override;
    PathKind KindOfPath(const std::string& path) const override;
    std::vector<std::string> FindEntries(const std::string& pattern) const override;
    std::vector<std::string> FindFolders(const std::string& folder) const override;
    std::unique_ptr<Folder> OpenFolder(const std::string& path) const override;

private:
    const FileSystem& m_platform;
};

// The journal folder as a preview sees it: it reads as it is, and a change of a journal's
// state is answered as done without being made.
class DryStateFolder : public StateFolder {
public:
    explicit DryStateFolder(StateFolder& real) : m_real(real) {}

    bool WriteNewInBlocks(const std::string&, const BlockSource&) override { return false; }
    bool Rename(const std::string&, const std::string&) override { return true; }
    bool RenameWithoutSync(const std::string&, const std::string&) override { return true; }
    bool Remove(const std::string&) override { return false; }
    std::vector<std::string> Names() const override { return m_real.Names(); }
    std::optional<std::string> Read(const std::string& name, std::size_t maxBytes) const override {
        return m_real.Read(name, maxBytes);
    }
    // A preview stands back from work that is running as the real run would, and holds nothing.
    std::unique_ptr<StateHold> Hold(const std::string& name) override {
        return m_real.IsHeld(name) ? nullptr : std::make_unique<StateHold>();
    }
    bool IsHeld(const std::string& name) const override { return m_real.IsHeld(name); }

private:
    StateFolder& m_real;
};
