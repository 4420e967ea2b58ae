/*
 * Asks for a name pattern and shows, as it is edited, how many rows it matches. The counting is
 * left to a callback, so the dialog needs no knowledge of the table: pattern text and check state
 * go in, a number comes out. The caller reads both inputs through the getters once exec() has
 * accepted, while the dialog still exists.
 */
#include "ui/FillPatternDialog.h"

#include <string_view>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/NamingVocabulary.h"

namespace {

// A string_view need not end in a zero byte, so its length is passed along.
QString TextOf(std::string_view preset) {
    return QString::fromLatin1(preset.data(), static_cast<qsizetype>(preset.size()));
}

}  // namespace

FillPatternDialog::FillPatternDialog(QWidget* parent, const QString& pattern, std::size_t rowCount,
                                     MatchCounter countMatches)
    : QDialog(parent), m_rowCount(rowCount), m_countMatches(std::move(countMatches)) {
    setObjectName(QStringLiteral("FillPatternDialog"));
    setWindowTitle(tr("Fill from names"));

    PatternBox = new QComboBox(this);
    PatternBox->setObjectName(QStringLiteral("PatternBox"));
    PatternBox->setEditable(true);
    // Keeps Enter from adding the typed text to the list of presets.
    PatternBox->setInsertPolicy(QComboBox::NoInsert);
    // An editable combo box has a completer by default, which would extend a half-typed pattern to
    // a preset that begins the same way.
    PatternBox->setCompleter(nullptr);
    PatternBox->setMinimumContentsLength(48);
    for (const std::string_view preset : kTemplatePresets) {
        // Not every template preset can be read backwards as a pattern, so those that fail the
        // test are left out of the list.
        if (ReadsAsNamePattern(preset)) {
            PatternBox->addItem(TextOf(preset));
        }
    }
    for (const std::string_view preset : kNamePatternOnlyPresets) {
        PatternBox->addItem(TextOf(preset));
    }
    // Has to follow the items: the first item added to an empty combo box becomes current and puts
    // its own text into the edit field.
    PatternBox->setEditText(pattern);
    PatternBox->setAccessibleName(tr("Pattern"));
    // The focus rests in the line edit, which a screen reader would otherwise name by its text.
    PatternBox->lineEdit()->setAccessibleName(PatternBox->accessibleName());

    Underscores = new QCheckBox(tr("Underscores are spaces"), this);
    Underscores->setObjectName(QStringLiteral("Underscores"));
    Underscores->setChecked(true);

    MatchCount = new QLabel(this);
    MatchCount->setObjectName(QStringLiteral("MatchCount"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Fill"));

    auto* form = new QFormLayout;
    form->addRow(tr("Pattern:"), PatternBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Underscores);
    layout->addWidget(MatchCount);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(PatternBox, &QComboBox::editTextChanged, this, &FillPatternDialog::ShowMatchCount);
    connect(Underscores, &QCheckBox::toggled, this, &FillPatternDialog::ShowMatchCount);
    // The starting values were set before the connections were made, so no signal has filled the
    // label yet.
    ShowMatchCount();
}

QString FillPatternDialog::Pattern() const {
    return PatternBox->currentText();
}

bool FillPatternDialog::UnderscoresAreSpaces() const {
    return Underscores->isChecked();
}

// Runs the callback on each change of the text and each toggle, so its cost is felt while typing.
void FillPatternDialog::ShowMatchCount() {
    const std::size_t matches = m_countMatches(Pattern(), UnderscoresAreSpaces());
    // With 12 matches among 40 rows the label reads "12 of 40 rows match". The total was fixed
    // when the dialog was built; only the matches are counted again.
    MatchCount->setText(tr("%1 of %2 rows match").arg(matches).arg(m_rowCount));
}
