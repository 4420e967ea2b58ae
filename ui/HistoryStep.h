#pragma once

#include <QUndoCommand>

// One step of the window's history. A step that changes the loaded folder's rows means nothing
// once another folder is loaded, and the history drops it then; a step on the disk (a rename)
// stays undoable across loads. A dropped step does nothing when it is undone or redone.
class HistoryStep : public QUndoCommand {
public:
    enum class Scope { LoadedRows, Disk };

    HistoryStep(Scope scope, const QString& text);

    Scope StepScope() const { return m_scope; }

    void undo() final;
    void redo() final;

protected:
    virtual void Apply() = 0;
    virtual void Revert() = 0;

private:
    Scope m_scope;
};
