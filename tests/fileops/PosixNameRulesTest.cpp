/*
 * Feeds proposed file names to WhyNameRefused and compares the answer with the exact reason text,
 * or with no reason for an accepted name. Most rows hold on every platform, while the preprocessor
 * picks Windows or POSIX answers for backslashes, trailing dots, colons and bytes that are not
 * UTF-8.
 */
#include <gtest/gtest.h>

#include "fileops/NameRules.h"

namespace {

using namespace std::string_literals;

struct NameCase {
    const char* name;
    std::string newName;
    // Empty means the name is accepted, which is not the same as an empty reason text.
    std::optional<std::string> reason;
};

TEST(PosixNameRulesTest, RefusesOnlyNamesThatLeaveTheFolderOrCannotBeNames) {
    // One text for every slash row: "../track.mp3" is refused for its slash, not with the reason
    // that ".." alone gets.
    const std::string slashReason =
        "the name holds \"/\", which would move the file into another folder";
    const NameCase cases[] = {
        {"empty", "", "the new name is empty"},
        {"dot", ".", "the name . would leave the folder"},
        {"dot dot", "..", "the name .. would leave the folder"},
        {"slash inside", "sub/track.mp3", slashReason},
        {"slash alone", "/", slashReason},
        {"slash leading to the parent", "../track.mp3", slashReason},
        {"NUL byte", "track\0.mp3"s, "the name holds a NUL byte"},
        {"hidden name", ".track.mp3", std::nullopt},
#ifdef _WIN32
        {"backslash leads into a folder", "AC\\DC.mp3",
         "the name holds \"\\\", which would move the file into another folder"},
        {"three dots would lose their last dot", "...",
         "Windows would drop the dot or space at the end of ..."},
        {"colon names a drive or a stream", "a:b*c?\"<>|.mp3",
         "the name holds \":\", which Windows reads as a drive or a hidden part of a file"},
        {"bytes that are not UTF-8", "\xff\xfe.mp3", "the name is not valid UTF-8 text"},
#else
        {"backslash is ordinary", "AC\\DC.mp3", std::nullopt},
        {"three dots", "...", std::nullopt},
        {"characters Windows refuses", "a:b*c?\"<>|.mp3", std::nullopt},
        {"bytes that are not UTF-8", "\xff\xfe.mp3", std::nullopt},
#endif
        {"length is for the drive to judge", std::string(300, 'a') + ".mp3", std::nullopt},
    };
    for (const NameCase& row : cases) {
        SCOPED_TRACE(row.name);
        // The whole sentence is compared, so rewording a reason means changing its row too.
        EXPECT_EQ(WhyNameRefused(row.newName), row.reason);
    }
}

}  // namespace
