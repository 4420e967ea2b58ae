#pragma once

#include <string>

// A new, empty folder for one measurement, on /dev/shm where that is a writable folder (so
// that a figure is the program's cost and the kernel's, never a disk's), else in the system's
// temporary folder. Removed with everything in it when the object goes. Path() is empty when
// no folder could be made.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};
