#include "tests/support/StateHome.h"

#include <cstdlib>

#include "tests/support/Utf8Path.h"

namespace {

// The program reads the variable through the wide environment on Windows, so it is set there,
// from the UTF-8 path: the narrow one would pass it through the code page.
#ifdef _WIN32
const wchar_t* const kVariable = L"LOCALAPPDATA";

std::optional<std::string> Variable() {
    const wchar_t* value = _wgetenv(kVariable);
    return value == nullptr ? std::nullopt : std::optional(Utf8Of(value));
}
void SetVariable(const std::string& value) {
    _wputenv_s(kVariable, Utf8Path(value).c_str());
}
void ClearVariable() {
    _wputenv_s(kVariable, L"");
}
#else
const char* const kVariable = "XDG_STATE_HOME";

std::optional<std::string> Variable() {
    const char* value = std::getenv(kVariable);
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}
void SetVariable(const std::string& value) {
    setenv(kVariable, value.c_str(), 1);
}
void ClearVariable() {
    unsetenv(kVariable);
}
#endif

}  // namespace

StateHome::StateHome() : m_previous(Variable()) {
    SetVariable(m_folder.Path());
}

StateHome::~StateHome() {
    if (m_previous) {
        SetVariable(*m_previous);
    } else {
        ClearVariable();
    }
}
