#include "tests/journal/KillSwitch.h"

#include <signal.h>

#include <cerrno>

#include "fileops/posix/PosixFolder.h"

namespace {

class KillingFolder : public Folder {
public:
    KillingFolder(std::unique_ptr<Folder> real, KillSwitch& killSwitch)
        : m_real(std::move(real)), m_switch(killSwitch) {}
    RenameResult RenameEntry(const std::string& oldName, const std::string& newName) override {
        m_switch.Tick();
        return m_real->RenameEntry(oldName, newName);
    }
    bool IsTakenByOther(const std::string& name, const std::string& ownName) override {
        m_switch.Tick();
        return m_real->IsTakenByOther(name, ownName);
    }
    std::optional<FileIdentity> Identify(const std::string& name) override {
        m_switch.Tick();
        return m_real->Identify(name);
    }
    std::vector<std::optional<FileIdentity>> RecordIdentities(
        const std::vector<std::string_view>& names) override {
        m_switch.Tick();
        return m_real->RecordIdentities(names);
    }
    IdentityRule Rule() const override { return m_real->Rule(); }

private:
    std::unique_ptr<Folder> m_real;
    KillSwitch& m_switch;
};

// The system's calls with the switch before each, and the no-replace flag (and hard links) refused
// as a drive without them refuses them.
PosixSystemCalls FallbackCalls(KillSwitch& killSwitch, MoveWay way) {
    const PosixSystemCalls& real = RealSystemCalls();
    PosixSystemCalls calls = real;
    calls.RenameAt2 = [](int, const char*, int, const char*, unsigned int) {
        errno = EINVAL;
        return -1;
    };
    calls.RenameAt = [&killSwitch, &real](int oldDir, const char* oldPath, int newDir,
                                          const char* newPath) {
        killSwitch.Tick();
        return real.RenameAt(oldDir, oldPath, newDir, newPath);
    };
    calls.LinkAt = [&killSwitch, &real, way](int oldDir, const char* oldPath, int newDir,
                                             const char* newPath, int flags) {
        killSwitch.Tick();
        if (way == MoveWay::ReservationThenRename) {
            errno = EPERM;
            return -1;
        }
        return real.LinkAt(oldDir, oldPath, newDir, newPath, flags);
    };
    calls.UnlinkAt = [&killSwitch, &real](int dir, const char* path, int flags) {
        killSwitch.Tick();
        return real.UnlinkAt(dir, path, flags);
    };
    calls.OpenAt = [&killSwitch, &real](int dir, const char* path, int flags, mode_t mode) {
        killSwitch.Tick();
        return real.OpenAt(dir, path, flags, mode);
    };
    calls.StatAt = [&killSwitch, &real](int dir, const char* path, struct stat* info, int flags) {
        killSwitch.Tick();
        return real.StatAt(dir, path, info, flags);
    };
    return calls;
}

}  // namespace

void KillSwitch::Tick() {
    if (++m_callsMade == m_killAt) {
        raise(SIGKILL);
    }
}

bool KillingFileSystem::DirExists(const std::string& path) const {
    return PlatformFileSystem().DirExists(path);
}

PathKind KillingFileSystem::KindOfPath(const std::string& path) const {
    return PlatformFileSystem().KindOfPath(path);
}

std::vector<std::string> KillingFileSystem::FindFolders(const std::string& folder) const {
    return PlatformFileSystem().FindFolders(folder);
}

std::vector<std::string> KillingFileSystem::FindEntries(const std::string& pattern) const {
    return PlatformFileSystem().FindEntries(pattern);
}

std::unique_ptr<Folder> KillingFileSystem::OpenFolder(const std::string& path) const {
    if (m_way != MoveWay::NoReplaceRename) {
        return OpenPosixFolder(path, FallbackCalls(m_switch, m_way));
    }
    std::unique_ptr<Folder> real = PlatformFileSystem().OpenFolder(path);
    if (!real) {
        return nullptr;
    }
    return std::make_unique<KillingFolder>(std::move(real), m_switch);
}

bool KillingStateFolder::WriteNew(const std::string& name, const std::string& bytes) {
    m_switch.Tick();
    return m_real->WriteNew(name, bytes);
}

bool KillingStateFolder::Rename(const std::string& from, const std::string& to) {
    m_switch.Tick();
    return m_real->Rename(from, to);
}

bool KillingStateFolder::Remove(const std::string& name) {
    m_switch.Tick();
    return m_real->Remove(name);
}
