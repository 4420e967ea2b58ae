/*
 * Checks an order of file names in which runs of digits count by value and letters without regard
 * to case. Leading zeros and case decide only between names that are otherwise equal, so that
 * different names still have a fixed order. Pairs are put to NaturalLess directly, and the last
 * test puts whole shuffled lists to SortNaturally.
 */
#include "fileops/NaturalOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

struct OrderCase {
    const char* name;
    std::string first;
    std::string second;
};

// In every row `first` comes strictly before `second`; most rows are chosen so that a plain
// byte comparison would give the opposite answer.
const OrderCase kOrderCases[] = {
    {"digit runs by value", "track2.mp3", "track10.mp3"},
    {"letters ignore case", "a.mp3", "B.mp3"},
    {"case ties broken by bytes", "B.mp3", "b.mp3"},
    {"case ties broken by bytes at the first difference", "Track1", "track1"},
    {"leading zeros ignored for the value", "track9", "track010"},
    {"equal values ties broken by bytes", "track02", "track2"},
    {"leading zeros decide only after the rest", "track2a", "track02b"},
    {"run beyond 64 bits by length", "a99999999999999999999", "a100000000000000000000"},
    {"long runs of equal length digit by digit", "a123456789012345678901234567890b",
     "a123456789012345678901234567891a"},
    {"254 digits before 255", std::string(254, '9'), "1" + std::string(254, '0')},
    {"255 digits before 256", std::string(255, '9'), "1" + std::string(255, '0')},
    {"long run of zeros before a small value", "a2", "a0000000000000000000000000000003"},
    {"value zero before one", "a000", "a1"},
    {"prefix first", "track", "track1"},
    {"prefix before the extension", "a.mp3", "a1.mp3"},
    {"punctuation below digits", "-b", "1a"},
    {"digits below letters", "9z", "a"},
    {"letters lowered above underscore", "_b", "Ab"},
    {"bytes above 0x7f after ASCII", "z.mp3", "\xff\xfe.mp3"},
    {"bytes above 0x7f are not folded", "\xc3\x89.mp3", "\xc3\xa9.mp3"},
};

TEST(NaturalOrderTest, OrdersEachPairOneWayOnly) {
    for (const OrderCase& row : kOrderCases) {
        SCOPED_TRACE(row.name);
        // A byte comparison would put track10 before track2, since '1' is below '2'; by value 2
        // comes before 10.
        EXPECT_TRUE(NaturalLess(row.first, row.second));
        // Asked the other way round as well, because a comparison that answers true both ways
        // breaks what std::sort relies on.
        EXPECT_FALSE(NaturalLess(row.second, row.first));
    }
}

TEST(NaturalOrderTest, NameIsNotBeforeItself) {
    for (const std::string_view name : {"", "track01.mp3", "99999999999999999999999"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(NaturalLess(name, name));
    }
}

TEST(NaturalOrderTest, SortGivesTheSameOrderFromAnyStart) {
    // A.MP4 comes after both A.mp3 and a.mp3, because 4 against 3 decides before case is looked
    // at. 01.mp3 and 1.mp3 have the same value, so their bytes decide and '0' comes first.
    const std::vector<std::string> expected = {
        "-bonus.mp3",
        "01.mp3",
        "1.mp3",
        "2.mp3",
        "10.mp3",
        "_x.mp3",
        "A.mp3",
        "a.mp3",
        "A.MP4",
        "a1.mp3",
        "a2.mp3",
        "a10.mp3",
        "a99999999999999999999.mp3",
        "a100000000000000000000.mp3",
        "B.mp3",
        "track2.mp3",
        "Track10.mp3",
        "track10.mp3",
        "\xff\xfe.mp3",
    };
    // A fixed seed, so a round that fails comes back on the next run.
    std::mt19937 random(20240611);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::string> names = expected;
        std::shuffle(names.begin(), names.end(), random);
        SortNaturally(names);
        EXPECT_EQ(names, expected);
    }
}

}  // namespace
