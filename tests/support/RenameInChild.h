#pragma once

// A rename of one or more folders made by the program's own rename run (core/RenameRun.h) in a
// child process that halts right after its first move, with its journal in the journal folder
// of the environment: while it halts, its batch is running elsewhere for this process; once it
// is killed, the batch is cut off as a killed program leaves it. POSIX only.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/JournalStore.h"
#include "core/RenameModel.h"
#include "core/RenameRun.h"
#include "fileops/FileSystem.h"
#include "fileops/StateFolder.h"

// One folder of the rename and the stem of each row's new name, in table order: row k's file
// is to be named `Stems[k] + ".mp3"`.
struct FolderToRename {
    std::string Folder;
    std::vector<std::string> Stems;
};

class RenameInChild {
public:
    explicit RenameInChild(const std::vector<FolderToRename>& folders) {
        int halted[2];
        if (pipe(halted) != 0) {
            return;
        }
        m_child = fork();
        if (m_child == 0) {
            close(halted[0]);
            RunAndHalt(folders, halted[1]);
            _exit(1);  // the run ended before its first move
        }
        close(halted[1]);
        char byte = 0;
        m_halted = m_child > 0 && read(halted[0], &byte, 1) == 1;
        close(halted[0]);
    }
    ~RenameInChild() { Kill(); }
    RenameInChild(const RenameInChild&) = delete;
    RenameInChild& operator=(const RenameInChild&) = delete;

    // Whether the child made its first move and halts there.
    bool Halted() const { return m_halted; }

    // Kills the child with SIGKILL and waits for it: nothing of its run goes on.
    void Kill() {
        if (m_child > 0) {
            kill(m_child, SIGKILL);
            waitpid(m_child, nullptr, 0);
            m_child = -1;
        }
    }

private:
    static void RunAndHalt(const std::vector<FolderToRename>& folders, int halted) {
        const std::unique_ptr<StateFolder> journalFolder = OpenStateFolder(JournalFolderPath());
        if (!journalFolder) {
            return;
        }
        JournalStore store(*journalFolder);
        std::vector<std::unique_ptr<RenameModel>> models;
        std::vector<RenameModel*> run;
        for (const FolderToRename& folder : folders) {
            models.push_back(std::make_unique<RenameModel>(PlatformFileSystem()));
            RenameModel& model = *models.back();
            model.FolderPath = folder.Folder;
            model.Options.Template = "%artist%.mp3";
            model.LoadFiles();
            for (std::size_t row = 0; row < folder.Stems.size(); ++row) {
                model.Table().SetCell(FileTable::Artist, static_cast<int>(row) + 1,
                                      folder.Stems[row]);
            }
            run.push_back(&model);
        }
        RunSteps steps;
        // Heard after each group of moves: the first is one file's move.
        steps.Progress = [halted](std::size_t, std::size_t) {
            const char byte = 1;
            if (write(halted, &byte, 1) == 1) {
                for (;;) {
                    pause();
                }
            }
            return false;
        };
        RunRename(run, &store, steps);
    }

    pid_t m_child = -1;
    bool m_halted = false;
};
