#include <string_view>

#include "cli/JsonText.h"
#include "cli/RunOutput.h"

namespace {

const char* Key(RowResult outcome) {
    switch (outcome) {
        case RowResult::Ready:
            return "ready";
        case RowResult::Unchanged:
            return "unchanged";
        case RowResult::WouldFail:
            return "would_fail";
        case RowResult::Renamed:
            return "renamed";
        case RowResult::Failed:
            return "failed";
        case RowResult::NotAttempted:
            return "not_attempted";
    }
    return "";
}

// `"key":"text"`, and beside it `"key_base64":"..."` when the bytes are not UTF-8, so a name
// that the text cannot carry whole is still there byte for byte.
std::string NameMembers(std::string_view key, std::string_view bytes) {
    std::string members = JsonString(key) + ":" + JsonString(bytes);
    if (!IsValidUtf8(bytes)) {
        members += "," + JsonString(std::string(key) + "_base64") + ":\"" + Base64(bytes) + "\"";
    }
    return members;
}

std::string CountMembers(const Tally& tally, bool apply) {
    std::string members;
    for (RowResult outcome : OutcomesOfMode(apply)) {
        members += members.empty() ? "" : ",";
        members += JsonString(Key(outcome)) + ":" + std::to_string(tally.Of(outcome));
    }
    return members;
}

class JsonOutput : public RunOutput {
public:
    explicit JsonOutput(std::FILE* out) : m_out(out) {}

    void Rows(const std::string& folder, const BatchOutcome& outcome) override {
        const std::string folderMembers = NameMembers("folder", folder);
        for (const OutputRow& row : outcome.Rows) {
            Line("{" + folderMembers + "," + NameMembers("old", row.Old) + "," +
                 NameMembers("new", row.New) + ",\"state\":\"" + Key(row.Outcome) +
                 "\",\"reason\":" + (row.Reason.empty() ? "null" : JsonString(row.Reason)) + "}");
        }
    }

    void Summary(const std::vector<FolderTally>& folders, bool apply, bool stopped) override {
        Tally total;
        std::string perFolder;
        for (const FolderTally& folder : folders) {
            total.Add(folder.Rows);
            perFolder += perFolder.empty() ? "" : ",";
            perFolder += "{" + NameMembers("folder", folder.Folder) + "," +
                         CountMembers(folder.Rows, apply) + "}";
        }
        Line(std::string("{\"summary\":{\"mode\":\"") + (apply ? "apply" : "preview") +
             "\",\"stopped\":" + (stopped ? "true" : "false") + ",\"folders\":[" + perFolder +
             "],\"total\":{\"folders\":" + std::to_string(folders.size()) + "," +
             CountMembers(total, apply) + "}}}");
        std::fflush(m_out);
    }

private:
    void Line(const std::string& text) {
        std::fwrite(text.data(), 1, text.size(), m_out);
        std::fputc('\n', m_out);
    }

    std::FILE* m_out;
};

}  // namespace

std::unique_ptr<RunOutput> MakeJsonOutput(std::FILE* out) {
    return std::make_unique<JsonOutput>(out);
}
