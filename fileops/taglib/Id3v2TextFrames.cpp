/*
 * Turns the values of an ID3v2 text frame into the single string a field of TagFields holds. Genre
 * values are first split into separate names, with numbers looked up in TagLib's ID3v1 list; other
 * values pass unchanged. The joined text is stored only in a field that is still empty, so the
 * order in which frames are put decides which one wins.
 */
#include "fileops/taglib/Id3v2TextFrames.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include <id3v1genres.h>
#include <tstring.h>

namespace {

// Numbers past this are no genre of any list.
constexpr std::size_t kLongestGenreNumber = 3;

std::optional<int> GenreNumber(std::string_view text) {
    // The length limit also keeps stoi within the range of int.
    if (text.empty() || text.size() > kLongestGenreNumber ||
        text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    return std::stoi(std::string(text));
}

// The name of genre `number`, or the number as written when the list has none.
std::string GenreName(std::string_view number) {
    const std::optional<int> index = GenreNumber(number);
    const TagLib::String name = index ? TagLib::ID3v1::genre(*index) : TagLib::String();
    return name.isEmpty() ? std::string(number) : name.to8Bit(true);
}

// "(17)(18)Eurodisco" names 17, 18 and Eurodisco; "((" starts a name with a bracket.
void AddGenres(std::string_view value, std::vector<std::string>& names) {
    // Takes one bracketed reference off the front per turn; an unclosed bracket ends the loop and
    // stays as text.
    while (value.size() > 1 && value[0] == '(' && value[1] != '(') {
        const std::size_t close = value.find(')');
        if (close == std::string_view::npos) {
            break;
        }
        const std::string_view inside = value.substr(1, close - 1);
        if (inside == "RX") {
            names.emplace_back("Remix");
        } else if (inside == "CR") {
            names.emplace_back("Cover");
        } else {
            names.push_back(GenreName(inside));
        }
        value.remove_prefix(close + 1);
    }
    // "((Live)" skips the loop above, loses one bracket here and is kept as "(Live)".
    if (value.size() > 1 && value[0] == '(' && value[1] == '(') {
        value.remove_prefix(1);
    }
    if (!value.empty()) {
        names.push_back(GenreNumber(value) ? GenreName(value) : std::string(value));
    }
}

}  // namespace

std::string JoinedFrameValues(const Id3v2TextFrame& frame, const std::vector<std::string>& values) {
    std::vector<std::string> parts;
    for (const std::string& value : values) {
        if (frame.Field == &TagFields::Genre) {
            AddGenres(value, parts);
        } else {
            parts.push_back(value);
        }
    }
    std::string joined;
    std::vector<std::string> taken;
    for (const std::string& part : parts) {
        // Only genres are entered in taken, so an artist given twice is joined twice, while
        // "(17)Rock" gives "Rock" once.
        if (part.empty() || std::find(taken.begin(), taken.end(), part) != taken.end()) {
            continue;
        }
        if (!joined.empty()) {
            joined += ", ";
        }
        joined += part;
        if (frame.Field == &TagFields::Genre) {
            taken.push_back(part);
        }
    }
    return joined;
}

void PutFrameValues(TagFields& fields, const Id3v2TextFrame& frame,
                    const std::vector<std::string>& values) {
    std::string& field = fields.*frame.Field;
    if (field.empty()) {
        field = JoinedFrameValues(frame, values);
    }
}
