#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A real folder under the system's temporary directory, removed with everything in it when the
// object goes. Tests make their fixture files in it. Benchmarks and the kill test ask for one in
// memory, on /dev/shm where that is a folder they may write to, so that a figure or a trial is
// the program's cost and the kernel's, never a disk's.
class TempFolder {
public:
    enum class Place { TempDirectory, MemoryWherePossible };

    explicit TempFolder(Place place = Place::TempDirectory);
    // A folder made inside `parent`, such as a drive a test mounted.
    explicit TempFolder(const std::string& parent);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    // Whether the folder is on /dev/shm.
    bool InMemory() const { return m_inMemory; }
    std::string PathOf(const std::string& name) const { return m_path + "/" + name; }

    // Writes a file whose content is `content` (by default its own name, so that a file that
    // was replaced or duplicated shows).
    void AddFile(const std::string& name) const { AddFile(name, name); }
    void AddFile(const std::string& name, const std::string& content) const;
    void AddFolder(const std::string& name) const;
    // Removes the file `name` and makes another under it, as a program that replaces a file
    // does. The drive usually gives the new file the old one's inode number; it is made after
    // the drive's clock, which ticks every few milliseconds, has moved on.
    void ReplaceFile(const std::string& name, const std::string& content) const;

    // Every entry but "." and "..", sorted by bytes.
    std::vector<std::string> Names() const;
    // The content of a file, or "<missing>".
    std::string Content(const std::string& name) const;

private:
    // In the first of `parents` that takes it.
    explicit TempFolder(const std::vector<std::filesystem::path>& parents);

    std::string m_path;
    bool m_inMemory = false;
};
