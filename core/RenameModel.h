#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/FileTable.h"
#include "core/NewNameBuilder.h"
#include "fileops/DriveRules.h"

class FileSystem;

// What became, or would become, of one listed row. Preview gives Ready, Unchanged or Conflict;
// Rename gives Renamed, Unchanged, Failed or Cancelled.
enum class RowState { Ready, Unchanged, Conflict, Renamed, Failed, Cancelled };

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
    // fail on. Reads the folder's listing once, asks the drive only about a new name that
    // differs from a listed one in letter case alone, and changes nothing.
    void Preview();

    // Lists the ".mp3" entries of FolderPath into the table and sets FileCount(). A folder
    // that does not exist changes nothing; one that cannot be read changes nothing either and
    // says why in Summary(), which also counts what an interrupted rename left there.
    void LoadFiles(const ProgressCallback& progress = {});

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
    // Files of the loaded folder under the program's temporary names or reservations, which
    // an interrupted rename left and Load lists as no row.
    std::size_t LeftoverCount() const { return m_leftoverCount; }
    // The folder Rename works in; empty until a load succeeds.
    const std::string& LoadedFolder() const { return m_loadedFolder; }

private:
    RowFields FieldsOfRow(int row) const;
    // The "Old File" cell of the row at `index` of the result lines.
    const std::string& OldNameOfRow(std::size_t index) const;
    void ListNewNames(std::vector<std::string>& newNames);
    void Summarise(bool afterRename);

    FileSystem& m_fileSystem;
    FileTable m_table;
    int m_fileCount = 0;
    std::string m_loadedFolder;
    std::size_t m_leftoverCount = 0;
    // What the loaded folder's drive can hold, for the rule that replaces the rest.
    DriveRules m_loadedDrive;
    std::vector<std::string> m_resultLines;
    std::vector<RowReport> m_reports;
    std::string m_summary;
};

// The starting text of the folder box.
extern const char* const StartFolderPath;
