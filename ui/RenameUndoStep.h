#pragma once

#include <functional>

#include "ui/HistoryStep.h"

#include "core/RenameModel.h"

// A Rename in the window's history. Undoing it gives the batch's files their old names again
// through the model, which changes only the Old File cells of rows showing a moved name; the
// window then shows the list of what the undo did. It never loads the folder again.
class RenameUndoStep : public HistoryStep {
public:
    // Its text, "the rename of 39 files at 14:02", follows "Undo" in the menu.
    RenameUndoStep(RenameModel& model, UndoableRename record, std::function<void()> showResults);

    // Whether this step takes back `batch`, as a journal holds it.
    bool Undoes(const Journal& batch) const;

protected:
    // The Rename was made before the step joined the history, and is not made again.
    void Apply() override {}
    void Revert() override;

private:
    RenameModel& m_model;
    UndoableRename m_record;
    std::function<void()> m_showResults;
};
