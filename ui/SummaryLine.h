#pragma once

#include <QLabel>
#include <QStringList>

class Announcer;

// The summary beside the buttons. It shows the most urgent message of the last action on its
// one line and says every message of it once to a screen reader, wherever the focus is. Tab
// reaches it; then Enter, Space or a click opens all its messages, whole, in a box of their own,
// and its accessible name is all of them too, so that no warning is in its tooltip alone.
// It declares no Q_OBJECT, so that Qt, assistive tools and the tests see the label it is.
class SummaryLine : public QLabel {
public:
    explicit SummaryLine(QWidget* parent);

    // What an action did, most urgent first: replaces the messages of before.
    void Tell(const QStringList& messages);
    // Adds to what the action being handled told, or tells `message` alone if it told nothing,
    // as an undo does after what its step said.
    void Add(const QString& message);
    // Shows `note` (why a result line did not go through) while its line is current, an empty
    // one the messages again. It is not spoken: a screen reader reads the line's own.
    void ShowNote(const QString& note);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ShowMessages();
    void AnnounceSoon();
    void ShowWhole();

    Announcer* m_announcer;
    QStringList m_messages;
    QString m_note;
    bool m_announcing = false;
};
