#pragma once

#include <cstddef>
#include <optional>

#include <QAbstractListModel>
#include <QFont>

class RenameModel;
class RowOrder;

// The result list's view of the renaming model: one line per result line, "old -> new" as
// the model wrote it. After a Rename each line starts with what became of it, in the past
// tense. Lines that failed, or that Preview finds would fail, lines a stopped Rename did not
// reach, left-out lines, lines that go through in a chain or a swap and lines whose new name
// looks wrong stand out by an icon and a colour of their own, and carry the reason as a tooltip
// and as the description a screen reader reads out. Every line is as wide as the widest, so
// that the list scrolls sideways to show it.
class ResultListModel : public QAbstractListModel {
    Q_OBJECT

public:
    // Whether the lines are what Preview plans or what a Rename did.
    enum class Lines { Planned, Done };

    explicit ResultListModel(const RenameModel& model, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Shows the lines and reports of the last action.
    void ShowResults(Lines lines);
    // The lines of a Preview or a Rename follow the grid's order of their rows; an undo's lines
    // are of files, not rows, and keep theirs.
    void FollowRowOrder(const RowOrder& order) { m_order = &order; }
    void ShowRowOrder();
    // The font the list draws its lines in, by which their width is measured.
    void SetLineFont(const QFont& font) { m_font = font; }

private:
    QString LineText(std::size_t line) const;
    QString Notes(std::size_t line) const;
    int WidestLine() const;
    std::size_t LineOfRow(int row) const;

    const RenameModel& m_model;
    // The number of lines as the views last heard of it: an action empties and refills the
    // model's lines before the list is told.
    int m_shownLineCount;
    Lines m_lines = Lines::Planned;
    QFont m_font;
    int m_lineWidth = -1;
    const RowOrder* m_order = nullptr;
};
