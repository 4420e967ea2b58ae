#include <initializer_list>
#include <span>
#include <string_view>

#include "cli/JsonText.h"
#include "cli/RunOutput.h"

namespace {

const char* Key(RowState state) {
    switch (state) {
        case RowState::Ready:
            return "ready";
        case RowState::Unchanged:
            return "unchanged";
        case RowState::Conflict:
            return "would_fail";
        case RowState::Renamed:
            return "renamed";
        case RowState::Failed:
            return "failed";
        case RowState::Cancelled:
            return "not_attempted";
        case RowState::LeftOut:
            return "left_out";
    }
    return "";
}

const char* Key(LeftOutReason reason) {
    switch (reason) {
        case LeftOutReason::ByChoice:
            return "by_choice";
        case LeftOutReason::Folder:
            return "folder";
        case LeftOutReason::Hidden:
            return "hidden";
        case LeftOutReason::NoTag:
            return "no_tag";
        case LeftOutReason::Unreadable:
            return "unreadable";
        case LeftOutReason::NotMp3:
            return "not_mp3";
        case LeftOutReason::FileGone:
            return "file_gone";
        case LeftOutReason::NotRegularFile:
            return "not_regular_file";
        case LeftOutReason::NoMatch:
            return "no_match";
        case LeftOutReason::FillStopped:
            return "fill_stopped";
    }
    return "";
}

// The pieces are views, often of temporaries such as the result of JsonString. Those live until
// the end of the calling statement, so the pieces may be copied here but not kept.
void Append(std::string& text, std::initializer_list<std::string_view> pieces) {
    for (std::string_view piece : pieces) {
        text.append(piece);
    }
}

// `"key":"text"`, and beside it `"key_base64":"..."` when the bytes are not UTF-8, so a name
// that the text cannot carry whole is still there byte for byte.
void AppendName(std::string& text, std::string_view key, std::string_view bytes) {
    Append(text, {"\"", key, "\":", JsonString(bytes)});
    if (!IsValidUtf8(bytes)) {
        Append(text, {",\"", key, "_base64\":\"", Base64(bytes), "\""});
    }
}

// The counts a preview, or a rename, can give, keyed as the rows' states.
void AppendCounts(std::string& text, const RowCounts& counts, bool apply) {
    static constexpr RowState kPreview[] = {RowState::Ready, RowState::Unchanged,
                                            RowState::Conflict, RowState::LeftOut};
    static constexpr RowState kRename[] = {RowState::Renamed, RowState::Unchanged, RowState::Failed,
                                           RowState::Cancelled, RowState::LeftOut};
    const char* separator = "";
    for (RowState state : apply ? std::span<const RowState>(kRename) : kPreview) {
        Append(text, {separator, "\"", Key(state), "\":", std::to_string(counts.Of(state))});
        separator = ",";
    }
    // The left-out rows by reason, each reason that left one out.
    text += ",\"left_out_reasons\":{";
    separator = "";
    for (std::size_t index = 0; index < kLeftOutReasonCount; ++index) {
        const auto reason = static_cast<LeftOutReason>(index);
        if (counts.Of(reason) != 0) {
            Append(text, {separator, "\"", Key(reason), "\":", std::to_string(counts.Of(reason))});
            separator = ",";
        }
    }
    text += '}';
}

class JsonOutput : public RunOutput {
public:
    explicit JsonOutput(OutputStream& out) : m_out(out) {}

    void Rows(const std::string& folder, const OutputRows& outcome) override {
        std::string folderMembers;
        AppendName(folderMembers, "folder", folder);
        std::string line;
        for (std::size_t index = 0; index < outcome.RowCount(); ++index) {
            const OutputRow row = outcome.Row(index);
            line.clear();
            line += '{';
            Append(line, {folderMembers, ","});
            AppendName(line, "old", row.Old);
            line += ',';
            AppendName(line, "new", row.New);
            Append(line, {",\"state\":\"", Key(row.Outcome.State), "\",\"reason\":",
                          row.Reason.empty() ? std::string("null") : JsonString(row.Reason), "}"});
            Line(line);
        }
    }

    void Summary(const std::vector<FolderCounts>& folders, bool apply, bool stopped) override {
        RowCounts total;
        std::string line = "{\"summary\":{\"mode\":\"";
        Append(line, {apply ? "apply" : "preview", "\",\"stopped\":", stopped ? "true" : "false",
                      ",\"folders\":["});
        const char* separator = "";
        for (const FolderCounts& folder : folders) {
            total += folder.Rows;
            Append(line, {separator, "{"});
            AppendName(line, "folder", folder.Folder);
            line += ',';
            AppendCounts(line, folder.Rows, apply);
            line += '}';
            separator = ",";
        }
        Append(line, {"],\"total\":{\"folders\":", std::to_string(folders.size()), ","});
        AppendCounts(line, total, apply);
        line += "}}}";
        Line(line);
        m_out.Flush();
    }

private:
    void Line(const std::string& text) {
        m_out.Write(text);
        m_out.Write("\n");
    }

    OutputStream& m_out;
};

}  // namespace

std::unique_ptr<RunOutput> MakeJsonOutput(OutputStream& out) {
    return std::make_unique<JsonOutput>(out);
}
