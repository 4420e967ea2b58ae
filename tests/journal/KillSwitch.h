#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "fileops/FileSystem.h"
#include "fileops/StateFolder.h"
#include "tests/support/FakeFileSystem.h"
#include "tests/support/ForwardingStateFolder.h"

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
    // Ticked by the journal store's pruning thread too.
    std::atomic<long> m_callsMade = 0;
};

// How the folders of a file system with a kill switch move files: as the drive allows, or by one
// of the ways left for drives that refuse a no-replace rename (and hard links too).
enum class MoveWay { NoReplaceRename, HardLinkThenUnlink, ReservationThenRename };

// Puts `killSwitch` before each call that folders opened through `fileSystem` make to the disk.
// With a fallback MoveWay the switch sits before each system call instead, so that a kill can
// fall between the two calls of one move.
void ArmWithKillSwitch(FakeFileSystem& fileSystem, KillSwitch& killSwitch, MoveWay way);

// Owns the real folder it hands each call to, with the switch before every change.
class KillingStateFolder : public ForwardingStateFolder {
public:
    KillingStateFolder(std::unique_ptr<StateFolder> real, KillSwitch& killSwitch)
        : ForwardingStateFolder(*real), m_owned(std::move(real)), m_switch(killSwitch) {}
    bool WriteNewInBlocks(const std::string& name, const BlockSource& source) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool RenameWithoutSync(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& name) override;

private:
    std::unique_ptr<StateFolder> m_owned;  // the folder the calls are handed to
    KillSwitch& m_switch;
};
