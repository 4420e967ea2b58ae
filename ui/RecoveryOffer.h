#pragma once

#include <string>
#include <vector>

#include <QString>
#include <QStringList>

class FileSystem;
class JournalStore;
class RenameModel;
class QWidget;

// Looks for batches that were cut off (renames and undos whose journal was never marked
// complete, and which no window or terminal is still running) in `folders`, or in every folder
// when there is none, and when there are any asks, in one dialog, whether to finish them or roll
// them back; "Later" leaves them for the next time. Journal files that could not be read are named
// in the same dialog and set aside. Answers one line on what was done, or, with no dialog, that a
// rename is running in one of `folders` in another window or terminal; empty when there is nothing
// to say.
struct RecoveryOutcome {
    QString Words;
    bool FilesMoved = false;  // some file has another name now
};
RecoveryOutcome OfferRecovery(QWidget* parent, FileSystem& fileSystem, JournalStore& store,
                              const std::vector<std::string>& folders);

// When the folder `model` loaded holds files under temporary names that no unfinished journal
// will give a name, names each with the name it would get back and asks whether to give them
// back now; "Later" leaves them hidden until the next Load. Answers one line per file on what
// was done; none when there is nothing to say.
QStringList OfferHiddenFiles(QWidget* parent, RenameModel& model);
