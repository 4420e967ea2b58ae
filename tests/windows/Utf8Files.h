#pragma once

#include <map>
#include <string>

#include "tests/support/TempFolder.h"
#include "tests/support/Utf8Path.h"

// Fixture files of a TempFolder named in UTF-8, made and read through std::filesystem's own
// UTF-8 paths, so that the fixture does not depend on the conversions under test. (The narrow
// paths of the C and C++ libraries use the ANSI code page on Windows.)

// `folder`'s path, "\" and `name`.
std::string Utf8PathOf(const TempFolder& folder, const std::string& name);

void AddUtf8File(const TempFolder& folder, const std::string& name, const std::string& content);
void AddUtf8Folder(const TempFolder& folder, const std::string& name);

// Every entry by its UTF-8 name: a file's content, "<folder>" for a folder.
std::map<std::string, std::string> Utf8Snapshot(const TempFolder& folder);
