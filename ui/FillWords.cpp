/*
 * Turns the outcome of a fill into the window's text: the reason for one row, the reader of its
 * tags, and a summary line built from a report's count per outcome. Reasons and reader names
 * arrive as bytes and are set into a translated sentence here.
 */
#include "ui/FillWords.h"

#include <QCoreApplication>
#include <QStringList>

#include "ui/ByteText.h"
#include "words/LeftOutWords.h"

namespace {

// Free functions have no tr() of their own, so the context is named by hand. It must stay the one
// used in QT_TRANSLATE_NOOP below, or the lookup falls back to the English source text.
QString Tr(const char* text) {
    return QCoreApplication::translate("FillWords", text);
}

}  // namespace

QString WhyRowNotFilled(RowFillOutcome outcome) {
    if (outcome == RowFillOutcome::Filled) {
        return {};
    }
    return Tr("Not filled: %1").arg(TextOfBytes(UnfilledWords(outcome)));
}

QString TagsReadBy(TagReaderKind reader) {
    return Tr("Tags read by %1").arg(TextOfBytes(TagReaderWords(reader)));
}

QString SummaryOfTagFill(const FillReport& report, std::optional<int> selectedOf) {
    // The macro only marks the words for translation; Tr looks them up in the loop. The table's
    // order is the order in the summary.
    const struct {
        RowFillOutcome Outcome;
        const char* Words;
    } parts[] = {
        {RowFillOutcome::NoTag, QT_TRANSLATE_NOOP("FillWords", "%1 without a tag")},
        {RowFillOutcome::Unreadable, QT_TRANSLATE_NOOP("FillWords", "%1 unreadable")},
        {RowFillOutcome::NotMp3, QT_TRANSLATE_NOOP("FillWords", "%1 not MP3")},
        {RowFillOutcome::FileGone, QT_TRANSLATE_NOOP("FillWords", "%1 gone")},
        {RowFillOutcome::NotRegularFile, QT_TRANSLATE_NOOP("FillWords", "%1 not files")},
        {RowFillOutcome::NotReached, QT_TRANSLATE_NOOP("FillWords", "%1 not read (stopped)")},
    };
    QStringList others;
    for (const auto& part : parts) {
        const std::size_t count = report.Count(part.Outcome);
        if (count > 0) {
            others << Tr(part.Words).arg(count);
        }
    }
    const std::size_t filled = report.Count(RowFillOutcome::Filled);
    // Whether a number is given decides the form, so a 0 counts as given. The separators keep the
    // lead apart from the rest: "12 of 41 rows filled from tags: the selected ones; 2 without a
    // tag, 1 gone".
    if (selectedOf) {
        const QString lead =
            Tr("%1 of %2 rows filled from tags: the selected ones").arg(filled).arg(*selectedOf);
        return others.isEmpty() ? lead
                                : lead + QStringLiteral("; ") + others.join(QStringLiteral(", "));
    }
    return (QStringList(Tr("%1 filled from tags").arg(filled)) << others)
        .join(QStringLiteral(", "));
}

QString SummaryOfNameFill(const FillReport& report, std::optional<int> selectedOf) {
    const std::size_t matched = report.Count(RowFillOutcome::Filled);
    const std::size_t unmatched = report.Count(RowFillOutcome::NoMatch);
    if (selectedOf) {
        return Tr("%1 of %2 rows filled from names: the selected ones; %3 did not match the "
                  "pattern")
            .arg(matched)
            .arg(*selectedOf)
            .arg(unmatched);
    }
    return Tr("%1 matched the pattern, %2 did not").arg(matched).arg(unmatched);
}
