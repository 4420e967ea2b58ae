#include "core/Journal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <unordered_set>

#include "core/WorkInParts.h"
#include "fileops/FileSystem.h"
#include "fileops/Fnv1a.h"
#include "fileops/NameRules.h"
#include "fileops/PathText.h"

namespace {

constexpr std::string_view kFirstLine = "mp3vantrel journal 2";
constexpr std::string_view kMagic = "mp3vantrel journal ";

constexpr std::string_view kStateWords[] = {"pending", "complete", "undoing", "undone"};

constexpr bool NeedsEscape(unsigned char byte) {
    return byte <= ' ' || byte >= 0x7F || byte == '%';
}

// NeedsEscape for every byte, looked up: the writer tests each byte of every name.
constexpr std::array<bool, 256> kNeedsEscape = [] {
    std::array<bool, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte) {
        table[byte] = NeedsEscape(static_cast<unsigned char>(byte));
    }
    return table;
}();

// Names are bytes: every byte that could split a line or a field is written as %XX. A journal
// of 100,000 files holds some ten million bytes, so the text is widened once for the worst case
// and written through a pointer, rather than appended to piece by piece.
void AppendEscaped(std::string& out, std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    const std::size_t start = out.size();
    out.resize(start + 3 * text.size());
    char* const begin = out.data();
    char* write = begin + start;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (kNeedsEscape[byte]) {
            write[0] = '%';
            write[1] = kHex[byte >> 4];
            write[2] = kHex[byte & 15];
            write += 3;
        } else {
            *write++ = c;
        }
    }
    out.resize(static_cast<std::size_t>(write - begin));
}

// A space and the number, without the temporary string std::to_string makes.
template <typename Number>
void AppendNumber(std::string& out, Number value) {
    char digits[24] = {' '};
    const auto [end, error] = std::to_chars(digits + 1, digits + sizeof digits, value);
    out.append(digits, end);
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Only the spelling AppendEscaped writes is accepted, so one name has one form.
std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte != '%') {
            if (NeedsEscape(byte)) {
                return std::nullopt;
            }
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) {
            return std::nullopt;
        }
        const int high = HexValue(text[i + 1]);
        const int low = HexValue(text[i + 2]);
        const auto decoded = static_cast<unsigned char>(high * 16 + low);
        if (high < 0 || low < 0 || !NeedsEscape(decoded)) {
            return std::nullopt;
        }
        out += static_cast<char>(decoded);
        i += 2;
    }
    return out;
}

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    // from_chars takes no "+" and no spaces; a leading zero is allowed only for zero itself.
    if (text.empty() || (text.size() > 1 && text[0] == '0')) {
        return std::nullopt;
    }
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// Modification times before 1970 are negative; "-0" is not a spelling std::to_string writes.
std::optional<std::int64_t> ParseSigned(std::string_view text) {
    if (text.substr(0, 1) != "-") {
        return ParseNumber<std::int64_t>(text);
    }
    const std::optional<std::int64_t> magnitude = ParseNumber<std::int64_t>(text.substr(1));
    if (!magnitude || *magnitude == 0) {
        // INT64_MIN itself is never a modification time a file system gives.
        return std::nullopt;
    }
    return -*magnitude;
}

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t space = line.find(' ', start);
        fields.push_back(line.substr(start, space - start));
        if (space == std::string_view::npos) {
            return fields;
        }
        start = space + 1;
    }
}

// Reads one line at a time; a line must end in "\n".
class LineReader {
public:
    explicit LineReader(std::string_view bytes) : m_bytes(bytes) {}

    std::optional<std::string_view> Next() {
        const std::size_t end = m_bytes.find('\n', m_position);
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        std::string_view line = m_bytes.substr(m_position, end - m_position);
        m_position = end + 1;
        return line;
    }
    std::size_t Position() const { return m_position; }
    bool AtEnd() const { return m_position == m_bytes.size(); }

private:
    std::string_view m_bytes;
    std::size_t m_position = 0;
};

// "word value" with a value unescaped into `out`.
bool ParseNamedLine(std::optional<std::string_view> line, std::string_view word, std::string& out) {
    if (!line || line->substr(0, word.size() + 1) != std::string(word) + " ") {
        return false;
    }
    std::optional<std::string> value = Unescape(line->substr(word.size() + 1));
    if (!value || value->empty()) {
        return false;
    }
    out = std::move(*value);
    return true;
}

bool IsBatchId(std::string_view id) {
    if (id.empty() || id.size() > 64) {
        return false;
    }
    for (const char c : id) {
        const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                           (c >= 'a' && c <= 'z') || c == '-' || c == '_';
        if (!plain) {
            return false;
        }
    }
    return true;
}

JournalReading Refused(JournalDefect defect) {
    return {{}, defect};
}

std::optional<JournalFile> ParseFileLine(std::string_view line) {
    const std::vector<std::string_view> fields = Fields(line);
    if ((fields.size() != 7 && fields.size() != 8) || fields[0] != "file") {
        return std::nullopt;
    }
    const auto device = ParseNumber<std::uint64_t>(fields[1]);
    const auto inode = ParseNumber<std::uint64_t>(fields[2]);
    const auto size = ParseNumber<std::uint64_t>(fields[3]);
    const auto modified = ParseSigned(fields[4]);
    std::optional<std::string> oldName = Unescape(fields[5]);
    std::optional<std::string> newName = Unescape(fields[6]);
    std::optional<std::string> temporary =
        fields.size() == 8 ? Unescape(fields[7]) : std::optional<std::string>("");
    if (!device || !inode || !size || !modified || !oldName || !newName || !temporary ||
        (fields.size() == 8 && temporary->empty())) {
        return std::nullopt;
    }
    return JournalFile{std::move(*oldName), std::move(*newName), std::move(*temporary),
                       FileIdentity{*device, *inode, *size, *modified}};
}

bool HasSafeNames(const JournalFile& file) {
    return WhyNameRefused(file.OldName) == NameRefusal::None &&
           WhyNameRefused(file.NewName) == NameRefusal::None &&
           (file.TemporaryName.empty() || WhyNameRefused(file.TemporaryName) == NameRefusal::None);
}

// A name holds one file when the batch begins, so no two files share an old name, and a temporary
// name is no other name of the batch. Two files may ask for one new name: the no-replace rename
// gives it to the first, and the identity of each file tells them apart afterwards.
bool NamesAreConsistent(const std::vector<JournalFile>& files) {
    std::unordered_set<std::string_view> names;
    std::unordered_set<std::string_view> temporaryNames;
    for (const JournalFile& file : files) {
        if (file.OldName == file.NewName || !names.insert(file.OldName).second ||
            (!file.TemporaryName.empty() && !temporaryNames.insert(file.TemporaryName).second)) {
            return false;
        }
    }
    for (const JournalFile& file : files) {
        names.insert(file.NewName);
    }
    for (const std::string_view temporary : temporaryNames) {
        if (names.count(temporary) != 0) {
            return false;
        }
    }
    return true;
}

// Every file moves once to its new name, through its temporary name first when it has one.
bool StepsAreConsistent(const Journal& journal) {
    std::vector<unsigned char> stepsSeen(journal.Files.size(), 0);
    for (const JournalStep& step : journal.Steps) {
        if (step.File >= journal.Files.size()) {
            return false;
        }
        const bool viaTemporary = !journal.Files[step.File].TemporaryName.empty();
        unsigned char& seen = stepsSeen[step.File];
        const unsigned char expected = step.ToTemporary ? 0 : (viaTemporary ? 1 : 0);
        if ((step.ToTemporary && !viaTemporary) || seen != expected) {
            return false;
        }
        seen = step.ToTemporary ? 1 : 2;
    }
    for (const unsigned char seen : stepsSeen) {
        if (seen != 2) {
            return false;
        }
    }
    return true;
}

}  // namespace

namespace {

constexpr std::string_view kFirstLineBefore = "mp3vantrel journal 1";

// Gathers the journal's text in a block and hands it on whenever the block fills, keeping the
// checksum of all that went: at most a block of a large journal is held at once.
class BlockWriter {
public:
    explicit BlockWriter(const BlockSink& sink) : m_sink(sink) {
        m_block.reserve(kBlockBytes + 4096);
    }

    // The text of the next line or lines, to append to.
    std::string& Text() { return m_block; }

    // Called after each line: hands the block on once it is full. The checksum takes eight bytes
    // at a time, so the few bytes past the last multiple of eight stay for the next block.
    void LineDone() {
        if (m_block.size() >= kBlockBytes) {
            const std::size_t whole = m_block.size() - m_block.size() % 8;
            Hand(std::string_view(m_block).substr(0, whole));
            m_block.erase(0, whole);
        }
    }

    // Appends many lines at once, a block at a time, so that the block never grows past its
    // size.
    void Append(std::string_view lines) {
        while (!lines.empty()) {
            const std::size_t room =
                kBlockBytes > m_block.size() ? kBlockBytes - m_block.size() : 0;
            const std::size_t taken = std::min(lines.size(), std::max<std::size_t>(room, 1));
            m_block.append(lines.substr(0, taken));
            lines.remove_prefix(taken);
            LineDone();
        }
    }

    // Ends the text with the checksum of all of it and a newline, and hands on the rest.
    bool Finish() {
        AppendHex(m_block, Fnv1aWords(m_checksum, m_block), 16);
        m_block += '\n';
        Hand(m_block);
        return m_taken;
    }

private:
    static constexpr std::size_t kBlockBytes = 64 * 1024;

    void Hand(std::string_view bytes) {
        m_checksum = Fnv1aWords(m_checksum, bytes);
        m_taken = m_taken && m_sink(bytes);
    }

    const BlockSink& m_sink;
    std::string m_block;
    std::uint64_t m_checksum = kFnv1aStart;
    bool m_taken = true;
};

// Enough lines for every part of a round to be worth its thread, few enough that the round's
// text stays small beside the rest of a large batch.
constexpr std::size_t kFileLinesPerRound = 4096;

void AppendFileLine(std::string& out, const JournalFileView& file) {
    out += "file";
    AppendNumber(out, file.Identity.Device);
    AppendNumber(out, file.Identity.Inode);
    AppendNumber(out, file.Identity.Size);
    AppendNumber(out, file.Identity.ModifiedNanoseconds);
    out += ' ';
    AppendEscaped(out, file.OldName);
    out += ' ';
    AppendEscaped(out, file.NewName);
    if (!file.TemporaryName.empty()) {
        out += ' ';
        AppendEscaped(out, file.TemporaryName);
    }
    out += '\n';
}

void WriteSection(BlockWriter& writer, const JournalSection& section) {
    std::string& out = writer.Text();
    out += "section ";
    out += StateWord(section.State);
    out += "\nfolder ";
    AppendEscaped(out, section.Folder);
    out += "\nstarted";
    AppendNumber(out, section.StartedNanoseconds);
    out += '\n';
    writer.LineDone();
    // The file lines of a large section are written on several threads, a round at a time so
    // that only a round's text is held beside the block; each part's lines go to the block in
    // turn, so the text is the same as one thread writes.
    const unsigned parts = PartsFor(section.FileCount);
    std::vector<std::string> texts(parts);
    for (std::size_t first = 0; first < section.FileCount; first += kFileLinesPerRound) {
        const std::size_t count = std::min(kFileLinesPerRound, section.FileCount - first);
        WorkInParts(count, parts, [&](std::size_t begin, std::size_t end, unsigned part) {
            std::string& text = texts[part];
            text.clear();
            for (std::size_t index = first + begin; index < first + end; ++index) {
                AppendFileLine(text, section.File(index));
            }
        });
        for (const std::string& text : texts) {
            writer.Append(text);
        }
    }
    for (const JournalStep& step : section.Steps) {
        out += "step";
        AppendNumber(out, step.File);
        out += step.ToTemporary ? " temporary\n" : " new\n";
        writer.LineDone();
    }
}

// A defect found so far, or None with the line that follows what was read.
struct SectionEnd {
    JournalDefect Defect = JournalDefect::None;
    std::optional<std::string_view> Next;
};

// The folder, start time, files and steps of one batch, the part both versions share.
SectionEnd ParseBatchLines(LineReader& lines, Journal& section) {
    std::string started;
    if (!ParseNamedLine(lines.Next(), "folder", section.Folder) ||
        !ParseNamedLine(lines.Next(), "started", started)) {
        return {lines.AtEnd() ? JournalDefect::Truncated : JournalDefect::Damaged, {}};
    }
    const std::optional<std::int64_t> startedAt = ParseSigned(started);
    if (!startedAt || section.Folder.find('\0') != std::string::npos) {
        return {JournalDefect::Damaged, {}};
    }
    section.StartedNanoseconds = *startedAt;

    std::optional<std::string_view> line;
    for (line = lines.Next(); line && line->substr(0, 5) == "file "; line = lines.Next()) {
        std::optional<JournalFile> file = ParseFileLine(*line);
        if (!file) {
            return {JournalDefect::Damaged, {}};
        }
        section.Files.push_back(std::move(*file));
    }
    for (; line && line->substr(0, 5) == "step "; line = lines.Next()) {
        const std::vector<std::string_view> fields = Fields(*line);
        const auto index = fields.size() == 3 ? ParseNumber<std::uint32_t>(fields[1])
                                              : std::optional<std::uint32_t>();
        if (!index || (fields[2] != "temporary" && fields[2] != "new")) {
            return {JournalDefect::Damaged, {}};
        }
        section.Steps.push_back({*index, fields[2] == "temporary"});
    }
    if (!line) {
        return {JournalDefect::Truncated, {}};
    }
    return {JournalDefect::None, line};
}

// The last line holds the counts that `counts` are to match and the checksum of all before it.
bool EndsWell(const std::string& bytes, const LineReader& lines, std::string_view endLine,
              const std::vector<std::size_t>& counts, std::uint64_t (*checksum)(std::string_view)) {
    const std::vector<std::string_view> end = Fields(endLine);
    if (end.size() != counts.size() + 2 || end[0] != "end" || !lines.AtEnd()) {
        return false;
    }
    for (std::size_t at = 0; at < counts.size(); ++at) {
        if (ParseNumber<std::size_t>(end[at + 1]) != counts[at]) {
            return false;
        }
    }
    const std::string_view written = end.back();
    // The checksum covers everything up to and including the counts of the last line.
    const std::string_view covered =
        std::string_view(bytes).substr(0, lines.Position() - 1 - written.size());
    std::uint64_t value = 0;
    const auto [stop, error] =
        std::from_chars(written.data(), written.data() + written.size(), value, 16);
    const bool lowerHex = written.find_first_not_of("0123456789abcdef") == std::string_view::npos;
    return written.size() == 16 && lowerHex && error == std::errc() &&
           stop == written.data() + 16 && value == checksum(covered);
}

// What today's program writes: one or more folders' batches under one batch id, each with its
// own state.
JournalReading ParseSections(const std::string& bytes, LineReader& lines) {
    std::string batchId;
    if (!ParseNamedLine(lines.Next(), "batch", batchId)) {
        return Refused(lines.AtEnd() ? JournalDefect::Truncated : JournalDefect::Damaged);
    }
    std::vector<Journal> sections;
    std::size_t fileCount = 0;
    std::size_t stepCount = 0;
    std::optional<std::string_view> line = lines.Next();
    while (line && line->substr(0, 8) == "section ") {
        const std::optional<JournalState> state = StateOfWord(line->substr(8));
        if (!state) {
            return Refused(JournalDefect::Damaged);
        }
        Journal& section = sections.emplace_back();
        section.BatchId = batchId;
        section.State = *state;
        const SectionEnd end = ParseBatchLines(lines, section);
        if (end.Defect != JournalDefect::None) {
            return Refused(end.Defect);
        }
        fileCount += section.Files.size();
        stepCount += section.Steps.size();
        line = end.Next;
    }
    if (!line) {
        return Refused(JournalDefect::Truncated);
    }
    if (sections.empty() || !IsBatchId(batchId) ||
        !EndsWell(bytes, lines, *line, {sections.size(), fileCount, stepCount}, Fnv1aWordsOf)) {
        return Refused(JournalDefect::Damaged);
    }
    return {std::move(sections), JournalDefect::None};
}

// The journals of one folder's batch that earlier versions wrote, with the state in the file's
// name alone; still read, so that a batch made before an update can be undone after it.
JournalReading ParseOneBatch(const std::string& bytes, LineReader& lines) {
    std::vector<Journal> sections(1);
    Journal& journal = sections.front();
    std::string stateWord;
    if (!ParseNamedLine(lines.Next(), "state", stateWord) ||
        !ParseNamedLine(lines.Next(), "batch", journal.BatchId)) {
        return Refused(lines.AtEnd() ? JournalDefect::Truncated : JournalDefect::Damaged);
    }
    const SectionEnd end = ParseBatchLines(lines, journal);
    if (end.Defect != JournalDefect::None) {
        return Refused(end.Defect);
    }
    const std::optional<JournalState> state = StateOfWord(stateWord);
    if (!state || !IsBatchId(journal.BatchId) ||
        !EndsWell(bytes, lines, *end.Next, {journal.Files.size(), journal.Steps.size()}, Fnv1a)) {
        return Refused(JournalDefect::Damaged);
    }
    journal.State = *state;
    return {std::move(sections), JournalDefect::None};
}

// Names that pass the rules for typed ones, moves that fit them and, in a run's journal, each
// folder named once by its whole path, so that no section can reach into another's folder.
JournalDefect CheckSections(const std::vector<Journal>& sections, bool foldersAreAbsolute) {
    std::unordered_set<std::string_view> folders;
    for (const Journal& section : sections) {
        if (foldersAreAbsolute && !IsAbsolutePath(section.Folder)) {
            return JournalDefect::UnsafeName;
        }
        for (const JournalFile& file : section.Files) {
            if (!HasSafeNames(file)) {
                return JournalDefect::UnsafeName;
            }
        }
        if (!folders.insert(section.Folder).second || !NamesAreConsistent(section.Files) ||
            !StepsAreConsistent(section)) {
            return JournalDefect::Inconsistent;
        }
    }
    return JournalDefect::None;
}

}  // namespace

MoveKind KindOfStep(const JournalStep& step, const JournalFile& file) {
    if (step.ToTemporary) {
        return MoveKind::OldToTemporary;
    }
    return file.TemporaryName.empty() ? MoveKind::OldToNew : MoveKind::TemporaryToNew;
}

const std::string& NameAt(const JournalFile& file, NamePlace place) {
    static const std::string kNone;
    switch (place) {
        case NamePlace::Old:
            return file.OldName;
        case NamePlace::Temporary:
            return file.TemporaryName;
        case NamePlace::New:
            return file.NewName;
        case NamePlace::Nowhere:
            break;
    }
    return kNone;
}

std::string_view StateWord(JournalState state) {
    return kStateWords[static_cast<int>(state)];
}

std::optional<JournalState> StateOfWord(std::string_view word) {
    for (int state = 0; state < 4; ++state) {
        if (word == kStateWords[state]) {
            return static_cast<JournalState>(state);
        }
    }
    return std::nullopt;
}

void AppendHex(std::string& out, std::uint64_t value, int digits) {
    for (int digit = digits - 1; digit >= 0; --digit) {
        out += "0123456789abcdef"[(value >> (digit * 4)) & 15];
    }
}

JournalSection SectionOf(const Journal& journal) {
    return {
        journal.Folder,
        journal.State,
        journal.StartedNanoseconds,
        journal.Files.size(),
        [&journal](std::size_t index) {
            const JournalFile& file = journal.Files[index];
            return JournalFileView{file.OldName, file.NewName, file.TemporaryName, file.Identity};
        },
        journal.Steps};
}

bool WriteJournal(std::string_view batchId, const std::vector<JournalSection>& sections,
                  const BlockSink& sink) {
    BlockWriter writer(sink);
    std::string& out = writer.Text();
    out += kFirstLine;
    out += "\nbatch ";
    AppendEscaped(out, batchId);
    out += '\n';
    std::size_t files = 0;
    std::size_t steps = 0;
    for (const JournalSection& section : sections) {
        WriteSection(writer, section);
        files += section.FileCount;
        steps += section.Steps.size();
    }
    out += "end";
    AppendNumber(out, sections.size());
    AppendNumber(out, files);
    AppendNumber(out, steps);
    out += ' ';
    return writer.Finish();
}

std::vector<JournalSection> SectionsOf(const std::vector<Journal>& journals) {
    std::vector<JournalSection> sections;
    sections.reserve(journals.size());
    for (const Journal& journal : journals) {
        sections.push_back(SectionOf(journal));
    }
    return sections;
}

JournalReading ParseJournal(const std::string& bytes) {
    if (bytes.size() > kMaxJournalBytes) {
        return Refused(JournalDefect::TooLarge);
    }
    LineReader lines(bytes);
    const std::optional<std::string_view> first = lines.Next();
    if (!first || first->substr(0, kMagic.size()) != kMagic) {
        return Refused(bytes.size() < kFirstLine.size() &&
                               kFirstLine.substr(0, bytes.size()) == bytes && !bytes.empty()
                           ? JournalDefect::Truncated
                           : JournalDefect::NotAJournal);
    }
    const bool before = *first == kFirstLineBefore;
    if (!before && *first != kFirstLine) {
        return Refused(JournalDefect::NewerVersion);
    }
    JournalReading reading = before ? ParseOneBatch(bytes, lines) : ParseSections(bytes, lines);
    if (reading.Defect == JournalDefect::None) {
        // The earlier versions named a folder as it was typed.
        reading.Defect = CheckSections(reading.Sections, !before);
        if (reading.Defect != JournalDefect::None) {
            reading.Sections.clear();
        }
    }
    return reading;
}
