#pragma once

#include <optional>
#include <string>

#include "tests/support/TempFolder.h"

// Points XDG_STATE_HOME (LOCALAPPDATA on Windows) at a temporary folder for the life of the
// object, so that no test ever reads or writes the user's own journals.
class StateHome {
public:
    StateHome();
    ~StateHome();
    StateHome(const StateHome&) = delete;
    StateHome& operator=(const StateHome&) = delete;

    const std::string& Path() const { return m_folder.Path(); }

private:
    TempFolder m_folder;
    std::optional<std::string> m_previous;
};
