#include "tests/journal/KillSwitch.h"

#include <signal.h>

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
