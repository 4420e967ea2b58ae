#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "fileops/TagReader.h"

// An ID3v2 text frame that fills a field of TagFields: its ID in versions 2.3 and 2.4, and in
// 2.2, which names frames with three letters.
struct Id3v2TextFrame {
    std::string_view Id;
    std::string_view V22Id;
    std::string TagFields::*Field;
};

// TYER is the year of version 2.3, which 2.4 replaced by the recording time TDRC; a tag holding
// both gives the one read first.
inline constexpr std::array<Id3v2TextFrame, 11> kId3v2TextFrames = {{
    {"TRCK", "TRK", &TagFields::Track},
    {"TPE1", "TP1", &TagFields::Artist},
    {"TIT2", "TT2", &TagFields::Title},
    {"TALB", "TAL", &TagFields::Album},
    {"TDRC", "", &TagFields::Year},
    {"TYER", "TYE", &TagFields::Year},
    {"TPOS", "TPA", &TagFields::Disc},
    {"TCON", "TCO", &TagFields::Genre},
    {"TPE2", "TP2", &TagFields::AlbumArtist},
    {"TBPM", "TBP", &TagFields::Bpm},
    {"TKEY", "TKE", &TagFields::Key},
}};

// The values of one text frame as TagFields holds them: joined with ", ", empty values left
// out; for a genre frame, ID3v1 genre numbers and "(17)" references become their names, and
// each name comes once.
std::string JoinedFrameValues(const Id3v2TextFrame& frame, const std::vector<std::string>& values);

// Puts the frame's joined values into `fields` unless an earlier frame of the same field
// already gave it text.
void PutFrameValues(TagFields& fields, const Id3v2TextFrame& frame,
                    const std::vector<std::string>& values);
