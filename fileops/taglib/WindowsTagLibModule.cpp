#include <windows.h>

#include <string>

#include "fileops/taglib/TagLibModule.h"

namespace {

// The folder of the program's own executable, ending in "\".
std::wstring ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of(L'\\') + 1);
}

}  // namespace

// Windows has no run path: the module lies beside the program, in the build tree as in an
// installation, and is opened by its full path so that no other folder of the search order is
// tried. The altered search path makes the libraries it needs be looked for beside it too.
TagLibModuleEntry OpenTagLibModule() {
    const std::wstring folder = ProgramFolder();
    if (folder.empty()) {
        return nullptr;
    }
    const std::wstring path = folder + L"" VANTREL_TAGLIB_MODULE;
    const HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (module == nullptr) {
        return nullptr;
    }
    // Through the one function type that casts to and from any other without a warning.
    return reinterpret_cast<TagLibModuleEntry>(
        reinterpret_cast<void (*)()>(GetProcAddress(module, kTagLibModuleEntry)));
}
