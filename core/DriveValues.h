#pragma once

#include <string>

#include "core/NewNameBuilder.h"
#include "fileops/DriveRules.h"

// The two drive rules of NamingOptions, which a plan runs around the naming steps because only
// it knows the folder's drive. The values go first, so that the clean-up rules act on what
// replaced their characters: with "AC/DC" and the replacement "_", "01_AC_DC_-_..." is built and
// "_.mp3" still becomes ".mp3".

// Whether either rule changes anything before the naming steps; a plan skips the copies when
// not.
bool ChangesValues(const NamingOptions& options);

// A value as it enters the template: with PlainAsciiLetters in plain ASCII letters, then with
// ReplaceWhatDriveCannotHold "/" and "\" (on every drive, where they would make the name a
// path) and every character `rules` refuse as DriveReplacement.
void PrepareValue(std::string& value, const NamingOptions& options, const DriveRules& rules);
// Every value of a row so; the group tag, the same for every row, once by the caller.
void PrepareValues(RowFields& fields, const NamingOptions& options, const DriveRules& rules);

// A built name as the drive is given it. With ReplaceWhatDriveCannotHold, the template's own
// characters the drive cannot hold become DriveReplacement; on a drive that refuses a name
// ending in a dot or a space those are removed, not replaced, as long as the name then ends in
// ".mp3": otherwise the name keeps them, and the plan refuses it for them, rather than giving a
// file a name without its ".mp3".
std::string NameForDrive(std::string name, const NamingOptions& options, const DriveRules& rules);
