#include "fileops/Leftovers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LeftoversTest, TellsTemporaryNamesByTheirForm) {
    EXPECT_EQ(TemporaryName(4711, 3), ".vantrel-4711-3.tmp");
    const struct {
        const char* name;
        std::string entry;
        bool temporary;
    } cases[] = {
        {"our form", ".vantrel-4711-3.tmp", true},
        {"no counter", ".vantrel-4711.tmp", false},
        {"letters in the id", ".vantrel-47a1-3.tmp", false},
        {"a user's file", "vantrel-4711-3.tmp", false},
        {"another suffix", ".vantrel-4711-3.mp3", false},
        {"empty id", ".vantrel--3.tmp", false},
        {"just the parts", ".vantrel-.tmp", false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsTemporaryName(row.entry), row.temporary);
    }
}

// A reservation is told by its marker alone: an empty file, or a user's file that merely
// begins like one, is never taken for it.
TEST(LeftoversTest, TellsReservationsByTheirMarker) {
    EXPECT_EQ(ReservationMarker("12-34-5"), "vantrel reservation 12-34-5\n");
    const struct {
        const char* name;
        std::string content;
        bool reservation;
    } cases[] = {
        {"our marker", "vantrel reservation 12-1766400000000000000-0\n", true},
        {"empty file", "", false},
        {"no line end", "vantrel reservation 12-34-5", false},
        {"more after it", "vantrel reservation 12-34-5\nID3", false},
        {"two parts of the id", "vantrel reservation 12-34\n", false},
        {"letters in the id", "vantrel reservation 12-3x-5\n", false},
        {"an MP3", "ID3\x04\x00", false},
        {"longer than any marker",
         "vantrel reservation 1-2-" + std::string(kLongestReservationMarker, '3') + "\n", false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsReservationMarker(row.content), row.reservation);
    }
}

}  // namespace
