#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fileops/StateFolder.h"
#include "tests/support/TempFolder.h"

namespace {

// Two windows of one process open the journal folder apart; a hold of one must keep out the
// other as a hold of another process does, and end with its object.
TEST(StateHoldTest, AHeldNameKeepsOutEveryOtherHolderUntilItIsLetGo) {
    const TempFolder folder;
    const std::unique_ptr<StateFolder> first = OpenStateFolder(folder.Path());
    const std::unique_ptr<StateFolder> second = OpenStateFolder(folder.Path());
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(second->IsHeld("batch-1"));
    {
        const std::unique_ptr<StateHold> held = first->Hold("batch-1");
        ASSERT_TRUE(held);
        EXPECT_TRUE(first->IsHeld("batch-1"));
        EXPECT_TRUE(second->IsHeld("batch-1"));
        EXPECT_FALSE(first->Hold("batch-1"));
        EXPECT_FALSE(second->Hold("batch-1"));
        // Another name is free to hold beside it.
        EXPECT_FALSE(second->IsHeld("batch-2"));
        EXPECT_TRUE(second->Hold("batch-2"));
    }
    EXPECT_FALSE(second->IsHeld("batch-1"));
    EXPECT_TRUE(second->Hold("batch-1"));
    // Holds are no files of the folder's own.
    EXPECT_TRUE(first->Names().empty());
}

}  // namespace
