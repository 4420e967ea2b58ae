/*
 * Runs WhyNameRefused over a table of names and compares its whole answer: the exact text of a
 * refusal, or nullopt for a name that passes. DeviceReason builds the expected text for device
 * names, while the rows for names that would be shortened spell theirs out. The rows share no
 * state, so their order is free.
 */
#include <gtest/gtest.h>

#include "fileops/NameRules.h"

namespace {

struct NameCase {
    // Says what the row covers and labels its failure through SCOPED_TRACE; the name under test is
    // newName.
    const char* name;
    std::string newName;
    std::optional<std::string> reason;
};

// Keeps the name as given, with its case and extension: con.mp3 gives "the name con.mp3 stands for
// a device on Windows".
std::string DeviceReason(const std::string& name) {
    return "the name " + name + " stands for a device on Windows";
}

// What Windows refuses beyond the rows that tests/fileops keys by platform: devices, and names
// the system would shorten.
TEST(WindowsNameRulesTest, RefusesDevicesAndNamesTheSystemWouldShorten) {
    // Refused names come first, then near misses: COM1 and lpt9 are refused while LPT0 and COM10
    // pass, which marks both ends of the port numbers.
    const NameCase cases[] = {
        {"console", "CON", DeviceReason("CON")},
        {"console in lower case with an extension", "con.mp3", DeviceReason("con.mp3")},
        {"printer", "Prn.mp3", DeviceReason("Prn.mp3")},
        {"auxiliary port", "aux.mp3", DeviceReason("aux.mp3")},
        {"null device with two extensions", "NUL.tar.mp3", DeviceReason("NUL.tar.mp3")},
        {"device with spaces before the extension", "nul .mp3", DeviceReason("nul .mp3")},
        {"first serial port", "COM1.mp3", DeviceReason("COM1.mp3")},
        {"ninth printer port", "lpt9.mp3", DeviceReason("lpt9.mp3")},
        {"serial port with a superscript digit", "COM\xC2\xB9.mp3",
         DeviceReason("COM\xC2\xB9.mp3")},
        {"trailing dot", "track.mp3.",
         "Windows would drop the dot or space at the end of track.mp3."},
        {"trailing space", "track.mp3 ",
         "Windows would drop the dot or space at the end of track.mp3 "},
        {"no port number", "COM.mp3", std::nullopt},
        {"port zero", "LPT0.mp3", std::nullopt},
        {"port ten", "COM10.mp3", std::nullopt},
        {"device name inside a longer name", "CONSOLE.mp3", std::nullopt},
        {"device name after the first dot", "track.con.mp3", std::nullopt},
        {"characters for the drive to judge", "a*b?c\"<>|.mp3", std::nullopt},
        {"names outside the code page", "\xD0\x9F\xD0\xB5\xD1\x81\xD0\xBD\xD1\x8F.mp3",
         std::nullopt},
        {"dot and space inside", "a. b.mp3", std::nullopt},
    };
    for (const NameCase& row : cases) {
        SCOPED_TRACE(row.name);
        // EXPECT_EQ lets the loop go on after a failure, so one run reports each row that differs.
        EXPECT_EQ(WhyNameRefused(row.newName), row.reason);
    }
}

}  // namespace
