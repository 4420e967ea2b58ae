/*
 * Asks the user what to do with renames that were cut off and with files still under temporary
 * names, and carries out the answer. OfferRecovery reads the unfinished journals, shows them in
 * one dialog, resumes each batch in the chosen direction and adds up the fates of the files into
 * one line. OfferHiddenFiles asks the model for hidden files and has it give them back once the
 * user agrees. Both block in a modal dialog, and both answer empty when the user puts the matter
 * off.
 */
#include "ui/RecoveryOffer.h"

#include <string>
#include <unordered_set>
#include <vector>

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include "core/BatchJournal.h"
#include "core/JournalStore.h"
#include "core/RenameModel.h"
#include "ui/ByteText.h"
#include "ui/OutcomeWords.h"
#include "words/RecoveryWords.h"

namespace {

// These are free functions without a class's tr(), so the translation context is named here. It
// has to match the context in the translation files, or the English text is shown.
QString Tr(const char* text) {
    return QCoreApplication::translate("RecoveryOffer", text);
}

QString DescribeBatches(const std::vector<StoredJournal>& batches) {
    QString text;
    for (const StoredJournal& batch : batches) {
        const QString what = batch.Value.State == JournalState::Undoing
                                 ? Tr("The undo of a rename of %1 files in %2 was cut off.")
                                 : Tr("A rename of %1 files in %2 was cut off.");
        // The folder is put in last, so a folder name that itself contains "%1" or "%2" is not
        // taken for a placeholder.
        text += what.arg(batch.Value.Files.size()).arg(TextOfBytes(batch.Value.Folder)) + "\n";
    }
    return text;
}

// Why a journal file was set aside, in the words the dialog shows.
const char* DescribeJournalDefect(JournalDefect defect) {
    // Each text completes the sentence "was set aside unused: ..." in DescribeProblems, which also
    // passes it through Tr; that is why they are plain literals in lower case without a full stop.
    switch (defect) {
        case JournalDefect::None:
            return "";
        case JournalDefect::NotAJournal:
            return "it is not a journal of this program";
        case JournalDefect::NewerVersion:
            return "it was written by a newer version of this program";
        case JournalDefect::Truncated:
            return "it is cut off";
        case JournalDefect::Damaged:
            return "it is damaged";
        case JournalDefect::UnsafeName:
            return "it names files outside its folder";
        case JournalDefect::Inconsistent:
            return "its names or moves do not fit together";
        case JournalDefect::TooLarge:
            return "it is too large to be read";
    }
    return "";
}

QString DescribeProblems(const std::vector<JournalProblem>& problems) {
    QString text;
    for (const JournalProblem& problem : problems) {
        // Both values go into one arg call, which replaces them in a single pass. With two chained
        // calls a "%2" inside the file name would be replaced by the defect.
        text += Tr("The journal %1 was set aside unused: %2.")
                    .arg(TextOfBytes(problem.FileName), Tr(DescribeJournalDefect(problem.Defect))) +
                "\n";
    }
    return text;
}

// One dialog for the batches of every folder, the journals read once for all of them.
std::vector<StoredJournal> UnfinishedIn(JournalStore& store,
                                        const std::vector<std::string>& folders,
                                        std::vector<JournalProblem>& problems) {
    // With one folder, or none for all folders, the store can do the choosing itself.
    if (folders.size() <= 1) {
        return store.Unfinished(folders.empty() ? std::string() : folders.front(), problems);
    }
    // Only the batches are narrowed down to the wanted folders. The problems stay as the store
    // reported them, whichever folder they concern.
    std::vector<StoredJournal> batches = store.Unfinished({}, problems);
    // Folders are compared byte for byte, so a caller must spell a folder as its journal does for
    // the batch to be found.
    const std::unordered_set<std::string> wanted(folders.begin(), folders.end());
    std::erase_if(batches, [&wanted](const StoredJournal& batch) {
        return !wanted.contains(batch.Value.Folder);
    });
    return batches;
}

}  // namespace

RecoveryOutcome OfferRecovery(QWidget* parent, FileSystem& fileSystem, JournalStore& store,
                              const std::vector<std::string>& folders) {
    std::vector<JournalProblem> problems;
    std::vector<StoredJournal> batches = UnfinishedIn(store, folders, problems);
    // Problems alone still open the dialog, so that the user hears of a journal set aside even
    // when no batch is left to resume.
    if (batches.empty() && problems.empty()) {
        // Nothing to offer: a batch still running belongs to the program running it. The user
        // learns why the names look half done, and why a Rename here would move nothing.
        // The loaded folder is asked; a folder below it that another runs in is refused at Rename
        // with its reason.
        if (!folders.empty() && store.RunningElsewhere(folders.front())) {
            return {
                Tr("A rename is running in this folder in another window or terminal; a "
                   "Rename here moves nothing until it has ended")};
        }
        return {};
    }

    QMessageBox dialog(parent);
    dialog.setObjectName(QStringLiteral("RecoveryDialog"));
    dialog.setWindowTitle(Tr("Renames cut off"));
    dialog.setIcon(batches.empty() ? QMessageBox::Information : QMessageBox::Warning);
    dialog.setText(DescribeBatches(batches) + DescribeProblems(problems));
    // Both stay null when there are only problems to report; the test after exec relies on that.
    QPushButton* finish = nullptr;
    QPushButton* rollBack = nullptr;
    if (batches.empty()) {
        dialog.addButton(QMessageBox::Ok);
    } else {
        dialog.setInformativeText(
            Tr("Finish gives every file the name it was to get; Roll back gives every file the "
               "name it had before."));
        finish = dialog.addButton(Tr("&Finish"), QMessageBox::AcceptRole);
        rollBack = dialog.addButton(Tr("&Roll back"), QMessageBox::DestructiveRole);
        // As the only button with the reject role, Later is also what Escape and closing the
        // dialog choose, so dismissing it changes no file.
        QPushButton* later = dialog.addButton(Tr("&Later"), QMessageBox::RejectRole);
        finish->setObjectName(QStringLiteral("FinishButton"));
        rollBack->setObjectName(QStringLiteral("RollBackButton"));
        later->setObjectName(QStringLiteral("LaterButton"));
        dialog.setDefaultButton(finish);
    }
    dialog.exec();
    // The null checks keep a missing button from matching a null clickedButton(). After OK in the
    // dialog that only reports problems, neither comparison holds and the function ends without
    // touching a batch.
    const bool finishing = dialog.clickedButton() == finish && finish != nullptr;
    if (!finishing && (dialog.clickedButton() != rollBack || rollBack == nullptr)) {
        return {};
    }

    const RecoveryWay way = finishing ? RecoveryWay::Finish : RecoveryWay::RollBack;
    std::size_t moved = 0;
    std::size_t left = 0;
    // Kept apart from the count, because moved also includes files that were already in place.
    // With two files AlreadyThere and none Moved, the line says 2 files have their names while
    // FilesMoved stays false.
    bool anyMoved = false;
    std::size_t busy = 0;  // batches another window or terminal took up while the dialog was open
    std::vector<std::string> open;  // the folders of batches that left a file hidden
    for (StoredJournal& batch : batches) {
        // An empty answer means the batch was not resumed here. Its files count neither as moved
        // nor as left; only the batch is counted, in busy.
        const BatchRecovery recovered = ResumeBatch(fileSystem, store, batch, way);
        if (!recovered) {
            ++busy;
            continue;
        }
        // Asked only after ResumeBatch, since it is the fates of the files that tell whether one
        // is still hidden. A folder with two such batches is entered, and later named, twice.
        if (LeavesFileHidden(batch.Value, *recovered)) {
            open.push_back(batch.Value.Folder);
        }
        for (const FileRecovery& file : *recovered) {
            // Any other fate counts as left. For three files that are Moved, AlreadyThere and
            // something else, moved is 2 and left is 1.
            const bool done = file.Fate == FileFate::Moved || file.Fate == FileFate::AlreadyThere;
            (done ? moved : left) += 1;
            anyMoved = anyMoved || file.Fate == FileFate::Moved;
        }
    }
    const QString line = finishing ? Tr("Finished: %1 files have their new names, %2 could not")
                                   : Tr("Rolled back: %1 files have their old names, %2 could not");
    QString outcome = line.arg(moved).arg(left);
    if (busy != 0) {
        outcome += Tr("; %1 renames were left alone: another window or terminal is dealing with "
                      "them")
                       .arg(busy);
    }
    // Each folder adds its own clause with the hint on how to finish or roll back, so the user
    // knows where files still wait.
    for (const std::string& folderLeftOpen : open) {
        outcome +=
            "; " + TextOfBytes(JournalStaysOpenWords(folderLeftOpen)) + FinishOrRollBackHintText();
    }
    return {outcome, anyMoved};
}

QStringList OfferHiddenFiles(QWidget* parent, RenameModel& model) {
    // This list is taken once and used for the dialog, the giving back and the report, so that the
    // user agrees to exactly the files that are handled. The same stem goes to both model calls.
    const std::vector<HiddenFile> hidden = model.HiddenFiles(kRecoveredFileStem);
    if (hidden.empty()) {
        return {};
    }
    QString names;
    for (const HiddenFile& file : hidden) {
        names += TextOfBytes(HiddenFileWords(file, model.LoadedFolder())) + "\n";
    }
    QMessageBox dialog(parent);
    dialog.setObjectName(QStringLiteral("HiddenFilesDialog"));
    dialog.setWindowTitle(Tr("Files under temporary names"));
    dialog.setIcon(QMessageBox::Warning);
    dialog.setText(names);
    dialog.setInformativeText(
        Tr("Give back gives each file the name shown; Later leaves them "
           "as they are until the folder is loaded again."));
    QPushButton* giveBack = dialog.addButton(Tr("&Give back"), QMessageBox::AcceptRole);
    QPushButton* later = dialog.addButton(Tr("&Later"), QMessageBox::RejectRole);
    giveBack->setObjectName(QStringLiteral("GiveBackButton"));
    later->setObjectName(QStringLiteral("LaterButton"));
    dialog.setDefaultButton(giveBack);
    dialog.exec();
    // Later, Escape and closing the dialog end here, before the model is asked to change anything.
    if (dialog.clickedButton() != giveBack) {
        return {};
    }
    const std::vector<std::string> given = model.GiveBackHiddenFiles(hidden, kRecoveredFileStem);
    QStringList outcome;
    // The answers are matched to the files by position, so GiveBackHiddenFiles must return one
    // entry for each hidden file, in the same order.
    for (std::size_t index = 0; index < hidden.size(); ++index) {
        outcome << TextOfBytes(GivenBackWords(hidden[index], model.LoadedFolder(), given[index]));
    }
    return outcome;
}
