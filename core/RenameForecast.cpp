#include "core/RenameForecast.h"

#include "fileops/FileSystem.h"
#include "fileops/RenameFailure.h"

RenameForecast::RenameForecast(Folder& folder, const std::vector<std::string>& entryNames)
    : m_folder(folder), m_listed(entryNames.begin(), entryNames.end()) {}

bool RenameForecast::IsPresent(std::string_view name) const {
    return m_takenByEarlierRows.count(name) != 0 ||
           (m_freedByEarlierRows.count(name) == 0 && m_listed.count(name) != 0);
}

RowReport RenameForecast::Foresee(const std::string& oldName, const std::string& newName) {
    if (newName == oldName) {
        return {RowState::Unchanged, {}};
    }
    if (auto refusal = WhyNameRefused(newName)) {
        return {RowState::Conflict, std::move(*refusal)};
    }
    // A row whose file is not there fails, and so takes no name from the rows below it.
    if (!IsPresent(oldName)) {
        return {RowState::Conflict,
                DescribeRenameFailure(RenameFailure::SourceMissing, oldName, newName)};
    }
    if (m_takenByEarlierRows.count(newName) != 0) {
        return {RowState::Conflict, "a row above also gets the name " + newName};
    }
    if (m_freedByEarlierRows.count(newName) == 0 && m_folder.IsTakenByOther(newName, oldName)) {
        return {RowState::Conflict,
                DescribeRenameFailure(RenameFailure::TargetExists, oldName, newName)};
    }
    m_takenByEarlierRows.erase(oldName);
    m_freedByEarlierRows.insert(oldName);
    m_freedByEarlierRows.erase(newName);
    m_takenByEarlierRows.insert(newName);
    return {RowState::Ready, {}};
}
