/*
 * Stores named files in one folder and lets processes mark a name as in use. OpenStateFolder makes
 * the folder and returns a WindowsStateFolder, whose PathOf turns plain names into full paths for
 * writing, renaming, removing and reading. A new file is seen under its own name only once its
 * content is complete and flushed. Holds do not touch the named file: Hold and IsHeld meet on one
 * byte of a common lock file, at an offset worked out from the name.
 */
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fileops/HeldNames.h"
#include "fileops/StateFolder.h"
#include "fileops/windows/OwnedHandle.h"
#include "fileops/windows/WideText.h"

namespace {

constexpr std::wstring_view kPartSuffix = L".part";

// Refusing a leading dot rules out "." and ".." and sets the ".part" files apart; refusing
// separators and ":" keeps a name inside the folder. The same test filters Names, so what is
// listed can be passed back to the other methods.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name[0] != '.' && name.find_first_of("/\\:") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// Makes `path` and its missing parents; a drive root ("C:\") is there already.
bool MakeFolders(const std::wstring& path) {
    // The search starts after "C:\". For "C:\a\b" the first separator found is at 4, which makes
    // "C:\a"; the next search finds none, so the whole path is made and the loop ends.
    for (std::size_t separator = path.find(L'\\', 3);;
         separator = path.find(L'\\', separator + 1)) {
        const std::wstring part = path.substr(0, separator);
        if (CreateDirectoryW(part.c_str(), nullptr) == 0 &&
            GetLastError() != ERROR_ALREADY_EXISTS) {
            return false;
        }
        if (separator == std::wstring::npos) {
            return true;
        }
    }
}

// The lock of a held name's byte of the lock file, on a handle of its own: two holds in one
// process exclude each other as holds in two processes do, and Windows drops the locks of a
// process that ends.
OVERLAPPED ByteOf(const std::string& name) {
    const std::uint64_t offset = HeldNameOffset(name);
    OVERLAPPED at{};
    // The 64-bit offset is split into halves: 0x100000005 gives Offset 5 and OffsetHigh 1. Windows
    // allows locks beyond the end of a file, so the lock file need not grow to that offset.
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return at;
}

bool LockByteOf(HANDLE file, const std::string& name, DWORD flags) {
    OVERLAPPED at = ByteOf(name);
    // Fails at once with ERROR_LOCK_VIOLATION instead of waiting for the other holder. The lock is
    // shared unless `flags` holds LOCKFILE_EXCLUSIVE_LOCK.
    return LockFileEx(file, flags | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0;
}

// An unlock must name exactly the range that was locked, here the same single byte from ByteOf.
void UnlockByteOf(HANDLE file, const std::string& name) {
    OVERLAPPED at = ByteOf(name);
    UnlockFileEx(file, 0, 1, 0, &at);
}

class WindowsStateHold : public StateHold {
public:
    // Takes over `file`, on which the byte must already be locked.
    explicit WindowsStateHold(HANDLE file) : m_file(file) {}

private:
    OwnedHandle m_file;  // closing it lets go of the lock
};

// Files are written under a name that starts with "." and ends in ".part", flushed, then given
// their own name with a write-through move that never replaces a file.
class WindowsStateFolder : public StateFolder {
public:
    explicit WindowsStateFolder(std::wstring path) : m_path(std::move(path)) {}

    bool WriteNewInBlocks(const std::string& name, const BlockSource& source) override {
        const std::optional<std::wstring> target = PathOf(name);
        if (!target) {
            return false;
        }
        // "x.log" is written as ".x.log.part". PathOf has already converted the name, so this
        // conversion has a value.
        const std::wstring part = m_path + L"." + *WideFromUtf8(name) + std::wstring(kPartSuffix);
        // A part left by an interrupted write would make CREATE_NEW fail.
        DeleteFileW(part.c_str());
        // The block below closes the file before the move: it is opened without any sharing, so
        // the move would be refused while the handle is open.
        bool stored = false;
        {
            const OwnedHandle file(CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                               FILE_ATTRIBUTE_NORMAL, nullptr));
            if (!file.IsOpen()) {
                return false;
            }
            const auto writeBlock = [&file](std::string_view block) {
                DWORD written = 0;
                // WriteFile counts in a DWORD, so a larger block is refused rather than cut. A
                // short write is a failure too.
                return block.size() <= MAXDWORD &&
                       WriteFile(file.Get(), block.data(), static_cast<DWORD>(block.size()),
                                 &written, nullptr) != 0 &&
                       written == block.size();
            };
            // Flushed before the move, so that the final name cannot reach the disk ahead of the
            // content.
            stored = source(writeBlock) && FlushFileBuffers(file.Get()) != 0;
        }
        // A file that already bears the name makes the move fail and stays as it was; only the
        // part is deleted.
        if (!stored || MoveFileExW(part.c_str(), target->c_str(), MOVEFILE_WRITE_THROUGH) == 0) {
            DeleteFileW(part.c_str());
            return false;
        }
        return true;
    }

    bool Rename(const std::string& from, const std::string& to) override {
        return Move(from, to, MOVEFILE_WRITE_THROUGH);
    }

    // May return before the new name has reached the disk, so a power loss can undo it.
    bool RenameWithoutSync(const std::string& from, const std::string& to) override {
        return Move(from, to, 0);
    }

    bool Remove(const std::string& name) override {
        const std::optional<std::wstring> path = PathOf(name);
        return path && DeleteFileW(path->c_str()) != 0;
    }

    std::vector<std::string> Names() const override {
        std::vector<std::string> names;
        WIN32_FIND_DATAW found{};
        const HANDLE listing = FindFirstFileW((m_path + L"*").c_str(), &found);
        if (listing == INVALID_HANDLE_VALUE) {
            return names;
        }
        do {
            std::string name = Utf8FromWide(found.cFileName);
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && IsPlainName(name)) {
                names.push_back(std::move(name));
            }
        } while (FindNextFileW(listing, &found) != 0);
        FindClose(listing);
        return names;
    }

    std::optional<std::string> Read(const std::string& name, std::size_t maxBytes) const override {
        const std::optional<std::wstring> path = PathOf(name);
        if (!path) {
            return std::nullopt;
        }
        const OwnedHandle file(CreateFileW(path->c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        LARGE_INTEGER size{};
        // The size is checked before memory is set aside for it; a file of exactly `maxBytes` is
        // still read.
        if (!file.IsOpen() || GetFileSizeEx(file.Get(), &size) == 0 || size.QuadPart < 0 ||
            static_cast<unsigned long long>(size.QuadPart) > maxBytes) {
            return std::nullopt;
        }
        std::string content(static_cast<std::size_t>(size.QuadPart), '\0');
        std::size_t done = 0;
        while (done < content.size()) {
            DWORD got = 0;
            // Asks for at most 1 MiB (1 << 20 bytes) at a time, so a file of 2.5 MiB takes at
            // least three reads.
            const DWORD ask =
                static_cast<DWORD>(std::min<std::size_t>(content.size() - done, 1 << 20));
            // A read of 0 bytes means the file ended before its reported size; without this test
            // the loop would not end.
            if (ReadFile(file.Get(), content.data() + done, ask, &got, nullptr) == 0 || got == 0) {
                return std::nullopt;
            }
            done += got;
        }
        return content;
    }

    // Answers nullptr only when another hold keeps the byte through all 20 tries, about 100 ms.
    // Where no lock can be had at all it returns a plain StateHold that guards nothing, so callers
    // can go on.
    std::unique_ptr<StateHold> Hold(const std::string& name) override {
        const HANDLE file = OpenLockFile(OPEN_ALWAYS);
        if (file == INVALID_HANDLE_VALUE) {
            // A journal folder that takes no new file takes no journal either: nothing to guard.
            return std::make_unique<StateHold>();
        }
        // IsHeld takes the byte for a moment to look; a hold that meets it tries again.
        for (int attempt = 0; attempt < 20; ++attempt) {
            if (LockByteOf(file, name, LOCKFILE_EXCLUSIVE_LOCK)) {
                // The hold now owns the handle; the other ways out of this loop close it
                // themselves.
                return std::make_unique<WindowsStateHold>(file);
            }
            if (GetLastError() != ERROR_LOCK_VIOLATION) {
                CloseHandle(file);
                return std::make_unique<StateHold>();  // a drive that keeps no locks
            }
            Sleep(5);
        }
        CloseHandle(file);
        return nullptr;
    }

    bool IsHeld(const std::string& name) const override {
        const OwnedHandle file(OpenLockFile(OPEN_EXISTING));
        if (!file.IsOpen()) {
            return false;
        }
        // A shared lock, so two processes looking at once do not take each other for a holder,
        // while the exclusive lock of a hold refuses it. The handle is a new one, so a hold of
        // this same process is seen too.
        if (LockByteOf(file.Get(), name, 0)) {
            UnlockByteOf(file.Get(), name);
            return false;
        }
        // Any other error means the drive keeps no locks, where Hold guards nothing either.
        return GetLastError() == ERROR_LOCK_VIOLATION;
    }

private:
    // Without MOVEFILE_REPLACE_EXISTING, so a file already named `to` stays.
    bool Move(const std::string& from, const std::string& to, DWORD flags) {
        const std::optional<std::wstring> source = PathOf(from);
        const std::optional<std::wstring> target = PathOf(to);
        return source && target && MoveFileExW(source->c_str(), target->c_str(), flags) != 0;
    }

    HANDLE OpenLockFile(DWORD disposition) const {
        const std::wstring path = m_path + *WideFromUtf8(kHeldNamesFile);
        // Shares everything, because each hold and each look opens the file anew while others have
        // it open. The caller must close the handle.
        return CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           disposition, FILE_ATTRIBUTE_HIDDEN, nullptr);
    }

    std::optional<std::wstring> PathOf(const std::string& name) const {
        if (!IsPlainName(name)) {
            return std::nullopt;
        }
        const std::optional<std::wstring> wide = WideFromUtf8(name);
        if (!wide) {
            return std::nullopt;
        }
        return m_path + *wide;
    }

    std::wstring m_path;  // ends in "\"
};

}  // namespace

// Empty when LOCALAPPDATA is unset or empty; OpenStateFolder answers such a path with nullptr.
std::string JournalFolderPath() {
    const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
    if (local == nullptr || local[0] == L'\0') {
        return {};
    }
    return Utf8FromWide(local) + "\\mp3vantrel";
}

std::unique_ptr<StateFolder> OpenStateFolder(const std::string& path) {
    std::optional<std::wstring> folder = SystemPath(path);
    // Fewer than three characters cannot be a root such as "C:\", so "" and "C:" are refused
    // before any folder is made.
    if (!folder || folder->size() < 3 || !MakeFolders(*folder)) {
        return nullptr;
    }
    if (folder->back() != L'\\') {
        *folder += L'\\';
    }
    return std::make_unique<WindowsStateFolder>(std::move(*folder));
}
