/*
 * Saves the variable's value and replaces it on construction; the destructor puts it back, or
 * clears the variable if it was not set.
 */
#include "tests/support/StateHome.h"

#include <cstdlib>

namespace {

#ifdef _WIN32
const char* const kVariable = "LOCALAPPDATA";

void SetVariable(const std::string& value) {
    _putenv_s(kVariable, value.c_str());
}
void ClearVariable() {
    // On Windows an empty value removes the variable.
    _putenv_s(kVariable, "");
}
#else
const char* const kVariable = "XDG_STATE_HOME";

void SetVariable(const std::string& value) {
    setenv(kVariable, value.c_str(), 1);
}
void ClearVariable() {
    unsetenv(kVariable);
}
#endif

}  // namespace

StateHome::StateHome() {
    if (const char* previous = std::getenv(kVariable)) {
        // Copied into a string, as getenv's pointer may not survive the change below.
        m_previous = previous;
    }
    SetVariable(m_folder.Path());
}

StateHome::~StateHome() {
    if (m_previous) {
        SetVariable(*m_previous);
    } else {
        ClearVariable();
    }
}
