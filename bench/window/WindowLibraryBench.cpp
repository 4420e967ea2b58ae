// window_library CLI MAKE_FIXTURE SCRATCH [FOLDERS [FILES [REPETITIONS]]]
//
// The window over a library, on the offscreen platform unless another is chosen, beside the
// command line's run over the same tree: SCRATCH/tree is made anew by MAKE_FIXTURE before each
// run (FOLDERS folders of FILES files, 1,000 and 100 by default), and REPETITIONS times (5),
// interleaved, medians kept, it times
//   - the window with sub-folders on: Load files, Preview and Rename, each from its click until
//     the grid or the list has painted;
//   - CLI --recursive --apply --defaults over the tree, the whole process.
// Both write their journals into SCRATCH/state, emptied before each run. Every run is checked:
// the window must show every row and every line, and each folder must end with the names the
// command line gives it. Prints one line per figure, in the form the other benchmarks use:
//   ratio window-library/folders:1000 over cli-recursive/folders:1000 = 1.12 (goal <= 1.50: met)

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QTableView>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/window/WindowTiming.h"
#include "ui/uMain.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kTemplate = "%track%_%artist%_-_%title%__%remix%_%groupid%.mp3";
const char* const kNewSuffix = "_Artist_-_Title__kv71.mp3";

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A run whose outcome is not what the figure stands for fails the whole benchmark.
void Expect(bool shown, const char* what) {
    if (!shown) {
        std::fprintf(stderr, "window_library: %s\n", what);
        std::exit(1);
    }
}

struct Setup {
    QString Cli;
    QString MakeFixture;
    QString Tree;
    QString State;
    int Folders = 1000;
    int Files = 100;
};

void Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    Expect(process.waitForFinished(600'000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0,
           "a program of the benchmark failed");
}

void Remake(const Setup& setup) {
    QDir(setup.Tree).removeRecursively();
    QDir(setup.State).removeRecursively();
    Expect(QDir().mkpath(setup.State), "the journal folder could not be made");
    Run(setup.MakeFixture,
        {setup.Tree, QString::number(setup.Files), QString::number(setup.Folders)});
}

// Every folder holds the names both programs give its files, and nothing else.
void ExpectRenamed(const Setup& setup) {
    for (int folder = 1; folder <= setup.Folders; ++folder) {
        const QStringList names =
            QDir(setup.Tree + "/" + QString::number(folder)).entryList(QDir::Files);
        Expect(names.size() == setup.Files, "a folder lost or gained files");
        for (const QString& name : names) {
            Expect(name.endsWith(QLatin1String(kNewSuffix)), "a file kept its old name");
        }
    }
}

struct WindowTimes {
    std::vector<double> Load;
    std::vector<double> Preview;
    std::vector<double> Rename;
    std::vector<double> All;
};

void TimeWindow(const Setup& setup, WindowTimes& times) {
    auto form = std::make_unique<TForm1>();
    form->show();
    QCoreApplication::processEvents();
    form->SubfolderAction->setChecked(true);
    form->Edit1->setText(setup.Tree);
    const int rows = setup.Folders * setup.Files;

    times.Load.push_back(SecondsUntilPainted(*form->Button3, *form->sg));
    Expect(form->sg->model()->rowCount() == rows && form->sg->verticalHeader()->count() == rows,
           "the grid does not show every loaded row");
    times.Preview.push_back(SecondsUntilPainted(*form->Button1, *form->lf));
    Expect(form->lf->model()->rowCount() == rows, "the list does not show every preview line");
    times.Rename.push_back(SecondsUntilPainted(*form->Button2, *form->lf));
    Expect(form->lf->model()->rowCount() == rows, "the list does not show every renamed line");
    times.All.push_back(times.Load.back() + times.Preview.back() + times.Rename.back());
    ExpectRenamed(setup);
}

double TimeCli(const Setup& setup) {
    const auto start = Clock::now();
    Run(setup.Cli, {"--recursive", "--apply", "--defaults", "--template", kTemplate, setup.Tree});
    const double seconds = SecondsSince(start);
    ExpectRenamed(setup);
    return seconds;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: window_library CLI MAKE_FIXTURE SCRATCH [FOLDERS [FILES "
                     "[REPETITIONS]]]\n");
        return 2;
    }
    Setup setup{QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                QString::fromLocal8Bit(argv[3]) + "/tree",
                QString::fromLocal8Bit(argv[3]) + "/state"};
    setup.Folders = argc > 4 ? std::atoi(argv[4]) : 1000;
    setup.Files = argc > 5 ? std::atoi(argv[5]) : 100;
    const int repetitions = argc > 6 ? std::atoi(argv[6]) : 5;
    if (setup.Folders < 1 || setup.Files < 1 || repetitions < 1) {
        std::fprintf(stderr, "window_library: the counts must be at least 1\n");
        return 2;
    }
    // Both programs keep their journals in the scratch folder, never in the user's.
    qputenv("XDG_STATE_HOME", QFile::encodeName(setup.State));
    QApplication application(argc, argv);

    WindowTimes window;
    std::vector<double> cli;
    for (int i = 0; i < repetitions; ++i) {
        Remake(setup);
        TimeWindow(setup, window);
        Remake(setup);
        cli.push_back(TimeCli(setup));
    }
    QDir(setup.Tree).removeRecursively();
    QDir(setup.State).removeRecursively();

    std::printf(
        "window with sub-folders: load %.1f ms, preview %.1f ms, rename %.1f ms, all three "
        "%.1f ms; command line --recursive --apply %.1f ms (medians of %d)\n",
        Median(window.Load) * 1000, Median(window.Preview) * 1000, Median(window.Rename) * 1000,
        Median(window.All) * 1000, Median(cli) * 1000, repetitions);
    const double ratio = Median(window.All) / Median(cli);
    const std::string size = "/folders:" + std::to_string(setup.Folders);
    std::printf("ratio window-library%s over cli-recursive%s = %.2f (goal <= 1.50: %s)\n",
                size.c_str(), size.c_str(), ratio, ratio <= 1.50 ? "met" : "missed");
    return 0;
}
