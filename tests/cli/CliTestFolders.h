#pragma once

#include <map>
#include <string>
#include <vector>

// What a folder holds: each entry's name and the content of a file, "<folder>" for a folder
// and "<link>" for a symbolic link.
using FolderState = std::map<std::string, std::string>;

FolderState StateOf(const std::string& folder);

// Makes the files and folders of `state` in `folder`.
void MakeState(const std::string& folder, const FolderState& state);

// `text`, or each of `arguments`, with every "@" replaced by `folder`.
std::string WithFolder(std::string text, const std::string& folder);
std::vector<std::string> WithFolder(const std::vector<std::string>& arguments,
                                    const std::string& folder);
