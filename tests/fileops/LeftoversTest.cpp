#include "fileops/Leftovers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fileops/TemporaryName.h"

namespace {

// A reservation is told by its marker alone: an empty file, or a user's file that merely
// begins like one, is never taken for it.
TEST(LeftoversTest, TellsReservationsByTheirMarker) {
    EXPECT_EQ(ReservationMarker(1234), "vantrel reservation 1234\n");
    const struct {
        const char* name;
        std::string content;
        bool reservation;
    } cases[] = {
        {"our marker", "vantrel reservation 81604378624\n", true},
        {"empty file", "", false},
        {"no batch", "vantrel reservation \n", false},
        {"no line end", "vantrel reservation 12", false},
        {"more after it", "vantrel reservation 12\nID3", false},
        {"letters in the batch", "vantrel reservation 12x\n", false},
        {"an MP3", "ID3\x04\x00", false},
        {"longer than any marker",
         "vantrel reservation " + std::string(kLongestReservationMarker, '3') + "\n", false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsReservationMarker(row.content), row.reservation);
    }
}

// A reservation cut short while its marker was written holds the start of the marker, and that
// alone: a user's file merely as long, or ending in digits, is never taken for one.
TEST(LeftoversTest, TellsAReservationCutShortByTheStartOfItsMarker) {
    const struct {
        const char* name;
        std::string content;
        bool cutShort;
    } cases[] = {
        {"cut before its first byte", "", true},
        {"cut in the prefix", "vantrel res", true},
        {"cut in the batch", "vantrel reservation 8160", true},
        {"a song a byte longer than the prefix, ending in a digit",
         std::string(
             "]\x13\xf0\x8e\x01\x7f\xc2\x99\x10\x00\x5a\x33\xee\x41\x02\x9b\x77\x0c\x88\x21\x05",
             20)
             .append("7"),
         false},
        {"a song that ends in digits", "ID3 track no. 0123456789", false},
        {"letters in the batch", "vantrel reservation 81x", false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsCutShortReservationMarker(row.content), row.cutShort);
    }
}

// The one recogniser a listing asks: a temporary name by its name whatever the file holds, a
// reservation by its content only where a reader is given.
TEST(LeftoversTest, TellsEachKindOfLeftover) {
    const std::string marker = ReservationMarker(7);
    const struct {
        const char* name;
        std::string entry;
        std::optional<std::string> start;  // nothing: no reader
        bool leftover;
    } cases[] = {
        {"temporary name, no reader", TemporaryName(7, 0), std::nullopt, true},
        {"temporary name holding a song", TemporaryName(7, 1), "ID3", true},
        {"reservation", "song.mp3", marker, true},
        {"reservation where none can be", "song.mp3", std::nullopt, false},
        {"song", "song.mp3", "ID3", false},
        {"empty file", "song.mp3", "", false},
        {"old temporary form", ".vantrel-4711-3.tmp", std::nullopt, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EntryStartReader reader;
        if (row.start) {
            reader = [&row] { return row.start; };
        }
        EXPECT_EQ(IsLeftover(row.entry, reader), row.leftover);
    }
}

}  // namespace
