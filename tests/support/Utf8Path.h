#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The program names files in UTF-8 everywhere. A std::filesystem::path made from a narrow string
// takes it in the C library's code page on Windows, so the fixtures make their paths from UTF-8
// explicitly: the files they make and read are then the ones the program sees, whatever code page
// the system has and whatever the names hold.
std::filesystem::path Utf8Path(std::string_view utf8);

// A path's UTF-8 spelling.
std::string Utf8Of(const std::filesystem::path& path);
