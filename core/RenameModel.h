#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/FileTable.h"
#include "core/LoadOutcome.h"
#include "core/NewNameBuilder.h"
#include "core/TemplateWarnings.h"

class FileSystem;

// What became, or would become, of one listed row. Preview gives Ready, Unchanged or Conflict;
// Rename gives Renamed, Unchanged, Failed or Cancelled; both give LeftOut for a row the user
// left out of the batch.
enum class RowState { Ready, Unchanged, Conflict, Renamed, Failed, Cancelled, LeftOut };

// What a listed entry is, where it is not a plain file a user would see.
enum class RowKind { File, Folder, Hidden };

struct RowReport {
    RowState State = RowState::Ready;
    std::string Reason;  // why a Conflict or a Failed row did not or would not go through
};

// Called after each row of a long action with the rows done and the rows in all; answering
// false stops a Rename after the current row (rows done stay done).
using ProgressCallback = std::function<bool(std::size_t done, std::size_t total)>;

// The window's state and its actions, with no widget in it. The window copies its controls'
// texts and check states into the public inputs before each action and shows Table(),
// ResultLines() and Reports() after it.
class RenameModel {
public:
    // The creation step: initial inputs and the header texts of the table.
    explicit RenameModel(FileSystem& fileSystem);

    // Inputs, mirroring the window's boxes.
    std::string FolderPath;
    std::string DefaultArtist{kDefaultArtist};
    std::string DefaultTitle{kDefaultTitle};
    NamingOptions Options;

    // Lists rows 1 to FileCount() as "old -> new" and marks the rows a Rename would refuse or
    // fail on, and which rows are folders. Reads the folder's listing and its sub-folders' once,
    // asks the drive only about a new name that differs from a listed one in letter case
    // alone, and changes nothing.
    void Preview();

    // Lists the ".mp3" entries of FolderPath into the table and sets FileCount(). A path that
    // is not a folder changes nothing; a folder, even one without a row, becomes the loaded one,
    // and its load clears the previous result lines, summary and left-out marks.
    LoadOutcome LoadFiles(const ProgressCallback& progress = {});

    // Lists the rows as Preview does and renames each file inside the folder of the last
    // successful load, row by row, never replacing a file; each row's outcome is in Reports().
    void Rename(const ProgressCallback& progress = {});

    FileTable& Table() { return m_table; }
    const FileTable& Table() const { return m_table; }
    int FileCount() const { return m_fileCount; }
    const std::vector<std::string>& ResultLines() const { return m_resultLines; }
    // One report per result line.
    const std::vector<RowReport>& Reports() const { return m_reports; }
    // One line on the last action's outcome, such as "4 renamed, 1 failed"; empty before any.
    const std::string& Summary() const { return m_summary; }
    // The folder Rename works in; empty until a load succeeds.
    const std::string& LoadedFolder() const { return m_loadedFolder; }

    // A left-out row keeps its result line, marked LeftOut, and is never renamed. Rows are
    // table rows 1 to FileCount(); a load puts every row back in.
    void SetLeftOut(int row, bool leftOut);
    bool IsLeftOut(int row) const;
    int LeftOutCount() const;
    // Hidden is told by the name; Folder once a Preview has looked at the row's entry.
    RowKind KindOfRow(int row) const;
    // One per result line: what looks wrong with the line's new name.
    const std::vector<NameWarning>& NameWarnings() const { return m_nameWarnings; }

private:
    RowFields FieldsOfRow(int row) const;
    // The "Old File" cell of the row at `index` of the result lines.
    const std::string& OldNameOfRow(std::size_t index) const;
    void ListNewNames(std::vector<std::string>& newNames);
    void FindFolderRows();
    void Summarise(bool afterRename);

    FileSystem& m_fileSystem;
    FileTable m_table;
    int m_fileCount = 0;
    std::string m_loadedFolder;
    std::vector<std::string> m_resultLines;
    std::vector<RowReport> m_reports;
    std::vector<NameWarning> m_nameWarnings;
    std::string m_summary;
    // Indexed by table row; rows beyond the end are neither.
    std::vector<bool> m_leftOut;
    std::vector<bool> m_folderRows;
};

// The starting text of the folder box.
extern const char* const StartFolderPath;
