#pragma once

#include <map>
#include <string>

#include "fileops/TagReader.h"

// A tag reader that answers from a table of paths, for the core's tests. A path that is not in
// the table is a file gone.
class FakeTagReader : public TagReader {
public:
    void Set(const std::string& path, TagReadResult result) { m_results[path] = std::move(result); }
    TagReadResult Read(const std::string& path) const override;

private:
    std::map<std::string, TagReadResult> m_results;
};
