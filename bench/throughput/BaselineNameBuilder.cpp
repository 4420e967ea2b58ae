/*
 * Builds a name by filling the template's placeholders and then applying the enabled rules to the
 * same string. Order matters: a field containing a later placeholder has it filled too, and
 * lower-casing comes before the last rule so that "_.MP3" is also caught.
 */
#include "bench/throughput/BaselineNameBuilder.h"

#include <string_view>

namespace {

void FindAndReplace(std::string& text, std::string_view from, std::string_view to) {
    std::string::size_type at = text.find(from);
    while (at != std::string::npos) {
        text.replace(at, from.size(), to);
        // Continues after the inserted text, so a replacement is not searched again.
        at = text.find(from, at + to.size());
    }
}

}  // namespace

std::string BaselineBuildNewName(const RowFields& fields, const NamingOptions& options) {
    std::string name = options.Template;
    FindAndReplace(name, "%track%", fields.Track);
    FindAndReplace(name, "%artist%", fields.Artist);
    FindAndReplace(name, "%title%", fields.Title);
    FindAndReplace(name, "%remix%", fields.Remix);
    FindAndReplace(name, "%groupid%", options.GroupId);
    if (options.c0) {
        FindAndReplace(name, " ", "_");
    }
    if (options.c1) {
        FindAndReplace(name, "___", "__");
    }
    if (options.c2) {
        FindAndReplace(name, "()", "");
    }
    if (options.c3) {
        // One pass turns four underscores into two; the second makes them one.
        FindAndReplace(name, "__", "_");
        FindAndReplace(name, "__", "_");
    }
    if (options.c4) {
        for (char& c : name) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
    }
    if (options.c5) {
        FindAndReplace(name, "_.mp3", ".mp3");
    }
    return name;
}
