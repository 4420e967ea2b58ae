#include "core/NewNameBuilder.h"

#include "core/TextSubstitution.h"

std::string BuildNewName(const RowFields& fields, const NamingOptions& options) {
    std::string name = options.Template;
    ReplaceAll(name, "%track%", fields.Track);
    ReplaceAll(name, "%artist%", fields.Artist);
    ReplaceAll(name, "%title%", fields.Title);
    ReplaceAll(name, "%remix%", fields.Remix);
    ReplaceAll(name, "%groupid%", options.GroupId);
    if (options.c0) {
        ReplaceAll(name, " ", "_");
    }
    if (options.c1) {
        // One pass only: a run of four underscores ends as three.
        ReplaceAll(name, "___", "__");
    }
    if (options.c2) {
        ReplaceAll(name, "()", "");
    }
    if (options.c3) {
        // Exactly two passes: a run of five underscores ends as two.
        ReplaceAll(name, "__", "_");
        ReplaceAll(name, "__", "_");
    }
    if (options.c4) {
        name = LowerAscii(name);
    }
    if (options.c5) {
        // After lower-casing, so that "_.MP3" also loses its underscore when c4 is on.
        ReplaceAll(name, "_.mp3", ".mp3");
    }
    return name;
}
