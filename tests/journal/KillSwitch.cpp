/*
 * Counts the calls a test makes to the disk and raises SIGKILL just before the one chosen
 * beforehand. Three routes lead to the same counter: a hook in the fake file system, wrapped
 * system calls handed to the folders it opens, and a state folder that ticks before it passes a
 * change on. These wrappers hold the switch by reference, so it has to outlive the file system and
 * the state folder that use it.
 */
#include "tests/journal/KillSwitch.h"

#include <signal.h>

#include <cerrno>

#include "fileops/posix/PosixFolder.h"

namespace {

// The system's calls with the switch before each, and the no-replace flag (and hard links) refused
// as a drive without them refuses them.
PosixSystemCalls FallbackCalls(KillSwitch& killSwitch, MoveWay way) {
    const PosixSystemCalls& real = RealSystemCalls();
    PosixSystemCalls calls = real;
    // Refused without a tick, so the attempt takes no number in the count, unlike the refused
    // LinkAt below.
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
    // The atomic increment gives each caller its own number, so only one thread can match
    // m_killAt. Counting starts at 1: with m_killAt 3, two calls go through and the third is never
    // made, while 0 is never matched.
    if (++m_callsMade == m_killAt) {
        raise(SIGKILL);
    }
}

void ArmWithKillSwitch(FakeFileSystem& fileSystem, KillSwitch& killSwitch, MoveWay way) {
    if (way == MoveWay::NoReplaceRename) {
        fileSystem.BeforeEachCall = [&killSwitch] { killSwitch.Tick(); };
        return;
    }
    // The wrapped calls are built once and kept by value in the closure, so all folders opened
    // through it add to one count.
    fileSystem.Open = [calls = FallbackCalls(killSwitch, way)](const std::string& path) {
        return OpenPosixFolder(path, calls);
    };
}

bool KillingStateFolder::WriteNewInBlocks(const std::string& name, const BlockSource& source) {
    m_switch.Tick();
    return ForwardingStateFolder::WriteNewInBlocks(name, source);
}

bool KillingStateFolder::Rename(const std::string& from, const std::string& to) {
    m_switch.Tick();
    return ForwardingStateFolder::Rename(from, to);
}

bool KillingStateFolder::RenameWithoutSync(const std::string& from, const std::string& to) {
    m_switch.Tick();
    return ForwardingStateFolder::RenameWithoutSync(from, to);
}

bool KillingStateFolder::Remove(const std::string& name) {
    m_switch.Tick();
    return ForwardingStateFolder::Remove(name);
}
