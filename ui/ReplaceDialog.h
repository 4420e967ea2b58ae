#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include <QDialog>

#include "core/CellReplace.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks what to search and replace (Ctrl+H): the two texts, whether the search is a regular
// expression and whether it minds letter case, and where: the selected cells or one column.
// The number of matches is counted afresh as the texts change, before anything is replaced;
// a search that cannot run says why and cannot be confirmed.
class ReplaceDialog : public QDialog {
    Q_OBJECT

public:
    // The matches `replacer` finds in the cells of `column` (the selection when nothing).
    using MatchCounter =
        std::function<std::size_t(const CellReplacer& replacer, std::optional<int> column)>;

    ReplaceDialog(QWidget* parent, bool hasSelection, MatchCounter countMatches);

    ReplaceRequest Request() const;
    // The column to replace in, or nothing for the selected cells.
    std::optional<int> Column() const;

    QLineEdit* SearchBox;   // what to look for
    QLineEdit* ReplaceBox;  // what to write instead
    QCheckBox* Regex;       // "Regular expression"
    QCheckBox* MatchCase;   // "Match case"
    QComboBox* Scope;       // the selected cells, or a column
    QLabel* MatchCount;     // "3 matches"
    QPushButton* ReplaceButton;

private:
    void ShowMatchCount();

    MatchCounter m_countMatches;
};
