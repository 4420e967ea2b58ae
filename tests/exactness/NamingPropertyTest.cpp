// The program's ReplaceAll and BuildNewName against the reference on many random inputs, and
// proof that this comparison notices the faults a rewrite of the builder is likely to make.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/NewNameBuilder.h"
#include "core/TextSubstitution.h"
#include "tests/exactness/CaseShrinker.h"
#include "tests/exactness/NamingComparison.h"
#include "tests/exactness/PlantedFaults.h"
#include "tests/exactness/RandomCases.h"

namespace {

// 200,000 cases of each kind per run, in four shards with seeds of their own, so that the test
// runner can take them side by side.
constexpr std::uint64_t kSeed = 0x7661'6E74'7265'6C31;
constexpr int kShardCount = 4;
constexpr int kCasesPerShard = 50'000;

// The first random case of a shard on which the program under test and the reference differ,
// shrunk, with both results; empty when they agree on all of them.
template <typename Case>
std::string FirstMismatch(
    int shard, const std::function<Case(RandomCases&, int index)>& nextCase,
    const std::function<std::optional<std::string>(const Case&)>& mismatchOf) {
    RandomCases random(kSeed + static_cast<std::uint64_t>(shard));
    for (int i = 0; i < kCasesPerShard; ++i) {
        const Case randomCase = nextCase(random, i);
        if (mismatchOf(randomCase)) {
            const Case minimal = Shrink(randomCase, [&](const Case& candidate) {
                return mismatchOf(candidate).has_value();
            });
            return "shard " + std::to_string(shard) + ", random case " + std::to_string(i) +
                   ", shrunk to:\n" + *mismatchOf(minimal);
        }
    }
    return {};
}

// Rule flags go round all 64 combinations.
std::string FirstNamingMismatch(int shard, const NameBuilder& underTest) {
    return FirstMismatch<NamingCase>(
        shard,
        [](RandomCases& random, int index) {
            return random.NextNamingCase(static_cast<unsigned>(index % 64));
        },
        [&](const NamingCase& namingCase) { return BuildNewNameMismatch(namingCase, underTest); });
}

std::string FirstReplaceMismatch(int shard, const TextReplacer& underTest) {
    return FirstMismatch<ReplaceCase>(
        shard, [](RandomCases& random, int) { return random.NextReplaceCase(); },
        [&](const ReplaceCase& replaceCase) { return ReplaceAllMismatch(replaceCase, underTest); });
}

class NamingShard : public ::testing::TestWithParam<int> {};

TEST_P(NamingShard, ReplaceAllMatchesTheReference) {
    const std::string mismatch = FirstReplaceMismatch(GetParam(), ReplaceAll);
    EXPECT_TRUE(mismatch.empty()) << mismatch;
}

TEST_P(NamingShard, BuildNewNameMatchesTheReference) {
    const std::string mismatch = FirstNamingMismatch(GetParam(), BuildNewName);
    EXPECT_TRUE(mismatch.empty()) << mismatch;
}

INSTANTIATE_TEST_SUITE_P(NamingProperty, NamingShard, ::testing::Range(0, kShardCount));

// A planted fault is noticed in the first shard where it shows.
std::string FirstNamingMismatchInAnyShard(const NameBuilder& underTest) {
    for (int shard = 0; shard < kShardCount; ++shard) {
        std::string mismatch = FirstNamingMismatch(shard, underTest);
        if (!mismatch.empty()) {
            return mismatch;
        }
    }
    return {};
}

// Steps are counted from 0 here: 0 to 11 fill in the placeholders, 12 is the blanks rule, 13
// the "___" rule, 15 the "__" rule.
struct PlantedBuilderFault {
    const char* name;
    void (*plant)(NamingTable& steps);
    bool noticed;
};

const PlantedBuilderFault kBuilderFaults[] = {
    {"no fault: the steps as the program has them", [](auto&) {}, false},
    {"\"___\" rule makes two passes",
     [](auto& steps) { steps[13] = ReplaceStep(&NamingOptions::c1, "___", "__", 2); }, true},
    {"\"__\" rule makes one pass",
     [](auto& steps) { steps[15] = ReplaceStep(&NamingOptions::c3, "__", "_", 1); }, true},
    {"\"__\" rule makes three passes",
     [](auto& steps) { steps[15] = ReplaceStep(&NamingOptions::c3, "__", "_", 3); }, true},
    {"\"()\" rule makes two passes",
     [](auto& steps) { steps[14] = ReplaceStep(&NamingOptions::c2, "()", "", 2); }, true},
    {"\"___\" rule switched by c3",
     [](auto& steps) { steps[13] = ReplaceStep(&NamingOptions::c3, "___", "__", 1); }, true},
    {"lower case after the extension rule", [](auto& steps) { std::swap(steps[16], steps[17]); },
     true},
    {"\"()\" removed before \"___\" is shortened",
     [](auto& steps) { std::swap(steps[13], steps[14]); }, true},
    {"blanks replaced before the fields are filled in",
     [](auto& steps) { std::rotate(steps.begin(), steps.begin() + 12, steps.begin() + 13); }, true},
    {"group tag filled in first",
     [](auto& steps) { std::rotate(steps.begin(), steps.begin() + 4, steps.begin() + 5); }, true},
    {"title filled in before artist", [](auto& steps) { std::swap(steps[1], steps[2]); }, true},
    {"album filled in before the group tag", [](auto& steps) { std::swap(steps[4], steps[5]); },
     true},
    {"key filled in before BPM", [](auto& steps) { std::swap(steps[10], steps[11]); }, true},
    {"extension rule also takes \"_.MP3\"",
     [](auto& steps) { steps.push_back(ReplaceStep(&NamingOptions::c5, "_.MP3", ".MP3", 1)); },
     true},
};

TEST(NamingProperty, NoticesEveryPlantedBuilderFault) {
    for (const PlantedBuilderFault& fault : kBuilderFaults) {
        SCOPED_TRACE(fault.name);
        NamingTable steps = ProgramTable();
        fault.plant(steps);
        const std::string mismatch = FirstNamingMismatchInAnyShard(BuilderOf(std::move(steps)));
        EXPECT_EQ(!mismatch.empty(), fault.noticed) << mismatch;
    }
}

// Scans from the right end instead of the left: reversing the texts turns the program's
// leftmost-first scan into a rightmost-first one.
void ReplaceRightmostFirst(std::string& s, std::string_view oldText, std::string_view newText) {
    std::reverse(s.begin(), s.end());
    ReplaceAll(s, std::string(oldText.rbegin(), oldText.rend()),
               std::string(newText.rbegin(), newText.rend()));
    std::reverse(s.begin(), s.end());
}

// Goes on removing until no occurrence is left, which also removes what closes up behind the
// scan position.
void RemoveUntilNoneLeft(std::string& s, std::string_view oldText, std::string_view newText) {
    ReplaceAll(s, oldText, newText);
    while (newText.empty() && !oldText.empty() && s.find(oldText) != std::string::npos) {
        ReplaceAll(s, oldText, newText);
    }
}

TEST(NamingProperty, NoticesPlantedReplaceAllFaults) {
    const std::pair<const char*, TextReplacer> faults[] = {
        {"rightmost occurrence first", ReplaceRightmostFirst},
        {"removes until none is left", RemoveUntilNoneLeft},
    };
    for (const auto& [name, faulty] : faults) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(FirstReplaceMismatch(0, faulty).empty());
    }
}

// A failure names the smallest input that still shows it, so the report can be read at once.
TEST(NamingProperty, ShrinksAFailingCaseToItsCore) {
    NamingTable steps = ProgramTable();
    steps[13] = ReplaceStep(&NamingOptions::c1, "___", "__", 2);
    const NameBuilder twoPassBuilder = BuilderOf(std::move(steps));
    NamingCase failing;
    failing.Options.Template = "01__%artist%_-_____x.mp3";
    failing.Fields = {"01", "Some Artist", "Title", "Club Mix"};

    const NamingCase minimal = Shrink(failing, [&](const NamingCase& candidate) {
        return BuildNewNameMismatch(candidate, twoPassBuilder).has_value();
    });

    EXPECT_EQ(BuildNewNameMismatch(minimal, twoPassBuilder),
              "  template:     \"____\"\n"
              "  track:        \"\"\n"
              "  artist:       \"\"\n"
              "  title:        \"\"\n"
              "  remix:        \"\"\n"
              "  album:        \"\"\n"
              "  year:         \"\"\n"
              "  disc:         \"\"\n"
              "  genre:        \"\"\n"
              "  albumartist:  \"\"\n"
              "  bpm:          \"\"\n"
              "  key:          \"\"\n"
              "  groupid:      \"\"\n"
              "  flags on: c1\n"
              "  reference gives: \"___\"\n"
              "  program gives:   \"__\"\n");
}

TEST(NamingProperty, ShrinksAFailingReplacementToItsCore) {
    const ReplaceCase minimal =
        Shrink(ReplaceCase{"x(()())\xE9y", "()", ""}, [](const ReplaceCase& candidate) {
            return ReplaceAllMismatch(candidate, RemoveUntilNoneLeft).has_value();
        });

    EXPECT_EQ(ReplaceAllMismatch(minimal, RemoveUntilNoneLeft),
              "  S:   \"(())\"\n"
              "  Old: \"()\"\n"
              "  New: \"\"\n"
              "  reference gives: \"()\"\n"
              "  program gives:   \"\"\n");
}

}  // namespace
