#pragma once

#include <QAbstractListModel>

#include <cstddef>

class RenameModel;

// The result list's view of the renaming model: one line per result line, "old -> new" as
// the model wrote it. Lines that failed, or that Preview finds would fail, and lines a stopped
// Rename did not reach stand out by an icon and a colour of their own, and carry the reason
// as a tooltip and as the description a screen reader reads out. Lines that go through in a
// chain or a swap carry an icon of their own and say so the same way.
class ResultListModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit ResultListModel(const RenameModel& model, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Shows the lines and reports of the last action.
    void ShowResults();

private:
    QVariant ToolTipOf(std::size_t line) const;

    const RenameModel& m_model;
    // The number of lines as the views last heard of it: an action empties and refills the
    // model's lines before the list is told.
    int m_shownLineCount;
};
