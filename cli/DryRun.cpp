/*
 * Lets a recovery play through its renames in memory. DryFileSystem passes its queries to the
 * platform and wraps each folder it opens in a DryFolder, which looks a name up in its own record
 * of moves before it asks the real folder. That record belongs to one opened DryFolder, so opening
 * the same path again starts from what is on disk.
 */
#include "cli/DryRun.h"

#include <map>
#include <optional>
#include <vector>

namespace {

// A folder whose renames are kept in memory: a name moved away reads as missing and the name
// it went to reads as the file, so later moves of the same recovery see what earlier ones did.
class DryFolder : public Folder {
public:
    explicit DryFolder(std::unique_ptr<Folder> real) : m_real(std::move(real)) {}

    RenameResult RenameEntry(const std::string& oldName, const std::string& newName) override {
        const std::optional<FileIdentity> moving = Identify(oldName);
        if (!moving) {
            return {RenameFailure::SourceMissing, {}};
        }
        if (Identify(newName)) {
            return {RenameFailure::TargetExists, {}};
        }
        // After a move from a to b, b holds the file's identity and a holds an empty value. A
        // later move to a is then let through, and a later move from a answers SourceMissing.
        m_moved[newName] = moving;
        m_moved[oldName] = std::nullopt;
        return {};
    }

    bool IsTakenByOther(const std::string& name, const std::string& ownName) override {
        // A file's own name does not count as taken, so keeping a name is no clash.
        return name != ownName && Identify(name).has_value();
    }

    std::optional<FileIdentity> Identify(const std::string& name) override {
        // An entry with an empty value is still an answer: the name was moved away. It must not
        // fall through to the real folder, where the file still has that name.
        const auto moved = m_moved.find(name);
        return moved != m_moved.end() ? moved->second : m_real->Identify(name);
    }

    std::vector<std::optional<FileIdentity>> RecordIdentities(
        const std::vector<std::string_view>& names) override {
        return m_real->RecordIdentities(names);
    }

    IdentityRule Rule() const override { return m_real->Rule(); }
    DriveRules Drive() const override { return m_real->Drive(); }
    std::optional<RenameFailure> WhyNoRenames() const override { return m_real->WhyNoRenames(); }

private:
    std::unique_ptr<Folder> m_real;
    std::map<std::string, std::optional<FileIdentity>> m_moved;
};

}  // namespace

bool DryFileSystem::DirExists(const std::string& path) const {
    return m_platform.DirExists(path);
}

PathKind DryFileSystem::KindOfPath(const std::string& path) const {
    return m_platform.KindOfPath(path);
}

std::vector<std::string> DryFileSystem::FindEntries(const std::string& pattern) const {
    return m_platform.FindEntries(pattern);
}

std::vector<std::string> DryFileSystem::FindFolders(const std::string& folder) const {
    return m_platform.FindFolders(folder);
}

std::unique_ptr<Folder> DryFileSystem::OpenFolder(const std::string& path) const {
    std::unique_ptr<Folder> real = m_platform.OpenFolder(path);
    // Null is passed on, so a DryFolder can count on having a real folder behind it.
    if (!real) {
        return nullptr;
    }
    return std::make_unique<DryFolder>(std::move(real));
}
