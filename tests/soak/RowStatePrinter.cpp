/*
 * Writes a RowState as its enumerator's name. The switch has no default: each listed state returns
 * from its case, and a value outside them falls through to the last line, which prints its number
 * instead.
 */
#include "tests/soak/RowStatePrinter.h"

void PrintTo(RowState state, std::ostream* out) {
    switch (state) {
        case RowState::Ready:
            *out << "Ready";
            return;
        case RowState::Unchanged:
            *out << "Unchanged";
            return;
        case RowState::Conflict:
            *out << "Conflict";
            return;
        case RowState::Renamed:
            *out << "Renamed";
            return;
        case RowState::Failed:
            *out << "Failed";
            return;
        case RowState::Cancelled:
            *out << "Cancelled";
            return;
        case RowState::LeftOut:
            *out << "LeftOut";
            return;
    }
    *out << "RowState " << static_cast<int>(state);
}
