#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The kinds of drive whose limits a reason names ("a FAT drive cannot hold ':'").
enum class DriveFamily { Ordinary, Fat, Exfat, Ntfs };

enum class LengthUnit { Bytes, Utf16Units };

// What the drive holding one folder can hold, as far as names go. Plain data, learnt once when
// the folder is opened; the same value answers Preview and Rename.
struct DriveRules {
    DriveFamily Family = DriveFamily::Ordinary;
    // Refuses "*:<>?\| and the control characters, and a name ending in a dot or a space.
    bool WindowsCharacters = false;
    bool NeedsUtf8 = false;
    // fusefat refuses every byte above 127 and loses the file it was renaming.
    bool AsciiOnly = false;
    // fusefat gives a renamed folder its new name and none of what it held.
    bool EmptiesRenamedFolders = false;
    // fusefat gives a renamed file the time of the rename as its modification time.
    bool RenameStampsTime = false;
    LengthUnit Unit = LengthUnit::Bytes;
    std::size_t MaxNameLength = 255;
    bool IgnoresCase = false;
    bool ReadOnly = false;
    // A FUSE driver, or a drive we cannot identify: renames there may have had to go through
    // reservations, so a listing looks for leftover ones.
    bool MayHoldReservations = false;
};

// Whether a drive with `rules` finds one entry under both names, which differ: a rename from
// one to the other then changes letter case alone and must go through a name of its own, and
// a file found under either is found under both.
bool AreOneNameOnDrive(const DriveRules& rules, std::string_view a, std::string_view b);

// The rules of a file system by the type the mount table gives ("vfat", "fuse.fusefat",
// "fuseblk"), its mount options ("rw,windows_names") and, for a FUSE drive whose type says
// nothing ("fuseblk", or "fuse" for ntfs-3g on an image file), the family its boot sector
// shows. ntfs-3g keeps its own options, windows_names among them, out of the mount table.
// `nameLimit` is the drive's own answer in bytes; drives that count UTF-16 units keep their 255.
DriveRules RulesForFileSystem(std::string_view type, std::string_view options,
                              DriveFamily bootSectorFamily, std::size_t nameLimit, bool readOnly);

// Which family the first sector of a drive announces: the OEM name of exFAT and NTFS at byte
// 3, the FAT type at byte 54 (FAT12, FAT16) or 82 (FAT32). Ordinary for anything else.
DriveFamily FamilyFromBootSector(std::string_view firstSector);

enum class NameVerdict {
    Fits,
    CharacterNotHeld,  // one of "*:<>?\| on a drive that keeps Windows names
    ControlCharacter,
    EndsInDot,
    EndsInSpace,
    NotUtf8,
    NotAscii,
    TooLong,
};

struct NameCheck {
    NameVerdict Verdict = NameVerdict::Fits;
    char Character = 0;  // the refused character, for CharacterNotHeld
};

// Whether a drive with `rules` can hold `name`, and if not the first thing to change. "/" and
// NUL are not judged here: no drive holds them and WhyNameRefused catches them first.
NameCheck CheckNameOnDrive(const DriveRules& rules, std::string_view name);

// Whether every drive holds `c` inside a name: a plain ASCII character that is no control
// character, "/" nor one of the punctuation Windows refuses. Only such a character can replace
// what a drive cannot hold.
bool EveryDriveHolds(char c);

// `text` with each character the drive cannot hold replaced by `replacement`: the refused
// punctuation, control characters, bytes that are not UTF-8 where the drive needs it and
// characters beyond ASCII on a drive that takes none. A dot or a space at the end stays, since
// a value ends inside a name and a name loses them (core/DriveValues.h); a name too long stays
// too long.
std::string ReplaceCharactersDriveCannotHold(const DriveRules& rules, std::string_view text,
                                             char replacement = '_');
