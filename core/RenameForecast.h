#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/RenameModel.h"

class Folder;

// Plays a batch of renames through in row order without touching anything, so that Preview
// marks exactly the rows a Rename would refuse or fail on. A name is taken once an earlier row
// that would succeed takes it, and free again once an earlier row moves its file away.
class RenameForecast {
public:
    // `entryNames` is the folder's listing, taken once, for `rowCount` rows to come. The
    // listing answers for most names; `folder` is asked only about a new name that a listed
    // name matches in letter case alone, where the drive's own case rules decide. The forecast
    // keeps views of every name it is given: they must all outlive it.
    RenameForecast(Folder& folder, const std::vector<std::string>& entryNames,
                   std::size_t rowCount);

    RowReport Foresee(const std::string& oldName, const std::string& newName);

private:
    bool IsPresent(std::string_view name) const;
    bool IsTakenOnDisk(const std::string& newName, const std::string& oldName);

    Folder& m_folder;
    std::unordered_set<std::string_view> m_listed;
    std::unordered_set<std::string> m_listedLowerCase;
    std::unordered_set<std::string_view> m_takenByEarlierRows;
    std::unordered_set<std::string_view> m_freedByEarlierRows;
};
