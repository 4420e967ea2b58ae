#pragma once

#include <memory>
#include <string>

#include "fileops/StateFolder.h"
#include "fileops/posix/PosixSystemCalls.h"

// OpenStateFolder, with every change and sync of the folder and its files made through `calls`.
std::unique_ptr<StateFolder> OpenPosixStateFolder(const std::string& path,
                                                  const PosixSystemCalls& calls);
