/*
 * Checks that a rename refused for lack of permission is answered as NoPermission and leaves the
 * one file in place with its contents. One test takes write permission off the folder and renames
 * in a child process without root; the other marks the file immutable and renames in this process.
 * The child reports its reason as text through a pipe. Both tests undo their change before the
 * temporary folder goes away.
 */
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "fileops/posix/PosixFolder.h"
#include "tests/rename/FolderEntries.h"
#include "tests/rename/ScriptedCalls.h"

namespace {

constexpr uid_t Nobody = 65534;
const std::string NoPermission = "no permission";

// Renames in a child process that gives up root first, since root may write into any folder.
// Answers the child's reason, or why the child could not answer.
std::string ReasonAsNobody(const std::string& folder, const std::string& oldName,
                           const std::string& newName) {
    int channel[2];
    if (pipe(channel) != 0) {
        return "no pipe";
    }
    const pid_t child = fork();
    if (child == 0) {
        // The child only writes; the reading end belongs to the parent.
        close(channel[0]);
        // The order matters: setgroups and setgid need root, which setuid gives up for good. A run
        // that starts without root skips all three and keeps its own user.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0)) {
            _exit(2);
        }
        const std::unique_ptr<Folder> opened = OpenPosixFolder(folder);
        std::string reason = "folder not opened";
        if (opened != nullptr) {
            const RenameResult result = opened->RenameEntry(oldName, newName);
            reason = !result.Failure                                 ? "renamed"
                     : result.Failure == RenameFailure::NoPermission ? NoPermission
                                                                     : "another failure";
        }
        const bool sent =
            write(channel[1], reason.data(), reason.size()) == static_cast<ssize_t>(reason.size());
        // _exit skips the exit handlers and buffered output copied from the test process, which
        // would otherwise run or print twice.
        _exit(sent ? 0 : 3);
    }
    // While the parent held a writing end too, the loop below would never see the end of the pipe
    // and would hang.
    close(channel[1]);
    std::string reason;
    char buffer[256];
    ssize_t got;
    // Ends at 0, once the child has exited and its writing end is closed, or at -1 on an error.
    while ((got = read(channel[0], buffer, sizeof buffer)) > 0) {
        reason.append(buffer, static_cast<std::size_t>(got));
    }
    close(channel[0]);
    int status = 0;
    // A failed fork stops at the first test, since waitpid with -1 would wait for any child. The
    // status is printed raw, so _exit(2) shows as 512 on Linux.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return "the child failed, status " + std::to_string(status);
    }
    return reason;
}

TEST(PosixFolderPermissionTest, FolderThatMayNotBeWrittenKeepsItsFile) {
    TempFolder folder;
    folder.AddFile("a.mp3", "song");
    // Mode 0555 keeps reading and searching, so the folder can still be opened and listed, but
    // takes away the write permission a rename needs.
    ASSERT_EQ(chmod(folder.Path().c_str(), 0555), 0);

    const std::string reason = ReasonAsNobody(folder.Path(), "a.mp3", "b.mp3");

    // Restored before the checks, since without root the file could not be deleted from a folder
    // of mode 0555.
    chmod(folder.Path().c_str(), 0755);
    EXPECT_EQ(reason, NoPermission);
    EXPECT_EQ(SnapshotOf(folder.Path()), (Entries{{"a.mp3", "song"}}));
}

// Sets or clears the immutable flag as chattr does; errno tells why it could not.
bool SetImmutable(const std::string& path, bool immutable) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // Reads the present flags first, because the later call sets the whole word and would drop the
    // file's other flags.
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    // close may overwrite errno, which the caller prints as the reason for skipping.
    const int error = errno;
    close(fd);
    errno = error;
    return done;
}

// Clears the flag however the test ends, so the folder can be removed.
class ImmutableFile {
public:
    explicit ImmutableFile(std::string path) : m_path(std::move(path)) {
        m_set = SetImmutable(m_path, true);
    }
    ~ImmutableFile() {
        // Clears only what the constructor managed to set.
        if (m_set) {
            SetImmutable(m_path, false);
        }
    }
    // A copy's destructor would clear the flag while the original still counts on it.
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;

    bool IsSet() const { return m_set; }

private:
    std::string m_path;
    bool m_set = false;
};

// An immutable file refuses even root, on the no-replace rename and on the link path alike.
TEST(PosixFolderPermissionTest, ImmutableFileRefusesEvenRoot) {
    TempFolder folder;
    folder.AddFile("a.mp3", "song");
    // Declared after the folder, so it is destroyed first and the file can be deleted again by
    // then.
    const ImmutableFile immutable(folder.PathOf("a.mp3"));
    if (!immutable.IsSet()) {
        GTEST_SKIP() << "cannot make a file immutable in " << folder.Path() << " ("
                     << std::strerror(errno)
                     << "): needs root and a file system with the flag, such as ext4; tmpfs has "
                        "none, so point TMPDIR at a disk folder such as /var/tmp";
    }
    // With 0 the no-replace rename is left to answer; EINVAL makes it fail, so that the link path
    // has to meet the immutable file.
    for (const int renameAt2Error : {0, EINVAL}) {
        SCOPED_TRACE(renameAt2Error == 0 ? "no-replace rename" : "link path");
        ScriptedCalls calls;
        calls.RenameAt2Error = AlwaysFailWith(renameAt2Error);
        const std::unique_ptr<Folder> opened = OpenPosixFolder(folder.Path(), calls.Table());
        ASSERT_NE(opened, nullptr);

        const RenameResult result = opened->RenameEntry("a.mp3", "b.mp3");

        EXPECT_EQ(result.Failure, RenameFailure::NoPermission);
        EXPECT_EQ(SnapshotOf(folder.Path()), (Entries{{"a.mp3", "song"}}));
    }
}

}  // namespace
