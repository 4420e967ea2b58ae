#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "fileops/Leftovers.h"
#include "fileops/TemporaryName.h"
#include "fileops/posix/PosixFolder.h"
#include "tests/rename/FolderEntries.h"
#include "tests/rename/ScriptedCalls.h"
#include "tests/support/DriveImage.h"
#include "tests/support/TestSeed.h"

namespace {

constexpr int Files = 12;

std::string Numbered(const char* prefix, int n) {
    return prefix + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".mp3";
}

// One file of the batch: where it starts, where the batch sends it, and what it holds.
struct BatchFile {
    std::string oldName;
    std::string newName;
    std::string content;
};

std::vector<BatchFile> Batch() {
    std::vector<BatchFile> batch;
    for (int n = 1; n <= Files; ++n) {
        batch.push_back({Numbered("in", n), Numbered("out", n), "song " + std::to_string(n)});
    }
    // Letter case alone: through a temporary name on a drive that ignores case.
    batch.push_back({"Case.mp3", "case.mp3", "case song"});
    // A name another file holds: refused, and that file kept.
    batch.push_back({"refused.mp3", "taken.mp3", "refused song"});
    // A folder, reserved by an empty folder; SnapshotOf shows it as "<folder>". fusefat would
    // empty it, so there it keeps its name.
    batch.push_back({"album.mp3", "album2.mp3", "<folder>"});
    return batch;
}

// Where the batch runs: a mounted image with the drive's own calls, or a temporary folder whose
// calls are made to refuse the no-replace rename and hard links.
struct KillDrive {
    const char* name;
    std::optional<DriveCase> drive;
    int trials;
};

void PrintTo(const KillDrive& row, std::ostream* out) {
    *out << row.name;
}

class ReservationKillTest : public testing::TestWithParam<KillDrive> {
protected:
    void SetUp() override {
        if (GetParam().drive) {
            m_image = std::make_unique<MountedImage>(*GetParam().drive);
            if (m_image->MaySkip()) {
                GTEST_SKIP() << GetParam().name << " not tried: " << m_image->WhyNotMounted();
            }
            ASSERT_EQ(m_image->WhyNotMounted(), "");
            m_path = m_image->Path();
        } else {
            m_path = m_temp.Path();
        }
    }

    void Refill() const {
        for (const auto& entry : SnapshotOf(m_path)) {
            std::filesystem::remove_all(m_path + "/" + entry.first);
        }
        for (const BatchFile& file : Batch()) {
            if (file.content == "<folder>") {
                std::filesystem::create_directory(m_path + "/" + file.oldName);
                AddFile(file.oldName + "/inside.mp3", "inside song");
            } else {
                AddFile(file.oldName, file.content);
            }
        }
        AddFile("taken.mp3", "keep");
    }

    std::string ContentOf(const std::string& name) const {
        std::ifstream file(m_path + "/" + name, std::ios::binary);
        return file ? std::string(std::istreambuf_iterator<char>(file), {}) : "<missing>";
    }

    void AddFile(const std::string& name, const std::string& content) const {
        if (m_image) {
            m_image->AddFile(name, content);
        } else {
            m_temp.AddFile(name, content);
        }
    }

    // Renames the whole batch in a child and kills it after `delay` (never, when negative).
    // Answers how long the child ran.
    std::chrono::microseconds RunBatchKilledAfter(std::chrono::microseconds delay) const {
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            ScriptedCalls calls;
            calls.RenameAt2Error = AlwaysFailWith(EINVAL);
            calls.LinkAtError = AlwaysFailWith(EPERM);
            const std::unique_ptr<Folder> folder =
                m_image ? OpenPosixFolder(m_path) : OpenPosixFolder(m_path, calls.Table());
            if (folder == nullptr) {
                _exit(2);
            }
            for (const BatchFile& file : Batch()) {
                folder->RenameEntry(file.oldName, file.newName);
            }
            _exit(0);
        }
        if (delay.count() >= 0) {
            std::this_thread::sleep_for(delay);
            kill(child, SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - start);
    }

    // Every file of the batch exactly once, under its old, its new or a temporary name, with
    // its contents; the other file untouched; nothing else but at most one reservation. A kill
    // between the exclusive create and the write of the marker leaves the reservation empty or
    // cut short: no drive without hard links can create a file with its contents at once.
    std::string WhatWentWrong() {
        Entries left = SnapshotWithoutFuseHidden(m_path);
        std::string wrong;
        const auto take = [&](const std::string& name, const std::string& content) {
            const auto found = left.find(name);
            if (found == left.end() || found->second != content) {
                return false;
            }
            left.erase(found);
            return true;
        };
        if (!take("taken.mp3", "keep")) {
            wrong += "taken.mp3 lost or changed; ";
        }
        for (const BatchFile& file : Batch()) {
            if (file.content == "<folder>") {
                // The folder with its song under one name; under the other at most the empty
                // folder that reserved it.
                const bool moved = ContentOf(file.newName + "/inside.mp3") == "inside song";
                const std::string& kept = moved ? file.newName : file.oldName;
                const std::string& other = moved ? file.oldName : file.newName;
                if (ContentOf(kept + "/inside.mp3") != "inside song" || !take(kept, "<folder>")) {
                    wrong += "the folder's song lost; ";
                }
                if (left.count(other) != 0 && std::filesystem::is_empty(m_path + "/" + other) &&
                    other == file.newName) {
                    left.erase(other);
                }
                continue;
            }
            if (take(file.oldName, file.content) || take(file.newName, file.content)) {
                continue;
            }
            bool underTemporaryName = false;
            for (const auto& [name, content] : left) {
                if (IsTemporaryName(name) && content == file.content) {
                    underTemporaryName = take(name, content);
                    break;
                }
            }
            if (!underTemporaryName) {
                wrong += file.content + " lost; ";
            }
        }
        int reservations = 0;
        // A marker's text before its batch number.
        const std::string markerStart =
            ReservationMarker(0).substr(0, ReservationMarker(0).size() - 2);
        for (const auto& [name, content] : left) {
            const bool cutShort = (IsNewNameOfTheBatch(name) || IsTemporaryName(name)) &&
                                  content.size() <= markerStart.size() &&
                                  markerStart.compare(0, content.size(), content) == 0;
            if (IsReservationMarker(content)) {
                ++reservations;
            } else if (cutShort) {
                ++reservations;
                ++m_cutShortReservations;
            } else {
                wrong += "unexpected " + name + "; ";
            }
        }
        if (reservations > 1) {
            wrong += std::to_string(reservations) + " reservations; ";
        }
        return wrong;
    }

    static bool IsNewNameOfTheBatch(const std::string& name) {
        for (const BatchFile& file : Batch()) {
            if (file.newName == name) {
                return true;
            }
        }
        return false;
    }

    int m_cutShortReservations = 0;
    std::unique_ptr<MountedImage> m_image;
    TempFolder m_temp;
    std::string m_path;
};

// SIGKILL at a random moment of a batch that renames through reservations and temporary
// names: afterwards every file is there once, with its contents.
TEST_P(ReservationKillTest, KillAtAnyMomentLosesNothing) {
    Refill();
    const std::chrono::microseconds wholeBatch = RunBatchKilledAfter(std::chrono::microseconds(-1));
    ASSERT_EQ(WhatWentWrong(), "");
    ASSERT_EQ(SnapshotOf(m_path).count("out01.mp3"), 1u) << "the batch did not run";

    const std::uint64_t seed = TestSeed("VANTREL_KILL_SEED");
    std::cout << "whole batch " << wholeBatch.count() << " us\n";
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<long> moment(0, wholeBatch.count());
    int trialsGoneWrong = 0;
    for (int trial = 0; trial < GetParam().trials && trialsGoneWrong < 3; ++trial) {
        Refill();
        const long delay = moment(random);
        RunBatchKilledAfter(std::chrono::microseconds(delay));
        const std::string wrong = WhatWentWrong();
        if (!wrong.empty()) {
            ++trialsGoneWrong;
            ADD_FAILURE() << "trial " << trial << ", killed after " << delay << " us: " << wrong
                          << testing::PrintToString(SnapshotOf(m_path));
        }
    }
    std::cout << GetParam().trials << " kills, " << m_cutShortReservations
              << " left a reservation cut short\n";
}

INSTANTIATE_TEST_SUITE_P(EachDrive, ReservationKillTest,
                         testing::Values(KillDrive{"TempFolderWithoutLinks", std::nullopt, 300},
                                         KillDrive{"VfatFuse", VfatFuse, 60},
                                         KillDrive{"ExfatFuse", ExfatFuse, 60}),
                         [](const testing::TestParamInfo<KillDrive>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
