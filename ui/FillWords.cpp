#include "ui/FillWords.h"

#include <QCoreApplication>
#include <QStringList>

#include "ui/ByteText.h"
#include "words/LeftOutWords.h"

namespace {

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

QString SummaryOfTagFill(const FillReport& report) {
    const struct {
        RowFillOutcome Outcome;
        const char* Words;
    } parts[] = {
        {RowFillOutcome::Filled, QT_TRANSLATE_NOOP("FillWords", "%1 filled from tags")},
        {RowFillOutcome::NoTag, QT_TRANSLATE_NOOP("FillWords", "%1 without a tag")},
        {RowFillOutcome::Unreadable, QT_TRANSLATE_NOOP("FillWords", "%1 unreadable")},
        {RowFillOutcome::NotMp3, QT_TRANSLATE_NOOP("FillWords", "%1 not MP3")},
        {RowFillOutcome::FileGone, QT_TRANSLATE_NOOP("FillWords", "%1 gone")},
        {RowFillOutcome::NotRegularFile, QT_TRANSLATE_NOOP("FillWords", "%1 not files")},
        {RowFillOutcome::NotReached, QT_TRANSLATE_NOOP("FillWords", "%1 not read (stopped)")},
    };
    QStringList texts;
    for (const auto& part : parts) {
        const std::size_t count = report.Count(part.Outcome);
        if (count > 0 || part.Outcome == RowFillOutcome::Filled) {
            texts << Tr(part.Words).arg(count);
        }
    }
    return texts.join(QStringLiteral(", "));
}

QString SummaryOfNameFill(const FillReport& report) {
    return Tr("%1 matched the pattern, %2 did not")
        .arg(report.Count(RowFillOutcome::Filled))
        .arg(report.Count(RowFillOutcome::NoMatch));
}
