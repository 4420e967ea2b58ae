/*
 * Runs one table row: fills a fresh folder, renames once through the given calls, then compares
 * the answer and all entries left.
 */
#include "tests/rename/RenameOutcome.h"

#include <gtest/gtest.h>

#include "fileops/posix/PosixFolder.h"

void ExpectOutcome(const OutcomeCase& row, const PosixSystemCalls& calls) {
    SCOPED_TRACE(row.name);
    TempFolder folder;
    row.setUp(folder);
    const std::unique_ptr<Folder> opened = OpenPosixFolder(folder.Path(), calls);
    // A failure here returns from this helper only, not from the calling test.
    ASSERT_NE(opened, nullptr);

    const RenameResult result = opened->RenameEntry(row.oldName, row.newName);

    EXPECT_EQ(result.Failure, row.failure);
    EXPECT_EQ(SnapshotOf(folder.Path()), row.after);
}

void AddSongA(const TempFolder& folder) {
    folder.AddFile("a.mp3", "song");
}
