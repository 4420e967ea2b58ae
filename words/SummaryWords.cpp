#include "words/SummaryWords.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace {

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
        case RowState::LeftOut:
            break;
    }
    return "left out";
}

std::string SummaryWords(const RowCounts& counts, SummaryOf what) {
    std::string words;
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
        add(RowState::Renamed);
        addUnlessZero(RowState::Unchanged);
        add(RowState::Failed);
        addUnlessZero(RowState::Cancelled);
    } else {
        add(RowState::Ready);
        AddLinks(words, counts);
        addUnlessZero(RowState::Unchanged);
        add(RowState::Conflict);
    }
    addUnlessZero(RowState::LeftOut);
    return words;
}
