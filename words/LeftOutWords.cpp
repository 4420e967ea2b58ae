#include "words/LeftOutWords.h"

std::string RowKindWords(RowKind kind) {
    switch (kind) {
        case RowKind::Folder:
            return "a folder, not a file";
        case RowKind::Hidden:
            return "a hidden file";
        case RowKind::File:
            break;
    }
    return {};
}

std::string UnfilledWords(RowFillOutcome outcome) {
    switch (outcome) {
        case RowFillOutcome::NoTag:
            return "the file has no tag with a track, artist or title";
        case RowFillOutcome::Unreadable:
            return "the file could not be read";
        case RowFillOutcome::NotMp3:
            return "the file is not an MP3 file";
        case RowFillOutcome::FileGone:
            return "the file is gone";
        case RowFillOutcome::NotRegularFile:
            return "this is a folder or a special file, not a file";
        case RowFillOutcome::NoMatch:
            return "the name does not match the pattern";
        case RowFillOutcome::NotReached:
            return "the fill was stopped first";
        case RowFillOutcome::Filled:
            break;
    }
    return {};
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
