/*
 * Passes undo to Revert and redo to Apply, unless the step is obsolete.
 */
#include "ui/HistoryStep.h"

HistoryStep::HistoryStep(Scope scope, const QString& text) : m_scope(scope) {
    setText(text);
}

void HistoryStep::undo() {
    if (!isObsolete()) {
        Revert();
    }
}

void HistoryStep::redo() {
    if (!isObsolete()) {
        Apply();
    }
}
