#pragma once

#include <QElapsedTimer>
#include <QProgressDialog>

#include "core/Progress.h"

class QString;
class QWidget;

// A modal progress dialog for one long action of the renaming model. It shows itself only
// when the action runs longer than about half a second, keeps the window painted while it
// is shown and, where the action can stop, offers Cancel.
class ActionProgress {
public:
    enum class Stop { Allowed, NotAllowed };

    ActionProgress(QWidget* window, const QString& label, Stop stop);

    // The callback to hand to the action; it answers false once Cancel was pressed.
    ProgressCallback Callback();

private:
    bool Report(std::size_t done, std::size_t total);

    QProgressDialog m_dialog;
    QElapsedTimer m_sinceLastUpdate;
};
