#include <cstddef>
#include <string>
#include <string_view>

#include "cli/RunOutput.h"

namespace {

const char* Words(RowState state) {
    switch (state) {
        case RowState::Ready:
            return "to rename";
        case RowState::Unchanged:
        case RowState::LeftOut:  // the command line leaves no row out; such a row keeps its name
            return "unchanged";
        case RowState::Conflict:
            return "would fail";
        case RowState::Renamed:
            return "renamed";
        case RowState::Failed:
            return "failed";
        case RowState::Cancelled:
            return "not attempted";
    }
    return "";
}

// Counts that are zero for every run that went well are left out of a summary.
bool OftenZero(RowState state) {
    return state == RowState::Unchanged || state == RowState::Cancelled;
}

std::string SummaryWords(const Tally& tally, bool apply) {
    std::string words;
    for (RowState outcome : ResultsOfMode(apply)) {
        if (OftenZero(outcome) && tally.Of(outcome) == 0) {
            continue;
        }
        words += words.empty() ? "" : ", ";
        words += std::to_string(tally.Of(outcome)) + " " + Words(outcome);
    }
    return words;
}

class TextOutput : public RunOutput {
public:
    TextOutput(std::FILE* out, bool severalFolders)
        : m_out(out), m_severalFolders(severalFolders) {}

    void Rows(const std::string& folder, const OutputRows& outcome) override {
        if (m_severalFolders) {
            Write(m_batches++ == 0 ? "" : "\n");
            Write(folder);
            Write(":\n");
        }
        for (std::size_t index = 0; index < outcome.RowCount(); ++index) {
            const OutputRow row = outcome.Row(index);
            Write(row.Old);
            Write(" -> ");
            Write(row.New);
            if (row.Outcome.State != RowState::Ready && row.Outcome.State != RowState::Renamed) {
                Write("  (");
                Write(Words(row.Outcome.State));
                if (!row.Reason.empty()) {
                    Write(": ");
                    Write(row.Reason);
                }
                Write(")");
            }
            Write("\n");
        }
        Flush();
    }

    void Summary(const std::vector<FolderTally>& folders, bool apply, bool stopped) override {
        Tally total;
        if (m_severalFolders && m_batches != 0) {
            Write("\n");
        }
        for (const FolderTally& folder : folders) {
            total.Add(folder.Rows);
            if (m_severalFolders) {
                Write(folder.Folder + ": " + SummaryWords(folder.Rows, apply) + "\n");
            }
        }
        const std::size_t count = folders.size();
        Write("in all, " + std::to_string(count) + (count == 1 ? " folder" : " folders") +
              (stopped ? " before the stop: " : ": ") + SummaryWords(total, apply) + "\n");
        Flush();
        std::fflush(m_out);
    }

private:
    // A row is written in up to eight pieces: gathered into blocks, a large folder's rows
    // take a few hundred stream calls instead of one per piece.
    void Write(std::string_view bytes) {
        m_pending.append(bytes);
        if (m_pending.size() >= kBlockBytes) {
            Flush();
        }
    }
    void Flush() {
        std::fwrite(m_pending.data(), 1, m_pending.size(), m_out);
        m_pending.clear();
    }

    static constexpr std::size_t kBlockBytes = 64 * 1024;
    std::FILE* m_out;
    std::string m_pending;
    bool m_severalFolders;
    int m_batches = 0;
};

}  // namespace

std::unique_ptr<RunOutput> MakeTextOutput(std::FILE* out, bool severalFolders) {
    return std::make_unique<TextOutput>(out, severalFolders);
}
