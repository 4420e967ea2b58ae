/*
 * Fills table cells from the files' tags or from their old names and reports what became of each
 * covered row. Both fills take their rows from RowsToFill, write through RowWriter and note one
 * outcome per row, so the report's Rows and Counts stay in step while Changes lists just the cells
 * that differ. PutCells replays those changes in either direction, which undoes a fill or does it
 * again.
 */
#include "core/TableFills.h"

#include <algorithm>
#include <optional>

#include "core/Fields.h"
#include "core/NamePattern.h"
#include "core/ParallelTagRead.h"
#include "core/TagCells.h"
#include "fileops/TagReader.h"

namespace {

RowFillOutcome OutcomeOf(TagReadFailure failure) {
    switch (failure) {
        case TagReadFailure::None:
            return RowFillOutcome::Filled;
        case TagReadFailure::NoTag:
            return RowFillOutcome::NoTag;
        case TagReadFailure::Unreadable:
            return RowFillOutcome::Unreadable;
        case TagReadFailure::NotMp3:
            return RowFillOutcome::NotMp3;
        case TagReadFailure::FileGone:
            return RowFillOutcome::FileGone;
        case TagReadFailure::NotRegularFile:
            return RowFillOutcome::NotRegularFile;
    }
    return RowFillOutcome::Unreadable;
}

// Writes the cells of one row, keeping the cells that get nothing, and notes every change.
class RowWriter {
public:
    RowWriter(FileTable& table, FillReport& report) : m_table(table), m_report(report) {}

    void Put(int column, int row, const std::optional<std::string>& text) {
        // No text keeps the cell, whereas an empty text goes on and clears it.
        if (!text) {
            return;
        }
        const std::string& before = m_table.Cell(column, row);
        if (before == *text) {
            return;
        }
        // Noted before the cell is set, because `before` may refer to the very text that SetCell
        // replaces.
        m_report.Changes.push_back({column, row, before, *text});
        m_table.SetCell(column, row, *text);
    }

private:
    FileTable& m_table;
    FillReport& m_report;
};

void Note(FillReport& report, int row, RowFillOutcome outcome,
          std::optional<TagReaderKind> reader = std::nullopt) {
    report.Rows.push_back({row, outcome, reader});
    ++report.Counts[static_cast<std::size_t>(outcome)];
}

}  // namespace

std::vector<int> RowsToFill(const RenameModel& model, const std::vector<int>& rows) {
    std::vector<int> covered;
    // Only an empty list means all rows. A list such as {0, 99} for a table of 10 rows covers
    // none.
    if (rows.empty()) {
        for (int row = 1; row <= model.FileCount(); ++row) {
            covered.push_back(row);
        }
        return covered;
    }
    for (const int row : rows) {
        if (row >= 1 && row <= model.FileCount()) {
            covered.push_back(row);
        }
    }
    std::sort(covered.begin(), covered.end());
    // std::unique drops only neighbours that are equal, so the sort must come first: {3, 1, 3}
    // becomes {1, 3}.
    covered.erase(std::unique(covered.begin(), covered.end()), covered.end());
    return covered;
}

FillReport FillFromTags(RenameModel& model, const TagReader& reader, const std::vector<int>& rows,
                        const ProgressCallback& progress) {
    const std::vector<int> covered = RowsToFill(model, rows);
    FileTable& table = model.Table();
    std::vector<std::string> paths;
    paths.reserve(covered.size());
    // One path per covered row, in the same order, so results[i] below belongs to covered[i].
    for (const int row : covered) {
        paths.push_back(model.PathOfRow(row));
    }
    const std::vector<std::optional<TagReadResult>> results =
        ReadTagsInParallel(reader, paths, progress);

    FillReport report;
    RowWriter writer(table, report);
    for (std::size_t i = 0; i < covered.size(); ++i) {
        const int row = covered[i];
        // No result at all means the reading stopped before this file; a file that was tried has a
        // result, even if a failure.
        if (!results[i]) {
            Note(report, row, RowFillOutcome::NotReached);
            continue;
        }
        const RowFillOutcome outcome = OutcomeOf(results[i]->Failure);
        if (outcome == RowFillOutcome::Filled) {
            const TagCells cells = CellsOfTag(results[i]->Fields);
            for (const FieldInfo& field : kFields) {
                writer.Put(field.Column, row, cells.At(field.Column));
            }
            Note(report, row, outcome, results[i]->Fields.Reader);
            continue;
        }
        Note(report, row, outcome);
    }
    return report;
}

FillReport FillFromNames(RenameModel& model, const NamePattern& pattern,
                         const std::vector<int>& rows) {
    FillReport report;
    FileTable& table = model.Table();
    RowWriter writer(table, report);
    for (const int row : RowsToFill(model, rows)) {
        std::optional<NameCells> cells = pattern.Match(table.Cell(FileTable::OldFile, row));
        if (!cells) {
            Note(report, row, RowFillOutcome::NoMatch);
            continue;
        }
        // A pattern without "%remix%" leaves the mix in the title, where a tag's title has it:
        // it goes to Remix as it does from a tag, and no remix of another file stays beside it.
        std::optional<std::string>& remix = cells->At(FileTable::Remix);
        std::optional<std::string>& title = cells->At(FileTable::Title);
        if (!remix) {
            // SplitMix returns views into its argument, so the title is copied first: `mix` is
            // still needed after `title` has been overwritten. "Song (Dub Mix)" gives the title
            // "Song" and the remix "Dub Mix".
            const std::string whole = title.value_or(std::string());
            const auto [rest, mix] = SplitMix(whole);
            if (title) {
                title = std::string(rest);
            }
            // Set even when there is no mix, as an empty text, which clears the Remix cell. A
            // pattern that gives no title keeps the Title cell but clears Remix all the same.
            remix = std::string(mix);
        }
        for (const FieldInfo& field : kFields) {
            writer.Put(field.Column, row, cells->At(field.Column));
        }
        Note(report, row, RowFillOutcome::Filled);
    }
    return report;
}

// Uses the same rows and the same match as FillFromNames, so the two agree as long as the table
// does not change in between; it writes nothing.
std::size_t CountNameMatches(const RenameModel& model, const NamePattern& pattern,
                             const std::vector<int>& rows) {
    const std::vector<int> covered = RowsToFill(model, rows);
    return static_cast<std::size_t>(std::count_if(covered.begin(), covered.end(), [&](int row) {
        return pattern.Match(model.Table().Cell(FileTable::OldFile, row)).has_value();
    }));
}

void PutCells(FileTable& table, const std::vector<CellChange>& changes, CellSide side) {
    // Backwards for Before, so that a cell changed twice ends as it first was.
    if (side == CellSide::Before) {
        for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
            table.SetCell(change->Column, change->Row, change->Before);
        }
        return;
    }
    // Forwards, the last change to a cell wins: "a" to "b" and then "b" to "c" ends as "c", where
    // the loop above ends as "a".
    for (const CellChange& change : changes) {
        table.SetCell(change.Column, change.Row, change.After);
    }
}
