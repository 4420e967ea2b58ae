/*
 * Follows rows through the two steps that make a summary line: CountRows turns the outcomes into a
 * RowCounts, and SummaryWords puts those counts into words for a plan, a finished rename or an
 * undo. Between the two steps counts can be added with +=, which is how several batches come to
 * share one line. The tests compare whole lines, so the order of the counts, the commas and the
 * plurals are fixed here too.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

#include "core/RowCounts.h"
#include "words/SummaryWords.h"

namespace {

// Builds outcomes from state and link alone. The reason is None throughout, as the expected lines
// tell rows apart by those two only.
std::vector<RowOutcome> Reports(std::initializer_list<std::pair<RowState, RowLink>> rows) {
    std::vector<RowOutcome> reports;
    for (const auto& [state, link] : rows) {
        reports.push_back({state, RowReason::None, link});
    }
    return reports;
}

constexpr RowLink kAlone = RowLink::Alone;

// The counts every summary names stand even at zero; those that are zero for a batch that went
// well are named only when they are not.
TEST(SummaryWordsTest, NamesTheCountsOfItsKind) {
    // The same states read differently by kind: a Renamed row is "renamed" in an outcome and a
    // "name given back" in an undo. Chains and swaps are parts of the number to rename, not
    // additions to it: one Chain and two Cycle rows give "3 to rename, 1 of them in a chain, 2 in
    // a swap". An empty list says "0 files listed" in place of a row of zeros.
    const struct {
        const char* name;
        std::vector<RowOutcome> reports;
        SummaryOf what;
        const char* expected;
    } cases[] = {
        {"no rows", {}, SummaryOf::Plan, "0 files listed"},
        {"no rows renamed", {}, SummaryOf::Outcome, "0 files listed"},
        {"a plan with nothing wrong",
         Reports({{RowState::Ready, kAlone}, {RowState::Ready, kAlone}}), SummaryOf::Plan,
         "2 to rename, 0 would fail"},
        {"a plan of swaps only",
         Reports({{RowState::Ready, RowLink::Cycle}, {RowState::Ready, RowLink::Cycle}}),
         SummaryOf::Plan, "2 to rename, 2 of them in a swap, 0 would fail"},
        {"a plan of every kind",
         Reports({{RowState::Ready, RowLink::Chain},
                  {RowState::Ready, RowLink::Cycle},
                  {RowState::Ready, RowLink::Cycle},
                  {RowState::Unchanged, kAlone},
                  {RowState::Conflict, kAlone},
                  {RowState::LeftOut, kAlone}}),
         SummaryOf::Plan,
         "3 to rename, 1 of them in a chain, 2 in a swap, 1 unchanged, 1 would fail, 1 left out"},
        {"a rename that went well", Reports({{RowState::Renamed, RowLink::Chain}}),
         SummaryOf::Outcome, "1 renamed, 0 failed"},
        {"a rename of every kind",
         Reports({{RowState::Renamed, kAlone},
                  {RowState::Unchanged, kAlone},
                  {RowState::Failed, kAlone},
                  {RowState::Failed, kAlone},
                  {RowState::Cancelled, kAlone},
                  {RowState::LeftOut, kAlone}}),
         SummaryOf::Outcome, "1 renamed, 1 unchanged, 2 failed, 1 not attempted, 1 left out"},
        {"an undo that went well",
         Reports({{RowState::Renamed, kAlone}, {RowState::Renamed, kAlone}}), SummaryOf::Undo,
         "2 names given back"},
        {"an undo of one file", Reports({{RowState::Renamed, kAlone}}), SummaryOf::Undo,
         "1 name given back"},
        {"an undo of every kind",
         Reports({{RowState::Renamed, kAlone},
                  {RowState::Unchanged, kAlone},
                  {RowState::Failed, kAlone},
                  {RowState::Failed, kAlone}}),
         SummaryOf::Undo, "1 name given back, 1 unchanged, 2 failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SummaryWords(CountRows(c.reports), c.what), c.expected);
    }
}

// A run over several folders sums them up in one line.
TEST(SummaryWordsTest, CountsOfSeveralBatchesAddUp) {
    // The sums are made on counts, not on words: 1 + 1 chained rows give "2 to rename, 2 of them
    // in a chain", and the one conflict comes from the second batch.
    RowCounts total = CountRows(Reports({{RowState::Ready, RowLink::Chain}}));
    total += CountRows(Reports({{RowState::Ready, RowLink::Chain}, {RowState::Conflict, kAlone}}));
    EXPECT_EQ(SummaryWords(total, SummaryOf::Plan),
              "2 to rename, 2 of them in a chain, 1 would fail");
}

// The left-out rows are told by reason where their batch gave one for each: the reason alone
// when there is one, else each with its count, most rows first; summed over a run.
TEST(SummaryWordsTest, LeftOutRowsAreToldByReason) {
    // Four left-out rows shared by the cases below, which differ only in the reasons given beside
    // them, one for each row.
    const std::vector<RowOutcome> leftOut(4, {RowState::LeftOut, RowReason::None, kAlone});
    constexpr LeftOutReason kNoTag = LeftOutReason::NoTag;
    constexpr LeftOutReason kHidden = LeftOutReason::Hidden;
    // Equal counts fall back on the order of the reasons themselves, not on which came first in
    // the list: NoTag leads the third row's list, yet the words begin with "2 folder". With no
    // reasons at all, the number stands alone.
    const struct {
        const char* name;
        std::vector<LeftOutReason> reasons;
        const char* expected;
    } cases[] = {
        {"one reason", {kNoTag, kNoTag, kNoTag, kNoTag}, "0 renamed, 0 failed, 4 left out: no tag"},
        {"two reasons, most first",
         {kHidden, kNoTag, kNoTag, kNoTag},
         "0 renamed, 0 failed, 4 left out: 3 no tag, 1 hidden"},
        {"as many of each, in the reasons' order",
         {kNoTag, LeftOutReason::Folder, kNoTag, LeftOutReason::Folder},
         "0 renamed, 0 failed, 4 left out: 2 folder, 2 no tag"},
        {"no reasons given", {}, "0 renamed, 0 failed, 4 left out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SummaryWords(CountRows(leftOut, c.reasons), SummaryOf::Outcome), c.expected);
    }
    // The reasons are ordered after the sum, not batch by batch: Hidden comes first with 1, NoTag
    // follows with 2, and the line reads "2 no tag, 1 hidden". The spans take 1 and 2 rows to
    // match the reasons passed with them.
    RowCounts run = CountRows(std::span(leftOut).first(1), std::vector<LeftOutReason>{kHidden});
    run += CountRows(std::span(leftOut).first(2), std::vector<LeftOutReason>{kNoTag, kNoTag});
    EXPECT_EQ(SummaryWords(run, SummaryOf::Plan),
              "0 to rename, 0 would fail, 3 left out: 2 no tag, 1 hidden");
}

}  // namespace
