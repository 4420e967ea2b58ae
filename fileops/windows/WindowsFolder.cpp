#include "fileops/windows/WindowsFolder.h"

#include <windows.h>

#include "fileops/DriveCheck.h"
#include "fileops/NameRules.h"
#include "fileops/PathText.h"
#include "fileops/RenameFailure.h"
#include "fileops/RenameSteps.h"
#include "fileops/windows/WideText.h"
#include "fileops/windows/WindowsDriveRules.h"

namespace {

RenameFailure FailureOfError(DWORD error) {
    switch (error) {
        case ERROR_ALREADY_EXISTS:
        case ERROR_FILE_EXISTS:
            return RenameFailure::TargetExists;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return RenameFailure::SourceMissing;
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
            return RenameFailure::NameRefusedByDrive;
        case ERROR_FILENAME_EXCED_RANGE:
        case ERROR_BUFFER_OVERFLOW:
            return RenameFailure::NameTooLong;
        case ERROR_ACCESS_DENIED:
        case ERROR_PRIVILEGE_NOT_HELD:
            return RenameFailure::NoPermission;
        case ERROR_WRITE_PROTECT:
            return RenameFailure::ReadOnlyDrive;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return RenameFailure::NoSpace;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return RenameFailure::InUse;
        case ERROR_CRC:
        case ERROR_IO_DEVICE:
            return RenameFailure::IoError;
        case ERROR_NOT_READY:
        case ERROR_DEV_NOT_EXIST:
        case ERROR_DEVICE_NOT_CONNECTED:
            return RenameFailure::DriveGone;
        default:
            return RenameFailure::Other;
    }
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Nothing when `from` now bears the name `to`, else why not. Neither MOVEFILE_REPLACE_EXISTING
// nor MOVEFILE_COPY_ALLOWED: an existing entry under the new name makes the call fail, and a
// file is never copied.
std::optional<RenameFailure> Move(const std::wstring& from, const std::wstring& to) {
    if (MoveFileExW(from.c_str(), to.c_str(), 0) != 0) {
        return std::nullopt;
    }
    const RenameFailure failure = FailureOfError(GetLastError());
    // Some drives answer "not found" for a new name they cannot store; the source still being
    // there tells that apart from a source that vanished.
    if (failure == RenameFailure::SourceMissing && Exists(from)) {
        return RenameFailure::NameRefusedByDrive;
    }
    return failure;
}

bool DifferInLetterCaseOnly(const std::wstring& a, const std::wstring& b) {
    // The case folding of the file system: "Ä" and "ä" name one file as "A" and "a" do.
    return a != b && CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// The volume and the file index of an entry, which tell two names of one entry apart from two
// entries.
struct EntryIdentity {
    DWORD Volume;
    DWORD IndexHigh;
    DWORD IndexLow;

    bool operator==(const EntryIdentity&) const = default;
};

// Nothing when the entry cannot be opened.
std::optional<EntryIdentity> IdentityOf(const std::wstring& path) {
    // An open for the attributes alone is never refused for the sharing another program chose.
    const OwnedHandle entry(
        CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!entry.IsOpen() || GetFileInformationByHandle(entry.Get(), &info) == 0) {
        return std::nullopt;
    }
    return EntryIdentity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

bool AreOneEntry(const std::wstring& a, const std::wstring& b) {
    const std::optional<EntryIdentity> identity = IdentityOf(a);
    return identity && identity == IdentityOf(b);
}

// The name of the entry at `path` in the letter case the folder stores; nothing when there is
// no such entry.
std::optional<std::wstring> StoredNameOf(const std::wstring& path) {
    WIN32_FIND_DATAW found{};
    const HANDLE listing = FindFirstFileW(path.c_str(), &found);
    if (listing == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    FindClose(listing);
    return std::wstring(found.cFileName);
}

// NTFS and ReFS keep a file's index for its life; FAT and exFAT make one up from where the entry
// lies, so there a file is judged by its size and modification time.
IdentityRule RuleOfDrive(HANDLE folder) {
    wchar_t fileSystem[MAX_PATH + 1] = {};
    if (GetVolumeInformationByHandleW(folder, nullptr, 0, nullptr, nullptr, nullptr, fileSystem,
                                      MAX_PATH + 1) == 0) {
        return IdentityRule::SizeAndModified;
    }
    const std::wstring name = fileSystem;
    return name == L"NTFS" || name == L"ReFS" ? IdentityRule::DeviceAndInode
                                              : IdentityRule::SizeAndModified;
}

}  // namespace

WindowsFolder::WindowsFolder(std::wstring path, HANDLE folder)
    : m_path(std::move(path)),
      m_folder(folder),
      m_rule(RuleOfDrive(folder)),
      m_drive(ReadDriveRules(folder)) {}

std::optional<FileIdentity> WindowsFolder::Identify(const std::string& name) {
    if (WhyNameRefused(name) != NameRefusal::None) {
        return std::nullopt;
    }
    const OwnedHandle entry(
        CreateFileW(PathOf(name)->c_str(), FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!entry.IsOpen() || GetFileInformationByHandle(entry.Get(), &info) == 0) {
        return std::nullopt;
    }
    const auto join = [](DWORD high, DWORD low) {
        return (static_cast<std::uint64_t>(high) << 32) | low;
    };
    // FILETIME counts 100-nanosecond steps from 1601.
    const auto nanoseconds = [&](const FILETIME& time) {
        constexpr std::int64_t kFrom1601To1970 = 116444736000000000;
        return (static_cast<std::int64_t>(join(time.dwHighDateTime, time.dwLowDateTime)) -
                kFrom1601To1970) *
               100;
    };
    return FileIdentity{info.dwVolumeSerialNumber, join(info.nFileIndexHigh, info.nFileIndexLow),
                        join(info.nFileSizeHigh, info.nFileSizeLow),
                        nanoseconds(info.ftLastWriteTime), nanoseconds(info.ftCreationTime)};
}

std::vector<std::optional<FileIdentity>> WindowsFolder::RecordIdentities(
    const std::vector<std::string_view>& names) {
    std::vector<std::optional<FileIdentity>> identities;
    identities.reserve(names.size());
    for (const std::string_view name : names) {
        identities.push_back(Identify(std::string(name)));
    }
    return identities;
}

DriveRules WindowsFolder::Drive() const {
    return m_drive;
}

// Permissions on Windows are access lists that only the call itself judges.
std::optional<RenameFailure> WindowsFolder::WhyNoRenames() const {
    if (m_drive.ReadOnly) {
        return RenameFailure::ReadOnlyDrive;
    }
    return std::nullopt;
}

std::optional<std::wstring> WindowsFolder::PathOf(const std::string& name) const {
    std::optional<std::wstring> wideName = WideFromUtf8(name);
    if (!wideName) {
        return std::nullopt;
    }
    return m_path + *wideName;
}

RenameResult WindowsFolder::RenameEntry(const std::string& oldName, const std::string& newName) {
    if (oldName == newName) {
        return RenameDone();
    }
    if (std::optional<RenameResult> refused = RefuseUnusableNames(oldName, newName)) {
        return *refused;
    }
    if (const std::optional<DriveRefusal> refused = RefusalBeforeRename(*this, newName)) {
        return RenameRefused(refused->Failure);
    }
    // WhyNameRefused lets only UTF-8 through, so both paths exist.
    const std::wstring from = *PathOf(oldName);
    const std::wstring to = *PathOf(newName);
    const std::optional<RenameFailure> failure = Move(from, to);
    if (DifferInLetterCaseOnly(from, to)) {
        const bool keptOldCase = !failure && StoredNameOf(to) != WideFromUtf8(newName);
        const bool refusedAsTaken = failure == RenameFailure::TargetExists && AreOneEntry(from, to);
        if (keptOldCase || refusedAsTaken) {
            // Temporary names are plain ASCII, and both names passed WhyNameRefused.
            return RenameThroughTemporaryName(
                oldName, newName, [this](const std::string& from, const std::string& to) {
                    return Move(*PathOf(from), *PathOf(to));
                });
        }
    }
    return failure ? RenameRefused(*failure) : RenameDone();
}

bool WindowsFolder::IsTakenByOther(const std::string& name, const std::string& ownName) {
    // A refused name would address something other than an entry here: it takes nothing.
    if (name == ownName || WhyNameRefused(name) != NameRefusal::None) {
        return false;
    }
    const std::wstring path = *PathOf(name);
    const std::optional<std::wstring> ownPath = PathOf(ownName);
    if (!ownPath || !DifferInLetterCaseOnly(path, *ownPath)) {
        return Exists(path);
    }
    // The name finds the row's own file, unless the folder is set to tell letter case apart
    // and holds a second file under it.
    const std::optional<EntryIdentity> found = IdentityOf(path);
    return found && found != IdentityOf(*ownPath);
}

std::unique_ptr<Folder> OpenWindowsFolder(const std::string& path) {
    if (path.empty()) {
        return nullptr;
    }
    // The names are joined to "C:\" when the path is "C:", so it is "C:\" that is held, not the
    // current folder of drive C:.
    std::optional<std::wstring> folderPath = SystemPath(AddBackslash(path));
    if (!folderPath) {
        return nullptr;
    }
    // Listing access makes the missing delete sharing count against other programs.
    const HANDLE folder =
        CreateFileW(folderPath->c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    return std::make_unique<WindowsFolder>(std::move(*folderPath), folder);
}
