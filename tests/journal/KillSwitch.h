#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fileops/FileSystem.h"
#include "fileops/StateFolder.h"

// Kills the process with SIGKILL right before its call number `killAt` to the disk (a rename,
// an identity query, a journal write or mark): the process dies between any two calls, as it
// does when the power goes, and nothing of it runs after. With `killAt` 0 it only counts.
class KillSwitch {
public:
    explicit KillSwitch(long killAt) : m_killAt(killAt) {}
    void Tick();
    long CallsMade() const { return m_callsMade; }

private:
    long m_killAt;
    long m_callsMade = 0;
};

// How the folders of a KillingFileSystem move files: as the drive allows, or by one of the ways
// left for drives that refuse a no-replace rename (and hard links too).
enum class MoveWay { NoReplaceRename, HardLinkThenUnlink, ReservationThenRename };

// The platform's file system, and folders opened through it, with a KillSwitch before each call.
// With a fallback MoveWay the switch sits before each system call instead, so that a kill can
// fall between the two calls of one move.
class KillingFileSystem : public FileSystem {
public:
    explicit KillingFileSystem(KillSwitch& killSwitch, MoveWay way = MoveWay::NoReplaceRename)
        : m_switch(killSwitch), m_way(way) {}
    bool DirExists(const std::string& path) const override;
    PathKind KindOfPath(const std::string& path) const override;
    std::vector<std::string> FindEntries(const std::string& pattern) const override;
    std::vector<std::string> FindFolders(const std::string& folder) const override;
    std::unique_ptr<Folder> OpenFolder(const std::string& path) const override;

private:
    KillSwitch& m_switch;
    MoveWay m_way;
};

class KillingStateFolder : public StateFolder {
public:
    KillingStateFolder(std::unique_ptr<StateFolder> real, KillSwitch& killSwitch)
        : m_real(std::move(real)), m_switch(killSwitch) {}
    bool WriteNew(const std::string& name, const std::string& bytes) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& name) override;
    std::vector<std::string> Names() const override { return m_real->Names(); }
    std::optional<std::string> Read(const std::string& name, std::size_t maxBytes) const override {
        return m_real->Read(name, maxBytes);
    }

private:
    std::unique_ptr<StateFolder> m_real;
    KillSwitch& m_switch;
};
