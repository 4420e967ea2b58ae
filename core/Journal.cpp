#include "core/Journal.h"

#include <charconv>
#include <string_view>
#include <unordered_set>

#include "fileops/FileSystem.h"
#include "fileops/NameRules.h"

namespace {

constexpr std::string_view kFirstLine = "mp3vantrel journal 1";
constexpr std::string_view kMagic = "mp3vantrel journal ";

const char* const kStateWords[] = {"pending", "complete", "undoing", "undone"};

// FNV-1a: enough to catch a torn or edited file, which is all it is for.
std::uint64_t Checksum(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char byte : bytes) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3u;
    }
    return hash;
}

bool NeedsEscape(unsigned char byte) {
    return byte <= ' ' || byte >= 0x7F || byte == '%';
}

// Names are bytes: every byte that could split a line or a field is written as %XX. The runs
// between are appended whole, since a journal of 100,000 files holds some ten million bytes.
void AppendEscaped(std::string& out, std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::size_t plainFrom = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (!NeedsEscape(byte)) {
            continue;
        }
        out.append(text.data() + plainFrom, at - plainFrom);
        const char escaped[3] = {'%', kHex[byte >> 4], kHex[byte & 15]};
        out.append(escaped, 3);
        plainFrom = at + 1;
    }
    out.append(text.data() + plainFrom, text.size() - plainFrom);
}

// A space and the number, without the temporary string std::to_string makes.
template <typename Number>
void AppendNumber(std::string& out, Number value) {
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    out += ' ';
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
    return {std::nullopt, defect};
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
    return !WhyNameRefused(file.OldName) && !WhyNameRefused(file.NewName) &&
           (file.TemporaryName.empty() || !WhyNameRefused(file.TemporaryName));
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

const std::string& StepSource(const Journal& journal, const JournalStep& step) {
    const JournalFile& file = journal.Files[step.File];
    if (step.ToTemporary || file.TemporaryName.empty()) {
        return file.OldName;
    }
    return file.TemporaryName;
}

const std::string& StepTarget(const Journal& journal, const JournalStep& step) {
    const JournalFile& file = journal.Files[step.File];
    return step.ToTemporary ? file.TemporaryName : file.NewName;
}

std::string SerialiseJournal(const Journal& journal) {
    std::string out;
    out.reserve(128 + journal.Files.size() * 120 + journal.Steps.size() * 16);
    out += kFirstLine;
    out += "\nstate ";
    out += kStateWords[static_cast<int>(journal.State)];
    out += "\nbatch ";
    AppendEscaped(out, journal.BatchId);
    out += "\nfolder ";
    AppendEscaped(out, journal.Folder);
    out += "\nstarted " + std::to_string(journal.StartedNanoseconds) + '\n';
    for (const JournalFile& file : journal.Files) {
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
    for (const JournalStep& step : journal.Steps) {
        out += "step";
        AppendNumber(out, step.File);
        out += step.ToTemporary ? " temporary\n" : " new\n";
    }
    out += "end " + std::to_string(journal.Files.size()) + ' ' +
           std::to_string(journal.Steps.size()) + ' ';
    char checksum[17];
    const std::uint64_t sum = Checksum(out);
    for (int digit = 15; digit >= 0; --digit) {
        checksum[15 - digit] = "0123456789abcdef"[(sum >> (digit * 4)) & 15];
    }
    checksum[16] = '\0';
    out += checksum;
    out += '\n';
    return out;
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
    if (*first != kFirstLine) {
        return Refused(JournalDefect::NewerVersion);
    }

    Journal journal;
    std::string stateWord;
    std::string started;
    if (!ParseNamedLine(lines.Next(), "state", stateWord) ||
        !ParseNamedLine(lines.Next(), "batch", journal.BatchId) ||
        !ParseNamedLine(lines.Next(), "folder", journal.Folder) ||
        !ParseNamedLine(lines.Next(), "started", started)) {
        return Refused(lines.AtEnd() ? JournalDefect::Truncated : JournalDefect::Damaged);
    }
    const std::optional<std::int64_t> startedAt = ParseSigned(started);
    if (!startedAt) {
        return Refused(JournalDefect::Damaged);
    }
    journal.StartedNanoseconds = *startedAt;
    bool knownState = false;
    for (int state = 0; state < 4; ++state) {
        if (stateWord == kStateWords[state]) {
            journal.State = static_cast<JournalState>(state);
            knownState = true;
        }
    }
    if (!knownState || !IsBatchId(journal.BatchId) ||
        journal.Folder.find('\0') != std::string::npos) {
        return Refused(JournalDefect::Damaged);
    }

    std::optional<std::string_view> line;
    for (line = lines.Next(); line && line->substr(0, 5) == "file "; line = lines.Next()) {
        std::optional<JournalFile> file = ParseFileLine(*line);
        if (!file) {
            return Refused(JournalDefect::Damaged);
        }
        journal.Files.push_back(std::move(*file));
    }
    for (; line && line->substr(0, 5) == "step "; line = lines.Next()) {
        const std::vector<std::string_view> fields = Fields(*line);
        const auto index = fields.size() == 3 ? ParseNumber<std::uint32_t>(fields[1])
                                              : std::optional<std::uint32_t>();
        if (!index || (fields[2] != "temporary" && fields[2] != "new")) {
            return Refused(JournalDefect::Damaged);
        }
        journal.Steps.push_back({*index, fields[2] == "temporary"});
    }
    if (!line) {
        return Refused(JournalDefect::Truncated);
    }
    const std::vector<std::string_view> end = Fields(*line);
    if (end.size() != 4 || end[0] != "end" || !lines.AtEnd() ||
        ParseNumber<std::size_t>(end[1]) != journal.Files.size() ||
        ParseNumber<std::size_t>(end[2]) != journal.Steps.size()) {
        return Refused(JournalDefect::Damaged);
    }
    // The checksum covers everything up to and including the counts of the last line.
    const std::string_view covered =
        std::string_view(bytes).substr(0, lines.Position() - 1 - end[3].size());
    const std::uint64_t sum = Checksum(covered);
    std::uint64_t written = 0;
    const auto [stop, error] =
        std::from_chars(end[3].data(), end[3].data() + end[3].size(), written, 16);
    const bool lowerHex = end[3].find_first_not_of("0123456789abcdef") == std::string_view::npos;
    if (end[3].size() != 16 || !lowerHex || error != std::errc() || stop != end[3].data() + 16 ||
        written != sum) {
        return Refused(JournalDefect::Damaged);
    }

    for (const JournalFile& file : journal.Files) {
        if (!HasSafeNames(file)) {
            return Refused(JournalDefect::UnsafeName);
        }
    }
    if (!NamesAreConsistent(journal.Files) || !StepsAreConsistent(journal)) {
        return Refused(JournalDefect::Inconsistent);
    }
    return {std::move(journal), JournalDefect::None};
}
