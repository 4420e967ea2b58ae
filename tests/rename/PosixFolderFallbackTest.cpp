/*
 * Makes system calls fail on purpose to drive a folder's rename through its three ways: renameat2,
 * then linkat with unlinkat, then a reserved name with renameat. ScriptedCalls holds the error for
 * each call and the list of changes made, and its table goes into the folder under test. Tables of
 * cases give the starting entries, the scripted errors, the failure expected and the entries left
 * afterwards. The first suite runs one set of renames over each way; the later tests look at
 * undoing a link, removing a second name, the reservation, and the reason reported.
 */
#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "fileops/posix/PosixFolder.h"
#include "tests/rename/RenameOutcome.h"
#include "tests/rename/ScriptedCalls.h"

namespace {

// The same renames on every path: each must rename or refuse alike, and replace nothing.
const std::vector<OutcomeCase>& RenamesOnEveryPath() {
    // Each row gives a set-up, the old and new names, the failure expected (nullopt for a rename
    // that succeeds) and the entries left. The folder as source matters on the link way: Linux
    // makes no hard links to folders, so a folder cannot be moved by linkat even where files can.
    static const std::vector<OutcomeCase> cases = {
        {"fresh name", AddSongA, "a.mp3", "b.mp3", std::nullopt, {{"b.mp3", "song"}}},
        {"existing file",
         [](const TempFolder& f) {
             AddSongA(f);
             f.AddFile("b.mp3", "other");
         },
         "a.mp3",
         "b.mp3",

         RenameFailure::TargetExists,
         {{"a.mp3", "song"}, {"b.mp3", "other"}}},
        {"existing folder",
         [](const TempFolder& f) {
             AddSongA(f);
             f.AddFolder("b.mp3");
         },
         "a.mp3",
         "b.mp3",

         RenameFailure::TargetExists,
         {{"a.mp3", "song"}, {"b.mp3", "<folder>"}}},
        {"hard link to the same file",
         [](const TempFolder& f) {
             AddSongA(f);
             // POSIX rename does nothing and reports success when both names are links of one
             // file, so a plain rename would claim a move while a.mp3 stayed. The row wants
             // TargetExists instead.
             AddHardLink(f, "b.mp3", "a.mp3");
         },
         "a.mp3",
         "b.mp3",

         RenameFailure::TargetExists,
         {{"a.mp3", "song"}, {"b.mp3", "song"}}},
        {"dangling symbolic link as target",
         [](const TempFolder& f) {
             AddSongA(f);
             // The name is taken although its target is missing: a check that follows links would
             // find nothing at b.mp3 and think it free.
             AddSymlink(f, "b.mp3", "gone");
         },
         "a.mp3",
         "b.mp3",

         RenameFailure::TargetExists,
         {{"a.mp3", "song"}, {"b.mp3", "-> gone"}}},
        {"symbolic link as source",
         [](const TempFolder& f) {
             f.AddFile("target.bin", "target");
             // The link itself must move, not the file it points to, so target.bin keeps its name
             // and content.
             AddSymlink(f, "a.mp3", "target.bin");
         },
         "a.mp3",
         "b.mp3",
         std::nullopt,
         {{"b.mp3", "-> target.bin"}, {"target.bin", "target"}}},
        {"folder as source",
         [](const TempFolder& f) { f.AddFolder("a.mp3"); },
         "a.mp3",
         "b.mp3",
         std::nullopt,
         {{"b.mp3", "<folder>"}}},
        {"vanished source",
         [](const TempFolder&) {},
         "a.mp3",
         "b.mp3",

         RenameFailure::SourceMissing,
         {}},
    };
    return cases;
}

// One way of renaming, forced by the errors its calls give; an error of 0 lets the call through.
struct PathCase {
    const char* name;
    int renameAt2Error;
    int linkAtError;
    // The changes expected for a plain file, in order. A call that was refused does not appear, so
    // after a failed renameat2 the list starts with the next call that worked.
    std::vector<std::string> changesForAFile;
};

// googletest finds this by argument type and prints the row's name in its messages rather than the
// bytes of the struct.
void PrintTo(const PathCase& row, std::ostream* out) {
    *out << row.name;
}

class PosixFolderPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(PosixFolderPathTest, RenamesOrRefusesWithoutReplacingAnything) {
    const PathCase& path = GetParam();
    for (const OutcomeCase& row : RenamesOnEveryPath()) {
        // New for each row, so Changes holds the calls of one rename only.
        ScriptedCalls calls;
        calls.RenameAt2Error = AlwaysFailWith(path.renameAt2Error);
        calls.LinkAtError = AlwaysFailWith(path.linkAtError);
        ExpectOutcome(row, calls.Table());
        // The list of calls is compared for the plain rename alone; a taken name, a folder or a
        // missing source leads to other calls.
        if (row.name == std::string("fresh name")) {
            EXPECT_EQ(calls.Changes, path.changesForAFile);
        }
    }
}

const std::vector<std::string> NoReplaceRename = {"renameat2 a.mp3 b.mp3"};
const std::vector<std::string> LinkThenUnlink = {"linkat a.mp3 b.mp3", "unlinkat a.mp3"};
const std::vector<std::string> ReserveThenRename = {"create b.mp3", "renameat a.mp3 b.mp3"};

// EINVAL, ENOSYS and EOPNOTSUPP from renameat2 lead on to linkat; EPERM, EOPNOTSUPP, ENOSYS and
// EXDEV from linkat lead on to the reservation. With EINVAL then EPERM, the changes are just
// "create b.mp3" and "renameat a.mp3 b.mp3". The names become parts of test names, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EachDrive, PosixFolderPathTest,
    testing::Values(PathCase{"DriveKnowsTheFlag", 0, 0, NoReplaceRename},
                    PathCase{"FlagUnknownEINVAL", EINVAL, 0, LinkThenUnlink},
                    PathCase{"FlagUnknownENOSYS", ENOSYS, 0, LinkThenUnlink},
                    PathCase{"FlagUnknownEOPNOTSUPP", EOPNOTSUPP, 0, LinkThenUnlink},
                    PathCase{"NoHardLinksEPERM", EINVAL, EPERM, ReserveThenRename},
                    PathCase{"NoHardLinksEOPNOTSUPP", EINVAL, EOPNOTSUPP, ReserveThenRename},
                    PathCase{"NoHardLinksENOSYS", ENOSYS, ENOSYS, ReserveThenRename},
                    PathCase{"NoHardLinksEXDEV", EOPNOTSUPP, EXDEV, ReserveThenRename}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

// The new link exists before the old name goes: when the old name cannot go, the new link is
// taken back so the file keeps exactly its old name.
TEST(PosixFolderLinkPathTest, UndoesTheLinkWhenTheOldNameCannotBeRemoved) {
    // In the first row unlinkat refuses a.mp3 with EACCES but lets b.mp3 go, so the link is undone
    // and the reason is that of the first refusal. In the second neither name can go: the file
    // stays under both, and KeptBothNames reports that rather than a plain lack of permission.
    const struct {
        const char* name;
        std::function<int(const std::string&)> unlinkAtError;
        RenameFailure failure;
        Entries after;
        std::vector<std::string> changes;
    } cases[] = {
        {"old name refused, link taken back",
         [](const std::string& name) { return name == "a.mp3" ? EACCES : 0; },
         RenameFailure::NoPermission,
         {{"a.mp3", "song"}},
         {"linkat a.mp3 b.mp3", "unlinkat b.mp3"}},
        {"both names refused",
         [](const std::string&) { return EPERM; },
         RenameFailure::KeptBothNames,
         {{"a.mp3", "song"}, {"b.mp3", "song"}},
         {"linkat a.mp3 b.mp3"}},
    };
    for (const auto& row : cases) {
        ScriptedCalls calls;
        calls.RenameAt2Error = AlwaysFailWith(EINVAL);
        calls.UnlinkAtError = row.unlinkAtError;
        ExpectOutcome({row.name, AddSongA, "a.mp3", "b.mp3", row.failure, row.after},
                      calls.Table());
        EXPECT_EQ(calls.Changes, row.changes);
    }
}

// What a hard-link move cut off between its two calls leaves, a file under two names, loses
// one of them only while both really are links of one file in this folder.
TEST(PosixFolderLinkPathTest, RemovesASecondNameOnlyOfTheSameFile) {
    const auto twoLinks = [](const TempFolder& f) {
        AddSongA(f);
        AddHardLink(f, "b.mp3", "a.mp3");
    };
    // Given one name twice, a check of identity and link count alone would pass, as a.mp3 is the
    // same file as itself and has two links; the names must differ too. With the kept name
    // missing, a removal would lose the file's only name.
    const struct {
        const char* name;
        std::function<void(const TempFolder&)> setUp;
        const char* removed;
        const char* kept;
        bool removes;
        Entries after;
    } cases[] = {
        {"two links of one file", twoLinks, "a.mp3", "b.mp3", true, {{"b.mp3", "song"}}},
        {"two files alike",
         [](const TempFolder& f) {
             // Equal content in two separate files: likeness is no ground for removing either.
             AddSongA(f);
             f.AddFile("b.mp3", "song");
         },
         "a.mp3",
         "b.mp3",
         false,
         {{"a.mp3", "song"}, {"b.mp3", "song"}}},
        {"one name given twice",
         twoLinks,
         "a.mp3",
         "a.mp3",
         false,
         {{"a.mp3", "song"}, {"b.mp3", "song"}}},
        {"the kept name missing", AddSongA, "a.mp3", "b.mp3", false, {{"a.mp3", "song"}}},
        {"a symbolic link beside its file",
         [](const TempFolder& f) {
             AddSongA(f);
             // Followed, the symbolic link would lead to the very file it stands beside and look
             // like a second name of it.
             AddSymlink(f, "b.mp3", "a.mp3");
         },
         "b.mp3",
         "a.mp3",
         false,
         {{"a.mp3", "song"}, {"b.mp3", "-> a.mp3"}}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        row.setUp(folder);
        const std::unique_ptr<Folder> opened = OpenPosixFolder(folder.Path());
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->RemoveSecondLink(row.removed, row.kept), row.removes);
        EXPECT_EQ(SnapshotOf(folder.Path()), row.after);
    }
}

// On a drive whose only rename replaces, the new name is held by a file of our own first; the
// rename goes onto it only while it holds exactly what we wrote, and a reservation is taken
// back whenever the rename does not happen.
TEST(PosixFolderReservationTest, RenamesOnlyOntoItsOwnReservation) {
    // Builds a hook that plays the other program. It holds the folder by reference, so the folder
    // must outlive it.
    const auto writeOther = [](const TempFolder& folder) {
        return [&folder](const std::string& name, int flags) {
            // Creating the reservation opens b.mp3 for writing and passes by; the write happens at
            // the read-only open that follows, after the name is reserved and before the rename.
            // O_ACCMODE strips the other flags from the comparison.
            if (name == "b.mp3" && (flags & O_ACCMODE) == O_RDONLY) {
                folder.AddFile("b.mp3", "other");
            }
        };
    };
    // Where another program wrote, the changes end at "create b.mp3": the file is no longer ours,
    // so it is neither renamed onto nor removed. A folder is reserved by a folder because rename
    // puts a folder only onto an empty folder.
    const struct {
        const char* name;
        std::function<void(const TempFolder&)> setUp;
        // Takes the folder as an argument because each row's folder is made later, in the loop;
        // nullptr leaves the hook out.
        std::function<std::function<void(const std::string&, int)>(const TempFolder&)> beforeOpen;
        int renameAtError;
        int createError;
        std::optional<RenameFailure> failure;
        Entries after;
        std::vector<std::string> changes;
    } cases[] = {
        {"another program writes into the reservation",
         AddSongA,
         writeOther,
         0,
         0,
         RenameFailure::TargetExists,
         {{"a.mp3", "song"}, {"b.mp3", "other"}},
         {"create b.mp3"}},
        {"rename refused: reservation taken back",
         AddSongA,
         nullptr,
         EIO,
         0,
         RenameFailure::IoError,
         {{"a.mp3", "song"}},
         {"create b.mp3", "unlinkat b.mp3"}},
        {"drive full: nothing reserved",
         AddSongA,
         nullptr,
         0,
         ENOSPC,
         RenameFailure::NoSpace,
         {{"a.mp3", "song"}},
         {}},
        {"folder reserved by an empty folder",
         [](const TempFolder& f) { f.AddFolder("a.mp3"); },
         nullptr,
         0,
         0,
         std::nullopt,
         {{"b.mp3", "<folder>"}},
         {"mkdirat b.mp3", "renameat a.mp3 b.mp3"}},
        {"folder rename refused: empty folder taken back",
         [](const TempFolder& f) { f.AddFolder("a.mp3"); },
         nullptr,
         EIO,
         0,
         RenameFailure::IoError,
         {{"a.mp3", "<folder>"}},
         {"mkdirat b.mp3", "unlinkat b.mp3"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        row.setUp(folder);
        ScriptedCalls calls;
        // Both errors are needed to reach the reservation: EINVAL rules out renameat2, and EPERM
        // rules out linkat.
        calls.RenameAt2Error = AlwaysFailWith(EINVAL);
        calls.LinkAtError = AlwaysFailWith(EPERM);
        calls.RenameAtError = AlwaysFailWith(row.renameAtError);
        calls.CreateError = [&](const std::string&) { return row.createError; };
        if (row.beforeOpen) {
            calls.BeforeOpen = row.beforeOpen(folder);
        }
        const std::unique_ptr<Folder> opened = OpenPosixFolder(folder.Path(), calls.Table());
        ASSERT_NE(opened, nullptr);

        const RenameResult result = opened->RenameEntry("a.mp3", "b.mp3");

        EXPECT_EQ(result.Failure, row.failure);
        EXPECT_EQ(SnapshotOf(folder.Path()), row.after);
        EXPECT_EQ(calls.Changes, row.changes);
    }
}

// Whichever call refuses last, its answer becomes the reason, and the source stays.
TEST(PosixFolderFailureTest, TellsWhy) {
    constexpr RenameFailure refusedName = RenameFailure::NameRefusedByDrive;
    constexpr RenameFailure noPermission = RenameFailure::NoPermission;
    constexpr RenameFailure noRoom = RenameFailure::NoSpace;
    constexpr RenameFailure inUse = RenameFailure::InUse;
    // The zeros are part of the check: after EEXIST from renameat2, linkat would go through if it
    // were tried, and the rename would wrongly succeed. EPERM is final from renameat2 but leads on
    // from linkat, while EINVAL does the reverse and from linkat means a refused name. ENOENT
    // counts as a refused name here because a.mp3 is still there.
    const struct {
        const char* name;
        int renameAt2Error;
        int linkAtError;
        int renameAtError;
        RenameFailure failure;
    } cases[] = {
        {"EEXIST", EEXIST, 0, 0, RenameFailure::TargetExists},
        {"ENOTEMPTY", ENOTEMPTY, 0, 0, RenameFailure::TargetExists},
        {"EILSEQ", EILSEQ, 0, 0, refusedName},
        {"ENAMETOOLONG", ENAMETOOLONG, 0, 0, RenameFailure::NameTooLong},
        {"EACCES", EACCES, 0, 0, noPermission},
        {"EPERM", EPERM, 0, 0, noPermission},
        {"EROFS", EROFS, 0, 0, RenameFailure::ReadOnlyDrive},
        {"ENOSPC", ENOSPC, 0, 0, noRoom},
        {"EDQUOT", EDQUOT, 0, 0, noRoom},
        {"EBUSY", EBUSY, 0, 0, inUse},
        {"ETXTBSY", ETXTBSY, 0, 0, inUse},
        {"EIO", EIO, 0, 0, RenameFailure::IoError},
        {"ENOTCONN: a FUSE drive gone", ENOTCONN, 0, 0, RenameFailure::DriveGone},
        {"ENODEV: a drive pulled out", ENODEV, 0, 0, RenameFailure::DriveGone},
        {"ENOENT while the source is there", ENOENT, 0, 0, refusedName},
        {"name refused on the link path", EINVAL, EINVAL, 0, refusedName},
        {"name refused on the last path", EINVAL, EPERM, EINVAL, refusedName},
        {"ENOENT for the name on the last path", EINVAL, EPERM, ENOENT, refusedName},
        {"read-only drive on the link path", ENOSYS, EROFS, 0, RenameFailure::ReadOnlyDrive},
    };
    for (const auto& row : cases) {
        ScriptedCalls calls;
        calls.RenameAt2Error = AlwaysFailWith(row.renameAt2Error);
        calls.LinkAtError = AlwaysFailWith(row.linkAtError);
        calls.RenameAtError = AlwaysFailWith(row.renameAtError);
        // Only a.mp3 may be left, so the rows that fail at renameat also show that the reservation
        // was taken back.
        ExpectOutcome({row.name, AddSongA, "a.mp3", "b.mp3", row.failure, {{"a.mp3", "song"}}},
                      calls.Table());
    }
}

}  // namespace
