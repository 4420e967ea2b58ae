/*
 * Prints a run as plain text. Rows and Summary put their pieces into one pending buffer through
 * Write, and Flush hands it to the stream at the end of each call or once a block is full. The
 * count of batches is kept between calls, because it decides where blank lines go.
 */
#include <cstddef>
#include <string>
#include <string_view>

#include "cli/RunOutput.h"
#include "words/SummaryWords.h"

namespace {

class TextOutput : public RunOutput {
public:
    TextOutput(std::FILE* out, bool severalFolders)
        : m_out(out), m_severalFolders(severalFolders) {}

    void Rows(const std::string& folder, const OutputRows& outcome) override {
        if (m_severalFolders) {
            // The first folder has no blank line above it.
            Write(m_batches++ == 0 ? "" : "\n");
            Write(folder);
            Write(":\n");
        }
        for (std::size_t index = 0; index < outcome.RowCount(); ++index) {
            const OutputRow row = outcome.Row(index);
            Write(row.Old);
            Write(" -> ");
            Write(row.New);
            // A row that went through, or would, is only "old -> new"; others add their state and,
            // if there is one, the reason in brackets.
            if (row.Outcome.State != RowState::Ready && row.Outcome.State != RowState::Renamed) {
                Write("  (");
                Write(StateWords(row.Outcome.State));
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

    void Summary(const std::vector<FolderCounts>& folders, bool apply, bool stopped) override {
        const SummaryOf what = apply ? SummaryOf::Outcome : SummaryOf::Plan;
        RowCounts total;
        // Parts the summary from the rows, if any folder was printed.
        if (m_severalFolders && m_batches != 0) {
            Write("\n");
        }
        for (const FolderCounts& folder : folders) {
            total += folder.Rows;
            if (m_severalFolders) {
                Write(folder.Folder + ": " + SummaryWords(folder.Rows, what) + "\n");
            }
        }
        const std::size_t count = folders.size();
        // Two folders after a stop begin "in all, 2 folders before the stop: ".
        Write("in all, " + std::to_string(count) + (count == 1 ? " folder" : " folders") +
              (stopped ? " before the stop: " : ": ") + SummaryWords(total, what) + "\n");
        Flush();
        std::fflush(m_out);
    }

private:
    // A row is written in up to eight pieces: gathered into blocks, a large folder's rows
    // take a few hundred stream calls instead of one per piece.
    void Write(std::string_view bytes) {
        m_pending.append(bytes);
        // Checked after appending, so a long piece may pass the block size but is never split.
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
