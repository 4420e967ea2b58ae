/*
 * Wraps a `QUndoStack` whose steps can be dropped out of order. Dropping only marks a step
 * obsolete; it stays on the stack until an undo or redo reaches it, a new push discards it or the
 * stack is cleared. Hence whatever looks for the next step to undo or redo goes through `LiveStep`
 * and not through the stack's own `canUndo` or `canRedo`. The menu actions are brought up to date
 * after each change, by signal or by a direct call.
 */
#include "ui/WindowHistory.h"

#include <QAction>
#include <QUndoStack>

#include "ui/HistoryStep.h"

WindowHistory::WindowHistory(QObject* parent)
    : QObject(parent),
      m_stack(new QUndoStack(this)),
      m_undoAction(new QAction(tr("&Undo"), this)),
      m_redoAction(new QAction(tr("&Redo"), this)) {
    m_undoAction->setObjectName(QStringLiteral("UndoAction"));
    m_undoAction->setShortcut(QKeySequence::Undo);
    connect(m_undoAction, &QAction::triggered, this, &WindowHistory::Undo);
    m_redoAction->setObjectName(QStringLiteral("RedoAction"));
    // Both the keys desktops differ on, whatever the platform's own binding.
    m_redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(m_redoAction, &QAction::triggered, this, &WindowHistory::Redo);
    connect(m_stack, &QUndoStack::indexChanged, this, &WindowHistory::ShowUndoState);
    ShowUndoState();
}

void WindowHistory::Push(HistoryStep* step) {
    // The stack takes ownership, runs the step's `redo()` and deletes the steps that had been
    // undone.
    m_stack->push(step);
}

void WindowHistory::Undo() {
    // A dropped step goes from the stack as it is undone, without doing anything.
    while (m_stack->canUndo() && m_stack->command(m_stack->index() - 1)->isObsolete()) {
        m_stack->undo();
    }
    // -1 when only dropped steps were left; the stack's `undo()` then finds nothing to do and no
    // message goes out.
    const int step = LiveStep(m_stack->index() - 1, -1);
    // Read before: a step that is dropped as it runs leaves the stack.
    const QString text = step >= 0 ? m_stack->command(step)->text() : QString();
    m_stack->undo();
    ShowUndoState();
    if (step >= 0) {
        emit Stepped(tr("Undone: %1").arg(text));
    }
}

void WindowHistory::Redo() {
    while (m_stack->canRedo() && m_stack->command(m_stack->index())->isObsolete()) {
        // The obsolete step is removed and the index stays, so the following step moves into its
        // place and is checked next.
        m_stack->redo();
    }
    const int step = LiveStep(m_stack->index(), 1);
    // Read before: a step that is dropped as it runs leaves the stack.
    const QString text = step >= 0 ? m_stack->command(step)->text() : QString();
    m_stack->redo();
    // Needed besides the signal: a step that leaves the stack as it is redone does not move the
    // index, so `indexChanged` is not sent.
    ShowUndoState();
    if (step >= 0) {
        emit Stepped(tr("Redone: %1").arg(text));
    }
}

// Goes through the undone steps too, so that none of the previous folder's can be redone on the
// new rows.
void WindowHistory::DropRowSteps() {
    bool anyKept = false;
    for (int i = 0; i < m_stack->count(); ++i) {
        // The stack hands its steps out read-only; they are ours to mark.
        auto* step = dynamic_cast<HistoryStep*>(const_cast<QUndoCommand*>(m_stack->command(i)));
        if (step && step->StepScope() == HistoryStep::Scope::LoadedRows) {
            step->setObsolete(true);
        } else {
            anyKept = true;
        }
    }
    if (!anyKept) {
        // With no other step left, the marked ones need not wait to be reached and are deleted at
        // once.
        m_stack->clear();
    }
    // Marking a step obsolete sends no signal, so the actions have to be refreshed here.
    ShowUndoState();
}

bool WindowHistory::Holds(const std::function<bool(const HistoryStep&)>& matches) const {
    // Steps from `index()` on are undone and do not count.
    for (int i = 0; i < m_stack->index(); ++i) {
        const auto* step = dynamic_cast<const HistoryStep*>(m_stack->command(i));
        if (step != nullptr && !step->isObsolete() && matches(*step)) {
            return true;
        }
    }
    return false;
}

// With steps 0 to 3, index 3 and steps 1 and 2 dropped, `LiveStep(2, -1)` passes both and returns
// 0, while `LiveStep(3, 1)` returns 3. A start outside the stack, as on an empty one, gives -1.
int WindowHistory::LiveStep(int from, int direction) const {
    for (int step = from; step >= 0 && step < m_stack->count(); step += direction) {
        if (!m_stack->command(step)->isObsolete()) {
            return step;
        }
    }
    return -1;
}

void WindowHistory::ShowUndoState() {
    const int newest = LiveStep(m_stack->index() - 1, -1);
    m_undoAction->setEnabled(newest >= 0);
    m_undoAction->setText(newest >= 0 ? tr("&Undo %1").arg(m_stack->command(newest)->text())
                                      : tr("&Undo"));
    const int next = LiveStep(m_stack->index(), 1);
    const bool canRedo = next >= 0;
    m_redoAction->setEnabled(canRedo);
    m_redoAction->setText(canRedo ? tr("&Redo %1").arg(m_stack->command(next)->text())
                                  : tr("&Redo"));
}
