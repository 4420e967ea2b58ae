#include "core/RenameForecast.h"

#include "core/TextSubstitution.h"
#include "fileops/DriveCheck.h"
#include "fileops/FileSystem.h"
#include "fileops/RenameFailure.h"

RenameForecast::RenameForecast(Folder& folder, const std::vector<std::string>& entryNames,
                               std::size_t rowCount)
    : m_folder(folder), m_listed(entryNames.begin(), entryNames.end()) {
    m_listedLowerCase.reserve(entryNames.size());
    for (const std::string& name : entryNames) {
        m_listedLowerCase.insert(LowerAscii(name));
    }
    m_takenByEarlierRows.reserve(rowCount);
    m_freedByEarlierRows.reserve(rowCount);
}

bool RenameForecast::IsPresent(std::string_view name) const {
    return m_takenByEarlierRows.count(name) != 0 ||
           (m_freedByEarlierRows.count(name) == 0 && m_listed.count(name) != 0);
}

bool RenameForecast::IsTakenOnDisk(const std::string& newName, const std::string& oldName) {
    if (m_listed.count(newName) != 0) {
        return true;
    }
    // No listed name, whatever its letter case: free on every drive.
    if (m_listedLowerCase.count(LowerAscii(newName)) == 0) {
        return false;
    }
    // "track.mp3" beside "Track.mp3": a second file on a drive that tells case apart, the
    // row's own file or another one on a drive that does not. Only the drive can tell.
    return m_folder.IsTakenByOther(newName, oldName);
}

RowReport RenameForecast::Foresee(const std::string& oldName, const std::string& newName) {
    if (newName == oldName) {
        return {RowState::Unchanged, {}};
    }
    if (auto refusal = WhyNameRefused(newName)) {
        return {RowState::Conflict, std::move(*refusal)};
    }
    if (auto refusal = WhyDriveRefuses(m_folder, newName)) {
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
    if (m_freedByEarlierRows.count(newName) == 0 && IsTakenOnDisk(newName, oldName)) {
        return {RowState::Conflict,
                DescribeRenameFailure(RenameFailure::TargetExists, oldName, newName)};
    }
    m_takenByEarlierRows.erase(oldName);
    m_freedByEarlierRows.insert(oldName);
    m_freedByEarlierRows.erase(newName);
    m_takenByEarlierRows.insert(newName);
    return {RowState::Ready, {}};
}
