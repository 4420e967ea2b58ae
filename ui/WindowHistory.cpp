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
    m_stack->push(step);
}

void WindowHistory::Undo() {
    // A dropped step goes from the stack as it is undone, without doing anything.
    while (m_stack->canUndo() && m_stack->command(m_stack->index() - 1)->isObsolete()) {
        m_stack->undo();
    }
    m_stack->undo();
    ShowUndoState();
}

void WindowHistory::Redo() {
    while (m_stack->canRedo() && m_stack->command(m_stack->index())->isObsolete()) {
        m_stack->redo();
    }
    m_stack->redo();
    ShowUndoState();
}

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
        m_stack->clear();
    }
    ShowUndoState();
}

bool WindowHistory::Holds(const std::function<bool(const HistoryStep&)>& matches) const {
    for (int i = 0; i < m_stack->index(); ++i) {
        const auto* step = dynamic_cast<const HistoryStep*>(m_stack->command(i));
        if (step != nullptr && !step->isObsolete() && matches(*step)) {
            return true;
        }
    }
    return false;
}

void WindowHistory::ShowUndoState() {
    int newest = m_stack->index() - 1;
    while (newest >= 0 && m_stack->command(newest)->isObsolete()) {
        --newest;
    }
    m_undoAction->setEnabled(newest >= 0);
    m_undoAction->setText(newest >= 0 ? tr("&Undo %1").arg(m_stack->command(newest)->text())
                                      : tr("&Undo"));
    int next = m_stack->index();
    while (next < m_stack->count() && m_stack->command(next)->isObsolete()) {
        ++next;
    }
    const bool canRedo = next < m_stack->count();
    m_redoAction->setEnabled(canRedo);
    m_redoAction->setText(canRedo ? tr("&Redo %1").arg(m_stack->command(next)->text())
                                  : tr("&Redo"));
}
