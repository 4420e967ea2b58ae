/*
 * Keeps an action's messages apart from a passing note, and derives the label's text, tooltip and
 * accessible name from whichever of the two is current. Speaking is put off to the next turn of
 * the event loop, and until then `Add` joins the messages instead of replacing them.
 */
#include "ui/SummaryLine.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

#include "ui/Announcer.h"

SummaryLine::SummaryLine(QWidget* parent) : QLabel(parent), m_announcer(new Announcer(this)) {
    setFocusPolicy(Qt::StrongFocus);
}

void SummaryLine::Tell(const QStringList& messages) {
    m_messages = messages;
    // A note left standing would go on hiding the new messages.
    m_note.clear();
    ShowMessages();
    AnnounceSoon();
}

void SummaryLine::Add(const QString& message) {
    if (!m_announcing) {
        Tell({message});
        return;
    }
    m_messages << message;
    ShowMessages();
}

void SummaryLine::ShowNote(const QString& note) {
    m_note = note;
    ShowMessages();
}

void SummaryLine::ShowMessages() {
    const QStringList shown = m_note.isEmpty() ? m_messages : QStringList{m_note};
    // `value(0)` gives an empty text when there are no messages.
    setText(shown.value(0));
    const QString whole = shown.join(QLatin1Char('\n'));
    setToolTip(whole);
    setAccessibleName(shown.join(QStringLiteral("; ")));
}

// Once the action's handler is done, so that all it told is heard in one announcement.
void SummaryLine::AnnounceSoon() {
    if (m_announcing) {
        return;
    }
    m_announcing = true;
    QTimer::singleShot(0, this, [this] {
        // The messages are joined only now, so those added since `Tell` are spoken too; a later
        // `Add` starts afresh.
        m_announcing = false;
        m_announcer->setGeometry(rect());
        m_announcer->Announce(m_messages.join(QStringLiteral("; ")));
    });
}

void SummaryLine::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        ShowWhole();
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void SummaryLine::mouseReleaseEvent(QMouseEvent* event) {
    ShowWhole();
    QLabel::mouseReleaseEvent(event);
}

void SummaryLine::ShowWhole() {
    // The tooltip holds what is shown now, so a current note opens in place of the messages.
    const QString whole = toolTip();
    if (!whole.isEmpty()) {
        QMessageBox::information(window(), tr("Summary"), whole);
    }
}
