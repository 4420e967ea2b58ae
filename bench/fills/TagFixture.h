#pragma once

#include <string>

#include "core/NewNameBuilder.h"

// What a DJ's tagged file k holds: the track, an artist, a title and on every third file a
// mix in brackets at the end of the title.
RowFields TaggedRow(int k);

// Writes files 1 to `count` into the existing folder `folder`, each named FixtureFileName(k)
// and holding an ID3v2.4 tag (UTF-8, with the padding taggers leave) with TaggedRow(k) and
// `audioBytes` of MPEG audio after it. False at the first file that cannot be written.
bool MakeTaggedFiles(const std::string& folder, int count, int audioBytes);
