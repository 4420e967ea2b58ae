/*
 * Builds the search and replace dialog and keeps its match count up to date. A change to a text, a
 * check box or the scope runs ShowMatchCount, which makes a CellReplacer from the current Request
 * and lets the caller's counter apply it to the chosen Column. The dialog replaces nothing itself:
 * once it is accepted, the caller reads Request and Column.
 */
#include "ui/ReplaceDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Fields.h"
#include "ui/ByteText.h"
#include "words/ToolWords.h"

ReplaceDialog::ReplaceDialog(QWidget* parent, bool hasSelection, MatchCounter countMatches)
    : QDialog(parent), m_countMatches(std::move(countMatches)) {
    setObjectName(QStringLiteral("ReplaceDialog"));
    setWindowTitle(tr("Search and replace"));

    SearchBox = new QLineEdit(this);
    SearchBox->setObjectName(QStringLiteral("SearchBox"));
    SearchBox->setMinimumWidth(320);
    ReplaceBox = new QLineEdit(this);
    ReplaceBox->setObjectName(QStringLiteral("ReplaceBox"));
    Regex =
        new QCheckBox(tr("Regular expression (\\1 in the replacement is the first group)"), this);
    Regex->setObjectName(QStringLiteral("Regex"));
    MatchCase = new QCheckBox(tr("Match case"), this);
    MatchCase->setObjectName(QStringLiteral("MatchCase"));
    MatchCase->setChecked(true);
    Scope = new QComboBox(this);
    Scope->setObjectName(QStringLiteral("Scope"));
    if (hasSelection) {
        // The invalid QVariant marks the selection, and Column turns it into nothing. Being added
        // first, this entry is also the one chosen at the start.
        Scope->addItem(tr("The selected cells"), QVariant());
    }
    for (const FieldInfo& field : kFields) {
        // The title is passed with its length, so it need not end in a null character.
        Scope->addItem(
            tr("The %1 column")
                .arg(QString::fromLatin1(field.ColumnTitle.data(),
                                         static_cast<qsizetype>(field.ColumnTitle.size()))),
            field.Column);
    }
    MatchCount = new QLabel(this);
    MatchCount->setObjectName(QStringLiteral("MatchCount"));
    MatchCount->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ReplaceButton = buttons->button(QDialogButtonBox::Ok);
    ReplaceButton->setText(tr("Replace"));

    auto* form = new QFormLayout;
    form->addRow(tr("Search for:"), SearchBox);
    form->addRow(tr("Replace with:"), ReplaceBox);
    form->addRow(tr("In:"), Scope);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Regex);
    layout->addWidget(MatchCase);
    layout->addWidget(MatchCount);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected only now that the widgets exist: adding the first item to Scope changes its
    // current index, which would otherwise run ShowMatchCount before MatchCount and ReplaceButton
    // are set.
    for (QLineEdit* box : {SearchBox, ReplaceBox}) {
        connect(box, &QLineEdit::textChanged, this, &ReplaceDialog::ShowMatchCount);
    }
    for (QCheckBox* box : {Regex, MatchCase}) {
        connect(box, &QCheckBox::toggled, this, &ReplaceDialog::ShowMatchCount);
    }
    connect(Scope, &QComboBox::currentIndexChanged, this, &ReplaceDialog::ShowMatchCount);
    // Sets the label and the button for the empty search the dialog opens with. The counter may
    // therefore be called before the constructor returns, so it must be usable by then.
    ShowMatchCount();
}

// The last field is the opposite of the box: with "Match case" ticked, as it is at first, it is
// false.
ReplaceRequest ReplaceDialog::Request() const {
    return {BytesOfText(SearchBox->text()), BytesOfText(ReplaceBox->text()), Regex->isChecked(),
            !MatchCase->isChecked()};
}

std::optional<int> ReplaceDialog::Column() const {
    const QVariant column = Scope->currentData();
    return column.isValid() ? std::optional<int>(column.toInt()) : std::nullopt;
}

void ReplaceDialog::ShowMatchCount() {
    const CellReplacer replacer(Request());
    // A search that cannot run is never handed to the counter; the label gives the cause in place
    // of a number.
    if (replacer.Problem()) {
        MatchCount->setText(
            TextOfBytes(ReplaceProblemWords(*replacer.Problem(), replacer.ProblemDetail())));
        ReplaceButton->setEnabled(false);
        return;
    }
    const std::size_t matches = m_countMatches(replacer, Column());
    MatchCount->setText(matches == 1 ? tr("1 match") : tr("%1 matches").arg(matches));
    // Zero matches also disable the button, so the dialog cannot be confirmed when there would be
    // nothing to replace.
    ReplaceButton->setEnabled(matches != 0);
}
