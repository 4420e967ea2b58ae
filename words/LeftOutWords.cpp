/*
 * Turns the codes for why a row stays out of a batch into English text. One switch holds both
 * wordings of a reason, the sentence about a single row and the short words that follow a count. A
 * row kind or a fill outcome is first mapped to a LeftOutReason and then looked up in the same
 * switch, so a reason reads the same whichever code it came from.
 */
#include "words/LeftOutWords.h"

namespace {

// What a row left out for a reason is said to be, alone and counted.
struct LeftOutText {
    // Both views point at string literals, so they outlive the struct and can be returned from the
    // functions below without a copy.
    std::string_view Row;
    std::string_view Counted;
};

LeftOutText TextOf(LeftOutReason reason) {
    switch (reason) {
        case LeftOutReason::ByChoice:
            return {"left out of the batch", "by choice"};
        case LeftOutReason::Folder:
            return {"a folder, not a file", "folder"};
        case LeftOutReason::Hidden:
            return {"a hidden file", "hidden"};
        case LeftOutReason::NoTag:
            return {"the file has no tag with a track, artist or title", "no tag"};
        case LeftOutReason::Unreadable:
            return {"the file could not be read", "unreadable"};
        case LeftOutReason::NotMp3:
            return {"the file is not an MP3 file", "not MP3"};
        case LeftOutReason::FileGone:
            return {"the file is gone", "gone"};
        case LeftOutReason::NotRegularFile:
            return {"this is a folder or a special file, not a file", "not a file"};
        case LeftOutReason::NoMatch:
            return {"the name does not match the pattern", "name not matched"};
        case LeftOutReason::FillStopped:
            return {"the fill was stopped first", "fill stopped"};
    }
    // A value that matches no case gives two empty views.
    return {};
}

}  // namespace

std::string_view LeftOutWords(LeftOutReason reason) {
    return TextOf(reason).Row;
}

std::string_view LeftOutCountWords(LeftOutReason reason) {
    return TextOf(reason).Counted;
}

std::string RowKindWords(RowKind kind) {
    // A plain file returns before the mapping, so LeftOutReasonOf is asked only about kinds that
    // do keep a row out.
    if (kind == RowKind::File) {
        return {};
    }
    return std::string(LeftOutWords(LeftOutReasonOf(kind)));
}

std::string UnfilledWords(RowFillOutcome outcome) {
    if (outcome == RowFillOutcome::Filled) {
        return {};
    }
    return std::string(LeftOutWords(LeftOutReasonOf(outcome)));
}

std::string TagReaderWords(TagReaderKind reader) {
    switch (reader) {
        case TagReaderKind::TagLib:
            return "TagLib";
        case TagReaderKind::Tolerant:
            return "the program's own ID3v2 reader, as TagLib could not read the tag's text";
    }
    return {};
}
