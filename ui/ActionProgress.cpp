#include "ui/ActionProgress.h"

#include <algorithm>
#include <limits>

#include <QProgressBar>

namespace {

constexpr int kShowAfterMs = 500;
// The dialog is touched at most this often: a row takes microseconds, a repaint much more.
constexpr qint64 kUpdateEveryMs = 40;

int ClampedToInt(std::size_t value) {
    return static_cast<int>(std::min<std::size_t>(value, std::numeric_limits<int>::max()));
}

}  // namespace

ActionProgress::ActionProgress(QWidget* window, const QString& label, Stop stop)
    : m_dialog(label, QString(), 0, 0, window) {
    m_dialog.setWindowModality(Qt::WindowModal);
    // Named for what it shows, the dialog and its bar alike, as a screen reader finds them.
    m_dialog.setWindowTitle(label);
    m_dialog.setAccessibleName(label);
    if (auto* bar = m_dialog.findChild<QProgressBar*>()) {
        bar->setAccessibleName(label);
    }
    m_dialog.setMinimumDuration(kShowAfterMs);
    m_dialog.setAutoReset(false);
    if (stop == Stop::Allowed) {
        m_dialog.setCancelButtonText(QProgressDialog::tr("Cancel"));
    } else {
        m_dialog.setCancelButton(nullptr);
    }
    // Starts the dialog's clock: it decides from here whether the action is long.
    m_dialog.setValue(0);
    m_sinceLastUpdate.start();
}

ProgressCallback ActionProgress::Callback() {
    return [this](std::size_t done, std::size_t total) { return Report(done, total); };
}

bool ActionProgress::Report(std::size_t done, std::size_t total) {
    if (done == total || m_sinceLastUpdate.elapsed() >= kUpdateEveryMs) {
        m_sinceLastUpdate.restart();
        m_dialog.setMaximum(ClampedToInt(total));
        // While the dialog is shown, this also handles the window's pending events.
        m_dialog.setValue(ClampedToInt(done));
    }
    return !m_dialog.wasCanceled();
}
