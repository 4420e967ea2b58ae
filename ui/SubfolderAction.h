#pragma once

class QAction;
class QObject;

// The switch that makes Load files take the folders below the named one too. Checkable and off
// at start, so that Load lists one folder until the user asks for more; the window reads it
// with its other inputs before each action, and it stands in the menu's folder group.
QAction* NewSubfolderAction(QObject* parent);
