#pragma once

// The command line's arguments, read into what the run is asked to do, and its help text.

#include <optional>
#include <string>
#include <vector>

#include "core/NamingVocabulary.h"
#include "core/NewNameBuilder.h"
#ifdef VANTREL_TEXT_TOOLS
#include "core/ValueEdits.h"
#endif

// What a run does with the journal of each named folder's last batch instead of renaming.
enum class JournalAction {
    None,
    Undo,      // gives the files of the last complete batch their old names
    Finish,    // gives the files of a cut-off batch their new names
    RollBack,  // gives the files of a cut-off batch their old names
    List,      // shows the journals kept, renaming nothing
};

// Everything a run of the command line was asked to do, read from its arguments. The naming
// inputs start at the window's starting values.
struct CliOptions {
    std::vector<std::string> Folders;
    NamingOptions Naming;
    std::string DefaultArtist{kDefaultArtist};
    std::string DefaultTitle{kDefaultTitle};
    bool ArtistOrTitleGiven = false;  // with --artist or --title, even as the built-in text
    bool Defaults = false;            // the built-in artist and title are meant
    // Fills after the load: the cells from each file's tags, then from its old name.
    bool FromTags = false;
    std::optional<std::string> FromNames;
    bool UnderscoresAsSpaces = true;  // how --from-names reads "_", as the window's dialog does
    bool KeepUnfilled = false;        // rows no fill could fill keep the built-in texts
#ifdef VANTREL_TEXT_TOOLS
    // After the fills, in the order given: --case, --replace and --replace-regex.
    std::vector<ValueEdit> Edits;
#endif
    JournalAction Journal = JournalAction::None;
    bool Apply = false;
    bool Recursive = false;
    unsigned Jobs = 0;           // folders worked on at once; 0 is one per core the run may use
    bool IncludeHidden = false;  // folders and hidden files ending in ".mp3" are rows too
    bool Json = false;
    bool Quiet = false;
    bool Help = false;
    bool Version = false;
};

// What the arguments asked for, or the one-line reason they make no sense.
struct ParsedArguments {
    CliOptions Options;
    std::optional<std::string> UsageError;
};

ParsedArguments ParseArguments(int argc, char** argv);

// The text --help prints, the defaults included.
std::string HelpText();

// Whether every row of a run would be named with the built-in artist and title, which no user
// wants by surprise: the template uses them, no fill reads the files and neither was given.
bool NamesFromBuiltInTexts(const CliOptions& options);
