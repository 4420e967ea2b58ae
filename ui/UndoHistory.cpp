#include "ui/UndoHistory.h"

#include <QKeySequence>
#include <QShortcut>
#include <QUndoCommand>
#include <QUndoStack>
#include <QWidget>

UndoHistory::UndoHistory(QWidget* window) : QObject(window), m_stack(new QUndoStack(this)) {
    // A window shortcut: a line edit with the focus claims Ctrl+Z for itself first.
    auto* shortcut = new QShortcut(QKeySequence::Undo, window);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &UndoHistory::Undo);
}

void UndoHistory::Add(QUndoCommand* step) {
    m_stack->push(step);
}

void UndoHistory::Undo() {
    m_stack->undo();
}

bool UndoHistory::CanUndo() const {
    return m_stack->canUndo();
}
