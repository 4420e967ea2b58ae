#pragma once

#include <functional>

#include <QObject>

class HistoryStep;
class QAction;
class QUndoStack;

// The window's one history of edits, fills and renames, newest first. Every step is pushed
// here after, or as, it is made; Undo takes back the newest one that still means something.
class WindowHistory : public QObject {
    Q_OBJECT

public:
    explicit WindowHistory(QObject* parent = nullptr);

    // Takes the step and runs it.
    void Push(HistoryStep* step);
    void Undo();
    void Redo();
    // Another folder was loaded: the steps on the previous folder's rows go, the others stay.
    void DropRowSteps();
    // Whether a step not yet undone nor dropped is one that `matches`.
    bool Holds(const std::function<bool(const HistoryStep&)>& matches) const;

    // "Undo", with Ctrl+Z as its shortcut, enabled while there is something to undo.
    QAction* UndoAction() const { return m_undoAction; }
    // "Redo", with Ctrl+Shift+Z or Ctrl+Y, while an undone step can come back.
    QAction* RedoAction() const { return m_redoAction; }
    const QUndoStack& Stack() const { return *m_stack; }

signals:
    // After an undo or a redo, what it took back or made again: "Undone: Fill from tags".
    void Stepped(const QString& words);

private:
    void ShowUndoState();
    // The newest step not dropped from `from` on, going back or forth; -1 if none.
    int LiveStep(int from, int direction) const;

    QUndoStack* m_stack;
    QAction* m_undoAction;
    QAction* m_redoAction;
};
