#pragma once

#include <string>

#include "core/Journal.h"
#include "core/JournalRecovery.h"

// What became of one file of a batch that was undone, finished or rolled back, in plain words,
// as the result list shows it; empty for a file that now has the name it was to get.
std::string DescribeFileRecovery(const FileRecovery& recovery, const JournalFile& file,
                                 RecoveryWay way);

// Why a journal file was set aside, in plain words.
std::string DescribeJournalDefect(JournalDefect defect);
