/*
 * Builds the summary line of a batch by appending pieces to one string, so the order of the calls
 * is the order of the line. SummaryWords chooses which states to name by what the counts are of,
 * AddLinks adds detail to the rows to rename, and AddLeftOut closes the line with the rows left
 * out and their reasons.
 */
#include "words/SummaryWords.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "words/LeftOutWords.h"

namespace {

// Puts a comma only before a piece that follows another: adding 1 failed to "4 renamed" gives "4
// renamed, 1 failed".
void Add(std::string& words, std::size_t count, std::string_view what) {
    if (!words.empty()) {
        words += ", ";
    }
    words += std::to_string(count);
    words += ' ';
    words += what;
}

// "5 to rename, 2 of them in a chain, 3 in a swap": a cycle of any length swaps names.
void AddLinks(std::string& words, const RowCounts& counts) {
    // Said with the first count that is not zero, then emptied. With no chained rows and 3 swapped
    // ones the text is ", 3 of them in a swap".
    std::string_view ofThem = " of them";
    for (const auto& [count, how] :
         {std::pair{counts.Chained, " in a chain"}, {counts.Swapped, " in a swap"}}) {
        if (count != 0) {
            words += ", ";
            words += std::to_string(count);
            words += ofThem;
            words += how;
            ofThem = "";
        }
    }
}

// "12 left out: no tag", "14 left out: 12 no tag, 2 hidden": the reasons, most rows first, where
// the batch told them for every row it left out.
void AddLeftOut(std::string& words, const RowCounts& counts) {
    const std::size_t leftOut = counts.Of(RowState::LeftOut);
    if (leftOut == 0) {
        return;
    }
    Add(words, leftOut, StateWords(RowState::LeftOut));
    std::vector<std::pair<std::size_t, LeftOutReason>> reasons;
    std::size_t told = 0;
    // Casting the index to a reason relies on the enum's values running from 0 to
    // kLeftOutReasonCount - 1 without gaps.
    for (std::size_t index = 0; index < kLeftOutReasonCount; ++index) {
        const auto reason = static_cast<LeftOutReason>(index);
        if (counts.Of(reason) != 0) {
            reasons.emplace_back(counts.Of(reason), reason);
            told += counts.Of(reason);
        }
    }
    // If 14 rows are left out but the reasons cover only 12, the line stops at "14 left out", as a
    // partial list would seem to account for them all.
    if (told != leftOut) {
        return;
    }
    // Being stable, the sort keeps reasons with equal counts in the order of the enum.
    std::stable_sort(reasons.begin(), reasons.end(),
                     [](const auto& one, const auto& other) { return one.first > other.first; });
    words += ": ";
    // A single reason covers the whole count just given, so its number is not repeated.
    if (reasons.size() == 1) {
        words += LeftOutCountWords(reasons.front().second);
        return;
    }
    // The list starts as its own empty string so that Add puts no comma before the first reason;
    // adding to words directly would give "14 left out: , 12 no tag".
    std::string list;
    for (const auto& [count, reason] : reasons) {
        Add(list, count, LeftOutCountWords(reason));
    }
    words += list;
}

}  // namespace

std::string_view StateWords(RowState state) {
    switch (state) {
        case RowState::Ready:
            return "to rename";
        case RowState::Unchanged:
            return "unchanged";
        case RowState::Conflict:
            return "would fail";
        case RowState::Renamed:
            return "renamed";
        case RowState::Failed:
            return "failed";
        case RowState::Cancelled:
            return "not attempted";
        // Shares the return after the switch, which also serves a value that matches no case.
        case RowState::LeftOut:
            break;
    }
    return "left out";
}

std::string SummaryWords(const RowCounts& counts, SummaryOf what) {
    std::string words;
    // With no rows the line is "0 files listed", whatever the counts are of.
    if (counts.Rows() == 0) {
        Add(words, 0, "files listed");
        return words;
    }
    const auto add = [&](RowState state) { Add(words, counts.Of(state), StateWords(state)); };
    // Counts that are zero for every batch that went well are named only when they are not.
    const auto addUnlessZero = [&](RowState state) {
        if (counts.Of(state) != 0) {
            add(state);
        }
    };
    if (what == SummaryOf::Undo) {
        const std::size_t givenBack = counts.Of(RowState::Renamed);
        Add(words, givenBack, givenBack == 1 ? "name given back" : "names given back");
        addUnlessZero(RowState::Unchanged);
        addUnlessZero(RowState::Failed);
    } else if (what == SummaryOf::Outcome) {
        // Renamed and failed are named even at zero, so a run without failures reads "4 renamed, 0
        // failed".
        add(RowState::Renamed);
        addUnlessZero(RowState::Unchanged);
        add(RowState::Failed);
        addUnlessZero(RowState::Cancelled);
    } else {
        add(RowState::Ready);
        // Must come straight after the Ready count: AddLinks writes its comma unchecked, and its
        // "of them" refers to that number.
        AddLinks(words, counts);
        addUnlessZero(RowState::Unchanged);
        add(RowState::Conflict);
    }
    AddLeftOut(words, counts);
    return words;
}
