/*
 * Turns argv into a CliOptions or a one-line usage error, and builds the help text. One rule table
 * and one list of fixed options feed the getopt_long table, which is built once; the scan maps
 * each code it returns to a field, and the rule table also words the rules in the help. Words left
 * after the scan are the folders, and only then are options checked against each other. A usage
 * error can leave the options half filled, so callers look at the error first.
 */
#include "cli/CliOptions.h"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "core/Fields.h"
#include "fileops/DriveRules.h"
#include "words/WarningWords.h"
#ifdef VANTREL_TEXT_TOOLS
#include "words/ToolWords.h"
#endif

namespace {

// The six clean-up rules of the window, each as a pair of options named after what it does.
struct RuleOption {
    const char* Name;
    // A member pointer lets one table row serve both directions: ParseArguments writes the setting
    // through it, and HelpText reads the default through it.
    bool NamingOptions::*Flag;
    const char* Does;
};

// A row's position fixes its option codes and its place in the help. A new rule needs its row here
// and a larger array size; OptionTable, the code arithmetic and HelpText follow the size by
// themselves.
constexpr std::array<RuleOption, 6> kRuleOptions = {{
    {"spaces-to-underscores", &NamingOptions::c0, "change \" \" to \"_\""},
    {"triple-underscores-to-double", &NamingOptions::c1, "change \"___\" to \"__\", one pass"},
    {"remove-empty-parentheses", &NamingOptions::c2, "change \"()\" to \"\""},
    {"double-underscores-to-single", &NamingOptions::c3, "change \"__\" to \"_\", two passes"},
    {"lowercase", &NamingOptions::c4, "change upper case to lower case"},
    {"drop-underscore-before-extension", &NamingOptions::c5, "change \"_.mp3\" to \".mp3\""},
}};

// getopt_long's answers for the options without a short form.
enum Code : int {
    // Codes start above every one-byte character, so they cannot meet the letters 'r', 'j', 'q',
    // 'h' and 'V' in the switch, and an optopt below 256 is known to be a letter.
    kTemplate = 256,
    kGroupId,
    kArtist,
    kTitle,
    kApply,
    kJson,
    kFromTags,
    kFromNames,
    kUnderscoresAsSpaces,
    kNoUnderscoresAsSpaces,
    kReplaceUnsupported,
    kNoReplaceUnsupported,
    kUndo,
    kFinish,
    kRollBack,
    kIncludeHidden,
    kDefaults,
    kKeepUnfilled,
    kList,
    kReplacement,
#ifdef VANTREL_TEXT_TOOLS
    kCase,
    kReplace,
    kReplaceRegex,
    kAscii,
    kNoAscii,
#endif
    // Has to stay the last enumerator: six rules take the twelve values from kFirstRule to
    // kFirstRule + 11, and a name added after it would share its value with one of them.
    kFirstRule,  // rule i is kFirstRule + 2i, its "--no-" twin the code after it
};

#ifdef VANTREL_TEXT_TOOLS
// Has to equal the number of rows below. A smaller number does not compile; a larger one leaves
// zero rows in the middle of the final table, where getopt_long would stop looking and miss every
// rule option.
constexpr std::size_t kFixedOptionCount = 30;
#else
constexpr std::size_t kFixedOptionCount = 25;
#endif
// The null flag pointer makes getopt_long return the last column. Options with a short form give
// their letter there, so -r and --recursive reach the same case. Unambiguous beginnings of long
// names are accepted too, such as --temp for --template, so a new name can make a shortened one
// ambiguous.
constexpr std::array<option, kFixedOptionCount> kFixedOptions = {{
    {"template", required_argument, nullptr, kTemplate},
    {"group-id", required_argument, nullptr, kGroupId},
    {"artist", required_argument, nullptr, kArtist},
    {"title", required_argument, nullptr, kTitle},
    {"apply", no_argument, nullptr, kApply},
    {"recursive", no_argument, nullptr, 'r'},
    {"jobs", required_argument, nullptr, 'j'},
    {"include-hidden", no_argument, nullptr, kIncludeHidden},
    {"defaults", no_argument, nullptr, kDefaults},
    {"keep-unfilled", no_argument, nullptr, kKeepUnfilled},
    {"list", no_argument, nullptr, kList},
    {"json", no_argument, nullptr, kJson},
    {"quiet", no_argument, nullptr, 'q'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"from-tags", no_argument, nullptr, kFromTags},
    {"from-names", required_argument, nullptr, kFromNames},
    {"underscores-as-spaces", no_argument, nullptr, kUnderscoresAsSpaces},
    {"no-underscores-as-spaces", no_argument, nullptr, kNoUnderscoresAsSpaces},
    {"replace-unsupported-characters", no_argument, nullptr, kReplaceUnsupported},
    {"no-replace-unsupported-characters", no_argument, nullptr, kNoReplaceUnsupported},
    {"undo", no_argument, nullptr, kUndo},
    {"finish", no_argument, nullptr, kFinish},
    {"roll-back", no_argument, nullptr, kRollBack},
    {"replacement", required_argument, nullptr, kReplacement},
#ifdef VANTREL_TEXT_TOOLS
    {"case", required_argument, nullptr, kCase},
    {"replace", required_argument, nullptr, kReplace},
    {"replace-regex", required_argument, nullptr, kReplaceRegex},
    {"ascii", no_argument, nullptr, kAscii},
    {"no-ascii", no_argument, nullptr, kNoAscii},
#endif
}};

#ifdef VANTREL_TEXT_TOOLS
// Compared exactly and with case, so "title" is taken and "Title" is refused.
constexpr struct {
    std::string_view Name;
    CaseCommand Command;
} kCaseNames[] = {
    {"title", CaseCommand::Title},
    {"upper", CaseCommand::Upper},
    {"lower", CaseCommand::Lower},
};

// "track, artist, title, ..., bpm or key": the fields --replace takes.
std::string FieldNames() {
    std::string names;
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        // No separator before the first name, " or " before the last and a comma otherwise: three
        // names a, b and c give "a, b or c".
        names += i == 0 ? "" : i + 1 == kFields.size() ? " or " : ", ";
        names += kFields[i].Name;
    }
    return names;
}

// --replace FIELD FROM TO: FIELD is getopt's argument, FROM and TO the two words after it,
// taken whatever they look like, so that a text starting with "-" can be replaced too.
std::optional<std::string> ReadReplace(int argc, char** argv, bool regex, ValueEdit& edit) {
    const std::string option = regex ? "--replace-regex" : "--replace";
    // After an option with a value, optind is the index of the next word, so FROM is argv[optind]
    // and TO the one after. With argc 5 and optind 3 both exist (4 < 5); with argc 4 TO is absent
    // and the option is refused before argv is read past its words.
    if (optind + 1 >= argc) {
        return option + " needs three values: FIELD FROM TO";
    }
    const std::string_view name = optarg;
    // The whole field name has to match, in the same case; the error lists the names from the same
    // kFields table, so the two cannot drift apart.
    const auto field = std::find_if(kFields.begin(), kFields.end(),
                                    [&](const FieldInfo& known) { return known.Name == name; });
    if (field == kFields.end()) {
        return option + ": unknown field '" + std::string(name) + "' (give " + FieldNames() + ")";
    }
    edit.Column = field->Column;
    edit.Replace = {argv[optind], argv[optind + 1], regex, false};
    // Steps over FROM and TO by hand, since getopt_long knows of one value only. Without this the
    // next call would read them as options or folders. It happens before the pattern is checked,
    // which does no harm because a refusal ends the parse.
    optind += 2;
    // Built only to ask whether the replacement is usable, so that a bad expression is a usage
    // error before any folder is looked at. The edit itself is what the caller keeps.
    const CellReplacer replacer(edit.Replace);
    if (replacer.Problem()) {
        return option + ": " + ReplaceProblemWords(*replacer.Problem(), replacer.ProblemDetail());
    }
    return std::nullopt;
}
#endif

// getopt_long's table: the fixed options, both forms of every rule and the closing zero row.
struct OptionTable {
    // The rows hold c_str() pointers into these strings, so the strings must neither change nor
    // move once the constructor has run. A copied table would still point into the object it was
    // copied from.
    std::array<std::string, kRuleOptions.size() * 2> RuleNames;
    // One row more than is filled: without the text tools 25 fixed rows and 12 rule rows make 37
    // of 38. The braces zero them all, so the last one stays the end mark that getopt_long needs.
    std::array<option, kFixedOptions.size() + kRuleOptions.size() * 2 + 1> Rows{};

    OptionTable() {
        std::size_t row = 0;
        for (const option& fixed : kFixedOptions) {
            Rows[row++] = fixed;
        }
        for (std::size_t rule = 0; rule < kRuleOptions.size(); ++rule) {
            // Both names are stored before either pointer is taken. Even places hold the plain
            // form and odd places the "no-" form, the same parity that ParseArguments decodes:
            // rule 4 fills places 8 and 9.
            RuleNames[2 * rule] = kRuleOptions[rule].Name;
            RuleNames[2 * rule + 1] = std::string("no-") + kRuleOptions[rule].Name;
            for (std::size_t form = 0; form < 2; ++form) {
                Rows[row++] = {RuleNames[2 * rule + form].c_str(), no_argument, nullptr,
                               kFirstRule + static_cast<int>(2 * rule + form)};
            }
        }
    }
};

// More threads than this only queue for the same drive.
constexpr unsigned kMostJobs = 1024;

// Leaves `jobs` untouched unless the whole text is a number in range. 0 is refused here because
// CliOptions uses it for "one per core", which is what leaving the option out means.
bool ReadJobs(const char* text, unsigned& jobs) {
    unsigned value = 0;
    const char* end = text + std::strlen(text);
    const auto [at, error] = std::from_chars(text, end, value);
    // from_chars skips no blanks and takes no sign for an unsigned value, so "", " 4", "+4" and
    // "-1" fail at once, and a number too large for unsigned is reported as an error. "8x" parses
    // as 8 but stops before the end, which the second test catches.
    if (error != std::errc() || at != end || value < 1 || value > kMostJobs) {
        return false;
    }
    jobs = value;
    return true;
}

// The option a getopt_long error was about, as the user spelt it.
std::string OffendingOption(char** argv, int next) {
    // getopt_long has already moved past the faulty word, so it sits just before `next`. Cutting
    // at "=" keeps the value out of the message: "--jbos=4" is named as "--jbos". Without "=" find
    // gives npos and the whole word is kept.
    const std::string_view word = argv[next - 1];
    return std::string(word.substr(0, word.find('=')));
}

}  // namespace

// Reads the words in order, so a later option overrides an earlier one for the same field, while
// edits add up. It works through getopt's global variables and may reorder argv, so two calls must
// not run at the same time.
ParsedArguments ParseArguments(int argc, char** argv) {
    // Static because its rows point into its own strings, and because the table is the same for
    // every call.
    static const OptionTable table;
    ParsedArguments parsed;
    CliOptions& options = parsed.Options;
    // options.Journal keeps just the last action given, so these flags remember each one for the
    // checks after the scan. "--finish --roll-back" leaves RollBack in Journal, and only the two
    // flags show that both were asked for.
    bool finish = false;
    bool rollBack = false;
    bool undo = false;
    bool list = false;

    opterr = 0;  // the caller words every error itself
    optind = 0;  // 0 starts a fresh scan, so a second call parses again
    int code = 0;
    // GNU getopt_long moves words that are not options behind the options as it goes, so folders
    // may stand before, between or after them, unless POSIXLY_CORRECT is set. After "--"
    // everything is a folder.
    while ((code = getopt_long(argc, argv, "rj:qhV", table.Rows.data(), nullptr)) != -1) {
        switch (code) {
            case kTemplate:
                options.Naming.Template = optarg;
                break;
            case kGroupId:
                options.Naming.GroupId = optarg;
                break;
            case kArtist:
                options.DefaultArtist = optarg;
                // Recorded apart from the text, because NamesFromBuiltInTexts has to tell a value
                // the user typed from the starting value even when both read the same.
                options.ArtistOrTitleGiven = true;
                break;
            case kTitle:
                options.DefaultTitle = optarg;
                options.ArtistOrTitleGiven = true;
                break;
            case kDefaults:
                options.Defaults = true;
                break;
            case 'j':
                // A bad value ends the parse on the spot, so the words after it are never read:
                // "--jobs 0 --help" gives the error, not the help.
                if (!ReadJobs(optarg, options.Jobs)) {
                    parsed.UsageError = "--jobs takes a whole number from 1 to " +
                                        std::to_string(kMostJobs) + ", not \"" +
                                        std::string(optarg) + "\"";
                    return parsed;
                }
                break;
            case kKeepUnfilled:
                options.KeepUnfilled = true;
                break;
            case kList:
                options.Journal = JournalAction::List;
                list = true;
                break;
            case kApply:
                options.Apply = true;
                break;
            case kReplacement: {
                const std::string_view text = optarg;
                // The size test comes first, so an empty value is refused before its first
                // character is asked for. It counts bytes, so a letter such as "é", two bytes in
                // UTF-8, is refused as well.
                if (text.size() != 1 || !EveryDriveHolds(text[0])) {
                    parsed.UsageError = "--replacement " + ReplacementRefusedWords();
                    return parsed;
                }
                options.Naming.DriveReplacement = text[0];
                break;
            }
#ifdef VANTREL_TEXT_TOOLS
            case kCase: {
                ValueEdit edit;
                for (const auto& [name, command] : kCaseNames) {
                    if (name == optarg) {
                        edit.Case = command;
                    }
                }
                // Case is still unset when no name matched, which is how an unknown word is
                // noticed.
                if (!edit.Case) {
                    parsed.UsageError = "--case takes title, upper or lower";
                    return parsed;
                }
                // Appended, not overwritten: "--case" and the replaces may each be given several
                // times, and the list keeps them in the order they were typed.
                options.Edits.push_back(edit);
                break;
            }
            case kReplace:
            case kReplaceRegex: {
                ValueEdit edit;
                // Needs optarg and optind as this getopt_long call left them, so it has to run
                // before the next one. Assigning the result directly loses nothing, since any
                // earlier error has already returned.
                parsed.UsageError = ReadReplace(argc, argv, code == kReplaceRegex, edit);
                if (parsed.UsageError) {
                    return parsed;
                }
                options.Edits.push_back(std::move(edit));
                break;
            }
            case kAscii:
            case kNoAscii:
                options.Naming.PlainAsciiLetters = code == kAscii;
                break;
#endif
            case 'r':
                options.Recursive = true;
                break;
            case kIncludeHidden:
                options.IncludeHidden = true;
                break;
            case kJson:
                options.Json = true;
                break;
            case 'q':
                options.Quiet = true;
                break;
            case 'h':
                options.Help = true;
                break;
            case 'V':
                options.Version = true;
                break;
            case kFromTags:
                options.FromTags = true;
                break;
            case kFromNames:
                options.FromNames = optarg;
                break;
            case kUnderscoresAsSpaces:
            case kNoUnderscoresAsSpaces:
                // Both forms share a case and store whether the plain one was given, so the last
                // on the line wins: the option followed by its "no-" form ends as false.
                options.UnderscoresAsSpaces = code == kUnderscoresAsSpaces;
                break;
            case kReplaceUnsupported:
            case kNoReplaceUnsupported:
                options.Naming.ReplaceWhatDriveCannotHold = code == kReplaceUnsupported;
                break;
            case kUndo:
            case kFinish:
            case kRollBack:
                options.Journal = code == kUndo     ? JournalAction::Undo
                                  : code == kFinish ? JournalAction::Finish
                                                    : JournalAction::RollBack;
                // Or-ed with the old value, so that an action seen earlier is not forgotten when
                // another one follows.
                undo = undo || code == kUndo;
                finish = finish || code == kFinish;
                rollBack = rollBack || code == kRollBack;
                break;
            case '?':
                // The short option string does not begin with ":", so a value left out also
                // arrives as '?'. 'j' is the one letter there that takes a value, and --jobs
                // reports the same letter.
                if (optopt == 'j') {
                    parsed.UsageError = "option -j needs a value";
                } else if (optopt != 0 && optopt < 256) {
                    parsed.UsageError = std::string("unknown option: -") + char(optopt);
                } else if (optopt != 0) {
                    parsed.UsageError =
                        "option " + OffendingOption(argv, optind) + " needs a value";
                } else {
                    // optopt is 0 for a long name the table does not have, so only the word in
                    // argv can tell which one it was.
                    parsed.UsageError = "unknown option: " + OffendingOption(argv, optind);
                }
                return parsed;
            default: {
                // Undoes the numbering of OptionTable: for kFirstRule + 9 the offset is 9, so rule
                // 9 / 2 = 4, and the odd remainder means the "no-" form, which stores false. A
                // fixed option without a case of its own would land here too, with a code below
                // kFirstRule and so an index far outside the table; each new one needs its case
                // above.
                const auto rule = static_cast<std::size_t>(code - kFirstRule);
                options.Naming.*kRuleOptions[rule / 2].Flag = rule % 2 == 0;
                break;
            }
        }
    }
    // getopt_long has left optind at the first word that is no option, and the folders keep the
    // order in which they were typed.
    for (int index = optind; index < argc; ++index) {
        options.Folders.emplace_back(argv[index]);
    }

    // Comes before the checks below, so --help works without a folder and beside options that
    // exclude each other. Errors found during the scan have already returned and still win over
    // it.
    if (options.Help || options.Version) {
        return parsed;
    }
    // Only the first problem is reported, so the order decides the wording: --undo, --finish and
    // --roll-back together get this message and not the next.
    if (finish && rollBack) {
        parsed.UsageError = "--finish and --roll-back exclude each other";
    } else if (undo && (finish || rollBack)) {
        parsed.UsageError = "--undo cannot be combined with --finish or --roll-back";
    } else if (list && (undo || finish || rollBack || options.Apply)) {
        parsed.UsageError =
            "--list shows the journals only: not with --undo, --finish, "
            "--roll-back or --apply";
    } else if (options.Folders.empty()) {
        // Checked after the clashes, so a clash is named even when the folder is absent too.
        parsed.UsageError = "no folder given (try --help)";
    } else if ((finish || rollBack) && options.Recursive) {
        // --undo is left out on purpose of this test: it already reaches the folders below, so -r
        // beside it is accepted and changes nothing.
        parsed.UsageError = "--recursive cannot be combined with --finish or --roll-back";
    }
    return parsed;
}

bool NamesFromBuiltInTexts(const CliOptions& options) {
    const std::string& templateText = options.Naming.Template;
    // One of the two placeholders is enough. A template with neither gives false whatever the
    // other options say, as no built-in text would reach a name.
    const bool usesThem = templateText.find(kArtistPlaceholder) != std::string::npos ||
                          templateText.find(kTitlePlaceholder) != std::string::npos;
    // Asks only which options were given and opens no file, so it can run before any folder is
    // listed. A fill counts even if it later finds nothing for some rows.
    return usesThem && !options.FromTags && !options.FromNames && !options.ArtistOrTitleGiven;
}

std::string HelpText() {
    // A fresh NamingOptions supplies the defaults shown, so a changed starting value changes the
    // help along with the behaviour.
    const NamingOptions defaults;
    std::string text =
        "Usage: mp3vantrel-cli [OPTIONS] FOLDER...\n"
        "Renames the .mp3 files of each FOLDER from a naming template, numbering the files of\n"
        "each folder in listing order. Shows what it would do; renames only with --apply.\n"
        "A rename never replaces an existing file.\n"
        "\n"
        "  --apply               rename the files (without it nothing on disk changes)\n"
        "  -r, --recursive       also every folder below that holds .mp3 files, each on its\n"
        "                        own; symbolic links to folders are not followed\n"
        "  -j, --jobs N          work on N folders at once (default: one per core the run\n"
        "                        may use); the output is the same for any N\n"
        "  --include-hidden      also rename the folders and hidden files whose names end in\n"
        "                        .mp3, which are left out otherwise\n"
        "  --template TEXT       the naming template (default: " +
        std::string(kTemplatePresets[0]) +
        ")\n"
        "  --group-id TEXT       the group tag for %groupid% (default: " +
        defaults.GroupId +
        ")\n"
        "  --artist TEXT         the artist of every file (default: " +
        std::string(kDefaultArtist) +
        ")\n"
        "  --title TEXT          the title of every file (default: " +
        std::string(kDefaultTitle) +
        ")\n"
        "  --defaults            rename with the built-in artist and title when nothing else\n"
        "                        names the files (without it --apply refuses to)\n"
        "  --from-tags           fill every field of the placeholders below from each file's\n"
        "                        tags (a field the tag lacks is emptied, but for the track,\n"
        "                        artist and title)\n"
        "  --from-names PATTERN  fill them from each old name read with PATTERN, a template\n"
        "                        such as \"%track% - %artist% - %title%.mp3\"\n"
        "  --keep-unfilled       rename the rows that no fill could fill, with the artist and\n"
        "                        title above (without it they are left out)\n"
        "  --[no-]underscores-as-spaces\n"
        "                        read \"_\" in PATTERN and the names as a space (default: on)\n"
#ifdef VANTREL_TEXT_TOOLS
        "  --case CASE           after the fills, put every value in CASE: title (Title Case),\n"
        "                        upper or lower\n"
        "  --replace FIELD FROM TO\n"
        "                        after the fills, replace every FROM in FIELD (track, artist,\n"
        "                        title, remix, album, year, disc, genre, albumartist, bpm or\n"
        "                        key) with TO; FROM and TO are plain text\n"
        "  --replace-regex FIELD FROM TO\n"
        "                        the same with FROM a regular expression (RE2's syntax) and\n"
        "                        \\1 to \\9 in TO its groups; --case and both replaces run in\n"
        "                        the order given\n"
#endif
        ;
    for (const RuleOption& rule : kRuleOptions) {
        // Each rule name takes a line of its own, as the longer ones would run past column 24,
        // where the descriptions start; the 24 blanks bring the description back to that column.
        const std::string name = std::string("--[no-]") + rule.Name;
        text += "  " + name + "\n" + std::string(24, ' ') + rule.Does +
                (defaults.*rule.Flag ? " (default: on)\n" : " (default: off)\n");
    }
    text +=
        "  --[no-]replace-unsupported-characters\n"
        "                        in each value replace \"/\", \"\\\" and each character the\n"
        "                        folder's drive cannot hold (on FAT, exFAT or NTFS), then in\n"
        "                        the template's own text, with \"_\"; a name that ends in dots\n"
        "                        or blanks after .mp3 loses them (default: off)\n"
        "  --replacement CHAR    what that rule puts in instead of \"_\"\n"
#ifdef VANTREL_TEXT_TOOLS
        "  --[no-]ascii          write the values' letters in plain ASCII before the drive\n"
        "                        rule: accents dropped, ligatures and sharp s spelt out, kana,\n"
        "                        Greek and Cyrillic in Latin letters; Chinese characters stay\n"
        "                        (default: off)\n"
#endif
        "  --undo                take back the newest rename at or below each FOLDER: every\n"
        "                        folder of that run there gets its old names again, from the\n"
        "                        journal; with --apply only; -r means the same\n"
        "  --finish              for a FOLDER whose last rename was cut off: give every file\n"
        "                        its new name; with --apply only; not with -r\n"
        "  --roll-back           for such a FOLDER: give every file its old name again; with\n"
        "                        --apply only; not with -r\n"
        "  --list                list the renames kept in the journal for each FOLDER and the\n"
        "                        folders below it, newest first, with their time, files and\n"
        "                        state; renames nothing\n"
        "  --json                one JSON object per line and file, the summary last\n"
        "  -q, --quiet           print nothing but errors\n"
        "  -h, --help            print this text\n"
        "  -V, --version         print the version\n"
        "\n"
        "Placeholders, in the order they are filled in:\n";
    // Starts with one blank and each placeholder adds another before itself, which gives the
    // two-blank indent of the other lines.
    std::string line(1, ' ');
    for (const std::string_view placeholder : kPlaceholders) {
        // Counts the blank that would be added as well: at 72 characters a placeholder of 7 makes
        // exactly 80 and still fits, at 73 it makes 81 and starts a new line.
        if (line.size() + 1 + placeholder.size() > 80) {
            text += line;
            text += '\n';
            line.assign(1, ' ');
        }
        line += ' ';
        line += placeholder;
    }
    // The loop writes a line only when the next placeholder overflows it, so the last one is still
    // waiting here; the newline that opens the next text ends it.
    text += line;
    text +=
        "\n"
        "A part in braces, such as \"{ (%remix%)}\", is left out when every placeholder in it is\n"
        "empty for the file.\n"
        "\n"
        "Templates the window offers:\n";
    for (std::string_view preset : kTemplatePresets) {
        text += "  " + std::string(preset) + "\n";
    }
    text +=
        "\n"
        "Exit status: 0 when every file went through or needed nothing, 1 when some failed or\n"
        "would fail or a folder was left alone, 2 for bad usage (--apply with the built-in\n"
        "artist and title needs --defaults); 130, 143 or 129 when stopped by Ctrl+C, SIGTERM\n"
        "or SIGHUP, which take effect between files.\n"
        "A reader that closes the output (| head) ends a preview quietly, with the status of\n"
        "what it had planned; a rename still renames every folder and prints nothing more.\n"
        "\n"
        "A run with --apply plans every folder, then writes one journal for the run, with each\n"
        "folder's batch, under $XDG_STATE_HOME/mp3vantrel (~/.local/state/mp3vantrel), which\n"
        "the window shares; one --undo of the top folder takes the whole run back. A folder\n"
        "whose last rename was cut off is left alone until --finish or --roll-back brings it\n"
        "to one end.\n";
    return text;
}
