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

// Counts that are zero for every batch that went well are named only when they are not.
void AddUnlessZero(std::string& words, std::size_t count, std::string_view what) {
    if (count != 0) {
        Add(words, count, what);
    }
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

std::string SummaryWords(const RowCounts& counts, SummaryOf what) {
    std::string words;
    if (counts.Rows() == 0) {
        Add(words, 0, "files listed");
        return words;
    }
    if (what == SummaryOf::Outcome) {
        Add(words, counts.Of(RowState::Renamed), "renamed");
        AddUnlessZero(words, counts.Of(RowState::Unchanged), "unchanged");
        Add(words, counts.Of(RowState::Failed), "failed");
        AddUnlessZero(words, counts.Of(RowState::Cancelled), "not attempted");
    } else {
        Add(words, counts.Of(RowState::Ready), "to rename");
        AddLinks(words, counts);
        AddUnlessZero(words, counts.Of(RowState::Unchanged), "unchanged");
        Add(words, counts.Of(RowState::Conflict), "would fail");
    }
    AddUnlessZero(words, counts.Of(RowState::LeftOut), "left out");
    return words;
}
