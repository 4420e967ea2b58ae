#pragma once

#include <cstddef>
#include <functional>

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;

// Asks for the pattern of a fill from names: an editable box of presets, the tick
// "underscores are spaces", and how many rows the pattern matches, counted afresh as it is
// typed.
class FillPatternDialog : public QDialog {
    Q_OBJECT

public:
    // How many of the rows to fill `pattern` matches, with underscores read as spaces or not.
    using MatchCounter = std::function<std::size_t(const QString& pattern, bool underscores)>;

    // Starts with `pattern` in the box: the window's template, which may have made the names.
    FillPatternDialog(QWidget* parent, const QString& pattern, std::size_t rowCount,
                      MatchCounter countMatches);

    QString Pattern() const;
    bool UnderscoresAreSpaces() const;

    QComboBox* PatternBox;   // the pattern, with the presets
    QCheckBox* Underscores;  // "underscores are spaces"
    QLabel* MatchCount;      // "12 of 40 rows match"

private:
    void ShowMatchCount();

    std::size_t m_rowCount;
    MatchCounter m_countMatches;
};
