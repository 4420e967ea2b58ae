#pragma once

#include <QObject>

class QUndoCommand;
class QUndoStack;
class QWidget;

// The window's history of what the user did, undone newest first with Ctrl+Z wherever the
// focus is, except in a text box or an open cell editor, which keep their own Ctrl+Z. Redo is
// not offered: each step marks itself obsolete when it is undone, and so leaves the history.
class UndoHistory : public QObject {
    Q_OBJECT

public:
    explicit UndoHistory(QWidget* window);

    // Takes a step that is already done; its redo() is not run.
    void Add(QUndoCommand* step);
    void Undo();
    bool CanUndo() const;

private:
    QUndoStack* m_stack;
};
