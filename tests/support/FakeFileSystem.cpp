/*
 * Passes file system calls on to the platform's, with hooks a test can set to watch or upset them.
 * Queries by path go straight through; OpenFolder wraps the folder it gets in a FakeFolder, which
 * consults the hooks of its FakeFileSystem before, or instead of, the real call. The hooks are
 * looked up at the time of the call, so setting one also affects folders already open.
 */
#include "tests/support/FakeFileSystem.h"

namespace {

// Owns the real folder but refers to the FakeFileSystem that opened it, which must therefore
// outlive it.
class FakeFolder : public Folder {
public:
    FakeFolder(std::unique_ptr<Folder> real, const FakeFileSystem& owner)
        : m_real(std::move(real)), m_owner(owner) {}

    // The rename is noted, as "a > b", before BeforeRename is asked, so Renames also lists those
    // the hook turns down. A failure from the hook is returned at once and the real folder is left
    // untouched; an empty answer lets the rename go ahead.
    RenameResult RenameEntry(const std::string& oldName, const std::string& newName) override {
        BeforeCall();
        m_owner.Renames.push_back(oldName + " > " + newName);
        if (m_owner.BeforeRename) {
            if (const std::optional<RenameFailure> failure =
                    m_owner.BeforeRename(oldName, newName)) {
                return {.Failure = failure, .OtherName = {}};
            }
        }
        return m_real->RenameEntry(oldName, newName);
    }

    bool IsTakenByOther(const std::string& name, const std::string& ownName) override {
        BeforeCall();
        return m_real->IsTakenByOther(name, ownName);
    }

    std::optional<FileIdentity> Identify(const std::string& name) override {
        BeforeCall();
        return m_real->Identify(name);
    }

    std::vector<std::optional<FileIdentity>> RecordIdentities(
        const std::vector<std::string_view>& names) override {
        BeforeCall();
        return m_real->RecordIdentities(names);
    }

    bool RemoveLeftReservation(const std::string& name, bool evenCutShort) override {
        BeforeCall();
        return m_real->RemoveLeftReservation(name, evenCutShort);
    }

    std::optional<std::vector<bool>> ListingHoldsEach(
        const std::vector<std::string>& names) override {
        BeforeCall();
        return m_real->ListingHoldsEach(names);
    }

    bool RemoveSecondLink(const std::string& name, const std::string& keptName) override {
        BeforeCall();
        return m_real->RemoveSecondLink(name, keptName);
    }

    IdentityRule Rule() const override { return m_real->Rule(); }
    DriveRules Drive() const override { return m_real->Drive(); }
    std::optional<RenameFailure> WhyNoRenames() const override { return m_real->WhyNoRenames(); }

    // StampOf gets the real folder, so it can ask for the true stamp and answer with another.
    // BeforeEachCall does not run here.
    std::optional<FolderStamp> Stamp() const override {
        return m_owner.StampOf ? m_owner.StampOf(*m_real) : m_real->Stamp();
    }

private:
    void BeforeCall() const {
        if (m_owner.BeforeEachCall) {
            m_owner.BeforeEachCall();
        }
    }

    std::unique_ptr<Folder> m_real;
    const FakeFileSystem& m_owner;
};

}  // namespace

bool FakeFileSystem::DirExists(const std::string& path) const {
    return PlatformFileSystem().DirExists(path);
}

PathKind FakeFileSystem::KindOfPath(const std::string& path) const {
    return PlatformFileSystem().KindOfPath(path);
}

std::vector<std::string> FakeFileSystem::FindEntries(const std::string& pattern) const {
    return PlatformFileSystem().FindEntries(pattern);
}

EntryListing FakeFileSystem::ListEntries(const std::string& pattern) const {
    return PlatformFileSystem().ListEntries(pattern);
}

std::vector<std::string> FakeFileSystem::FindFolders(const std::string& folder) const {
    return PlatformFileSystem().FindFolders(folder);
}

FolderEntries FakeFileSystem::ListFolder(const std::string& folder) const {
    return PlatformFileSystem().ListFolder(folder);
}

// Open, when set, takes the place of the platform's own opening. A null from either is passed on
// unwrapped, so a FakeFolder can count on m_real.
std::unique_ptr<Folder> FakeFileSystem::OpenFolder(const std::string& path) const {
    std::unique_ptr<Folder> real = Open ? Open(path) : PlatformFileSystem().OpenFolder(path);
    if (!real) {
        return nullptr;
    }
    return std::make_unique<FakeFolder>(std::move(real), *this);
}
