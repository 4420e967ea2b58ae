/*
 * Feeds single file names to WhyNameRefused and compares the refusal it gives with the one
 * expected. The rows come in pairs of opposites: names refused as devices or for their last
 * character, then near misses that must pass, so a rule made too wide fails here as surely as one
 * made too narrow.
 */
#include <gtest/gtest.h>

#include <string>

#include "fileops/NameRules.h"

namespace {

struct NameCase {
    const char* name;
    std::string newName;
    NameRefusal refusal;
};

// What Windows refuses beyond the rows that tests/fileops keys by platform: devices, and names
// the system would shorten.
TEST(WindowsNameRulesTest, RefusesDevicesAndNamesTheSystemWouldShorten) {
    // A device counts only as the whole part before the first dot, whatever its case and with
    // spaces at its end ignored: "NUL.tar.mp3" is refused, while "CONSOLE.mp3" and "track.con.mp3"
    // pass. A port needs exactly one digit from 1 to 9, so "COM10.mp3" passes.
    const NameCase cases[] = {
        {"console", "CON", NameRefusal::DeviceName},
        {"console in lower case with an extension", "con.mp3", NameRefusal::DeviceName},
        {"printer", "Prn.mp3", NameRefusal::DeviceName},
        {"auxiliary port", "aux.mp3", NameRefusal::DeviceName},
        {"null device with two extensions", "NUL.tar.mp3", NameRefusal::DeviceName},
        {"device with spaces before the extension", "nul .mp3", NameRefusal::DeviceName},
        {"first serial port", "COM1.mp3", NameRefusal::DeviceName},
        {"ninth printer port", "lpt9.mp3", NameRefusal::DeviceName},
        {"serial port with a superscript digit", "COM\xC2\xB9.mp3", NameRefusal::DeviceName},
        {"trailing dot", "track.mp3.", NameRefusal::EndsInDotOrSpace},
        {"trailing space", "track.mp3 ", NameRefusal::EndsInDotOrSpace},
        {"no port number", "COM.mp3", NameRefusal::None},
        {"port zero", "LPT0.mp3", NameRefusal::None},
        {"port ten", "COM10.mp3", NameRefusal::None},
        {"device name inside a longer name", "CONSOLE.mp3", NameRefusal::None},
        {"device name after the first dot", "track.con.mp3", NameRefusal::None},
        {"characters for the drive to judge", "a*b?c\"<>|.mp3", NameRefusal::None},
        {"names outside the code page", "\xD0\x9F\xD0\xB5\xD1\x81\xD0\xBD\xD1\x8F.mp3",
         NameRefusal::None},
        {"dot and space inside", "a. b.mp3", NameRefusal::None},
    };
    for (const NameCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(WhyNameRefused(row.newName), row.refusal);
    }
}

}  // namespace
