#pragma once

#include <string>

// The "#" text of the k-th listed file: "01".."99", and every count whose decimal text is not
// exactly two digits long gets one "0" in front ("0100", "01000").
std::string TrackNumberText(int k);
