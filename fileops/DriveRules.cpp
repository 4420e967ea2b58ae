#include "fileops/DriveRules.h"

#include "fileops/AsciiCase.h"
#include "fileops/Utf8Sequence.h"

namespace {

// The file systems whose names are not those of an ordinary Linux drive, by the type the mount
// table shows. fuseblk is any FUSE driver on a block device (exfat-fuse, ntfs-3g): its boot
// sector tells which.
struct KnownFileSystem {
    std::string_view Type;
    DriveFamily Family;
    // The quirks of fusefat, measured on it.
    bool FusefatQuirks;
};

constexpr KnownFileSystem kKnownFileSystems[] = {
    {"vfat", DriveFamily::Fat, false},         {"msdos", DriveFamily::Fat, false},
    {"exfat", DriveFamily::Exfat, false},      {"fuse.fusefat", DriveFamily::Fat, true},
    {"fuse.exfat", DriveFamily::Exfat, false}, {"ntfs", DriveFamily::Ntfs, false},
    {"ntfs3", DriveFamily::Ntfs, false},       {"fuse.ntfs-3g", DriveFamily::Ntfs, false},
};

constexpr std::string_view kWindowsPunctuation = "\"*:<>?\\|";

bool HasOption(std::string_view options, std::string_view wanted) {
    while (!options.empty()) {
        const std::size_t comma = options.find(',');
        if (options.substr(0, comma) == wanted) {
            return true;
        }
        options = comma == std::string_view::npos ? std::string_view{} : options.substr(comma + 1);
    }
    return false;
}

DriveRules RulesOfFamily(DriveFamily family, bool asciiOnly, std::string_view options) {
    DriveRules rules;
    rules.Family = family;
    rules.AsciiOnly = asciiOnly;
    rules.NeedsUtf8 = true;
    rules.Unit = LengthUnit::Utf16Units;
    rules.MaxNameLength = 255;
    if (family == DriveFamily::Ntfs) {
        // NTFS itself takes ":" and tells letter case apart under Linux; only the mount option
        // makes its driver keep to the names Windows can open.
        rules.WindowsCharacters = HasOption(options, "windows_names");
    } else {
        rules.WindowsCharacters = true;
        rules.IgnoresCase = true;
    }
    return rules;
}

bool IsControl(unsigned char byte) {
    return byte >= 1 && byte <= 31;
}

bool IsWindowsPunctuation(char c) {
    return kWindowsPunctuation.find(c) != std::string_view::npos;
}

// One step of the scan over a name: the character at `at`, its length in bytes (1 for a byte
// that is not UTF-8) and what the drive thinks of it.
struct CharacterAt {
    std::size_t Length;
    NameVerdict Verdict;
};

CharacterAt JudgeCharacterAt(const DriveRules& rules, std::string_view name, std::size_t at) {
    const auto byte = static_cast<unsigned char>(name[at]);
    if (byte < 0x80) {
        if (!rules.WindowsCharacters) {
            return {1, NameVerdict::Fits};
        }
        if (IsControl(byte)) {
            return {1, NameVerdict::ControlCharacter};
        }
        return {1,
                IsWindowsPunctuation(name[at]) ? NameVerdict::CharacterNotHeld : NameVerdict::Fits};
    }
    const std::size_t length = Utf8SequenceLength(name, at);
    if (rules.AsciiOnly) {
        return {length == 0 ? 1 : length, NameVerdict::NotAscii};
    }
    if (length == 0) {
        return {1, rules.NeedsUtf8 ? NameVerdict::NotUtf8 : NameVerdict::Fits};
    }
    return {length, NameVerdict::Fits};
}

std::size_t LengthOnDrive(const DriveRules& rules, std::string_view name) {
    if (rules.Unit == LengthUnit::Bytes) {
        return name.size();
    }
    // Only reached for valid UTF-8: a four-byte sequence is a surrogate pair.
    std::size_t units = 0;
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t length = Utf8SequenceLength(name, at);
        units += length == 4 ? 2 : 1;
        at += length == 0 ? 1 : length;
    }
    return units;
}

}  // namespace

bool AreOneNameOnDrive(const DriveRules& rules, std::string_view a, std::string_view b) {
    return rules.IgnoresCase && a != b && EqualIgnoringAsciiCase(a, b);
}

DriveRules RulesForFileSystem(std::string_view type, std::string_view options,
                              DriveFamily bootSectorFamily, std::size_t nameLimit, bool readOnly) {
    DriveRules rules;
    rules.MaxNameLength = nameLimit;
    for (const KnownFileSystem& known : kKnownFileSystems) {
        if (known.Type == type) {
            rules = RulesOfFamily(known.Family, known.FusefatQuirks, options);
            rules.EmptiesRenamedFolders = known.FusefatQuirks;
            rules.RenameStampsTime = known.FusefatQuirks;
        }
    }
    // ntfs-3g mounts an image file as plain "fuse"; its boot sector tells it from sshfs and
    // the rest, which keep the ordinary rules.
    if (type == "fuse" && bootSectorFamily != DriveFamily::Ordinary) {
        rules = RulesOfFamily(bootSectorFamily, false, options);
    }
    if (type == "fuseblk") {
        if (bootSectorFamily != DriveFamily::Ordinary) {
            rules = RulesOfFamily(bootSectorFamily, false, options);
        } else {
            // A FUSE block drive we cannot identify is almost always exFAT or NTFS: keeping to
            // the names Windows takes never loses a file on either.
            rules.WindowsCharacters = true;
            rules.NeedsUtf8 = true;
        }
    }
    rules.ReadOnly = readOnly;
    rules.MayHoldReservations = type.empty() || type.substr(0, 4) == "fuse";
    return rules;
}

DriveFamily FamilyFromBootSector(std::string_view firstSector) {
    const auto holdsAt = [&](std::size_t at, std::string_view text) {
        return firstSector.size() >= at + text.size() &&
               firstSector.substr(at, text.size()) == text;
    };
    if (holdsAt(3, "EXFAT   ")) {
        return DriveFamily::Exfat;
    }
    if (holdsAt(3, "NTFS    ")) {
        return DriveFamily::Ntfs;
    }
    if (holdsAt(54, "FAT12   ") || holdsAt(54, "FAT16   ") || holdsAt(54, "FAT     ") ||
        holdsAt(82, "FAT32   ")) {
        return DriveFamily::Fat;
    }
    return DriveFamily::Ordinary;
}

NameCheck CheckNameOnDrive(const DriveRules& rules, std::string_view name) {
    // An ordinary drive holds every byte: Preview asks this for every row.
    const bool judgesCharacters = rules.WindowsCharacters || rules.NeedsUtf8 || rules.AsciiOnly;
    for (std::size_t at = 0; judgesCharacters && at < name.size();) {
        const CharacterAt character = JudgeCharacterAt(rules, name, at);
        if (character.Verdict != NameVerdict::Fits) {
            return {character.Verdict, name[at]};
        }
        at += character.Length;
    }
    if (rules.WindowsCharacters && !name.empty() && (name.back() == '.' || name.back() == ' ')) {
        return {name.back() == '.' ? NameVerdict::EndsInDot : NameVerdict::EndsInSpace, 0};
    }
    if (LengthOnDrive(rules, name) > rules.MaxNameLength) {
        return {NameVerdict::TooLong, 0};
    }
    return {};
}

bool EveryDriveHolds(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 32 && byte < 127 && c != '/' && !IsWindowsPunctuation(c);
}

std::string ReplaceCharactersDriveCannotHold(const DriveRules& rules, std::string_view text,
                                             char replacement) {
    std::string replaced;
    replaced.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const CharacterAt character = JudgeCharacterAt(rules, text, at);
        if (character.Verdict == NameVerdict::Fits) {
            replaced.append(text.substr(at, character.Length));
        } else {
            replaced += replacement;
        }
        at += character.Length;
    }
    return replaced;
}
