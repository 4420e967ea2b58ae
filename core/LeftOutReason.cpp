/*
 * Maps an entry's kind, or a fill's outcome, to the reason its row is left out; neither switch has
 * a default, so a compiler can warn when an enumerator is added without a case.
 */
#include "core/LeftOutReason.h"

#include "core/TableFills.h"

LeftOutReason LeftOutReasonOf(RowKind kind) {
    switch (kind) {
        case RowKind::Folder:
            return LeftOutReason::Folder;
        case RowKind::Hidden:
            return LeftOutReason::Hidden;
        case RowKind::File:
            break;
    }
    return LeftOutReason::ByChoice;
}

LeftOutReason LeftOutReasonOf(RowFillOutcome outcome) {
    switch (outcome) {
        case RowFillOutcome::NoTag:
            return LeftOutReason::NoTag;
        case RowFillOutcome::Unreadable:
            return LeftOutReason::Unreadable;
        case RowFillOutcome::NotMp3:
            return LeftOutReason::NotMp3;
        case RowFillOutcome::FileGone:
            return LeftOutReason::FileGone;
        case RowFillOutcome::NotRegularFile:
            return LeftOutReason::NotRegularFile;
        case RowFillOutcome::NoMatch:
            return LeftOutReason::NoMatch;
        case RowFillOutcome::NotReached:
            return LeftOutReason::FillStopped;
        case RowFillOutcome::Filled:
            break;
    }
    // Filled breaks out to here: no fill failed on the row, so only a choice can leave it out.
    return LeftOutReason::ByChoice;
}
