#include <windows.h>

#include <optional>
#include <string>

#include "fileops/PathText.h"
#include "fileops/windows/WideText.h"

// The system's full path is worked out from the text alone, as on POSIX, and takes care of the
// forms only Windows has ("C:x", "\x" on the current drive).
std::string AbsolutePath(std::string_view path) {
    const std::optional<std::wstring> wide = SystemPath(path);
    if (path.empty() || !wide) {
        return std::string(path);
    }
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFullPathNameW(wide->c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) {
            return std::string(path);
        }
        if (length < full.size()) {
            full.resize(length);
            // A drive's root keeps its separator: "C:" alone is the drive's current folder.
            const std::string text = Utf8FromWide(full);
            return text.size() > 3 ? RemoveBackslash(text) : text;
        }
        full.resize(length);
    }
}
