/*
 * Checks WhyNameRefused against a table of new file names, each paired with the refusal it should
 * give, or None. The rows outside the #ifdef hold on both platforms; inside it, the backslash, the
 * three dots, the colon and the bytes that are not UTF-8 are refused on Windows and accepted
 * elsewhere.
 */
#include <gtest/gtest.h>

#include <string>

#include "fileops/NameRules.h"

namespace {

using namespace std::string_literals;

struct NameCase {
    const char* name;
    // A std::string so that the NUL row, written with the s suffix, keeps all 10 bytes; as a C
    // string it would end at "track", which has nothing to refuse.
    std::string newName;
    NameRefusal refusal;
};

TEST(PosixNameRulesTest, RefusesOnlyNamesThatLeaveTheFolderOrCannotBeNames) {
    const NameCase cases[] = {
        {"empty", "", NameRefusal::Empty},
        {"dot", ".", NameRefusal::DotOrDotDot},
        {"dot dot", "..", NameRefusal::DotOrDotDot},
        {"slash inside", "sub/track.mp3", NameRefusal::HoldsSlash},
        {"slash alone", "/", NameRefusal::HoldsSlash},
        {"slash leading to the parent", "../track.mp3", NameRefusal::HoldsSlash},
        {"NUL byte", "track\0.mp3"s, NameRefusal::HoldsNul},
        {"hidden name", ".track.mp3", NameRefusal::None},
#ifdef _WIN32
        {"backslash leads into a folder", "AC\\DC.mp3", NameRefusal::HoldsBackslash},
        {"three dots would lose their last dot", "...", NameRefusal::EndsInDotOrSpace},
        {"colon names a drive or a stream", "a:b*c?\"<>|.mp3", NameRefusal::HoldsColon},
        {"bytes that are not UTF-8", "\xff\xfe.mp3", NameRefusal::NotUtf8},
#else
        {"backslash is ordinary", "AC\\DC.mp3", NameRefusal::None},
        {"three dots", "...", NameRefusal::None},
        {"characters Windows refuses", "a:b*c?\"<>|.mp3", NameRefusal::None},
        {"bytes that are not UTF-8", "\xff\xfe.mp3", NameRefusal::None},
#endif
        {"length is for the drive to judge", std::string(300, 'a') + ".mp3", NameRefusal::None},
    };
    for (const NameCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(WhyNameRefused(row.newName), row.refusal);
    }
}

}  // namespace
