// window_scale [ROWS [REPETITIONS]]
//
// The window at scale, on the offscreen platform unless another is chosen. With a folder of
// ROWS files (100,000) it measures, REPETITIONS times each (5), interleaved, medians kept:
//   - Load files from the click until the grid has painted every row count, beside the core's
//     LoadFiles alone;
//   - Preview from the click until the list has painted, beside the core's Preview alone;
//   - the peak growth of resident memory per loaded row, on the first load of the process;
//   - the resident memory per row once Fill from tags has filled every field of a folder of
//     ROWS tagged files (the grid, the undo step and the rows' notes all held), and its peak;
//   - the start of the program until its window is painted, beside an empty dialog's (and,
//     for what it shows, beside a dialog with one label, which also starts the font system).
// Prints one line per figure, in the form the throughput benchmarks use:
//   ratio window-load/rows:100000 over core-load/rows:100000 = 1.12 (goal <= 1.50: met)

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/fills/TagFixture.h"
#include "bench/throughput/BenchFixture.h"
#include "bench/window/WindowTiming.h"
#include "core/RenameModel.h"
#include "fileops/FileSystem.h"
#include "tests/support/TempFolder.h"
#include "ui/FillActions.h"
#include "ui/uMain.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void PrintRatio(const std::string& subject, const std::string& baseline, double ratio,
                double goal) {
    std::printf("ratio %s over %s = %.2f (goal <= %.2f: %s)\n", subject.c_str(), baseline.c_str(),
                ratio, goal, ratio <= goal ? "met" : "missed");
}

// A "Vm...:   1234 kB" line of /proc/self/status, in bytes; -1 where there is none.
long long StatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string name;
    while (status >> name) {
        long long kilobytes = 0;
        if (name == field + ":" && status >> kilobytes) {
            return kilobytes * 1024;
        }
        status.ignore(1 << 16, '\n');
    }
    return -1;
}

// Lets VmHWM start again from the current resident size; false where the kernel refuses.
bool ResetPeakMemory() {
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    clearRefs.flush();
    return clearRefs.good();
}

std::unique_ptr<TForm1> OpenWindow(const std::string& folder) {
    auto form = std::make_unique<TForm1>();
    form->show();
    QCoreApplication::processEvents();
    form->Edit1->setText(QFile::decodeName(QByteArray::fromStdString(folder)));
    return form;
}

// Fails the whole run when the window does not show what the measured action should have
// shown: a figure of a half-done action would be meaningless.
void Expect(bool shown, const char* what) {
    if (!shown) {
        std::fprintf(stderr, "window_scale: %s\n", what);
        std::exit(1);
    }
}

struct ActionTimes {
    std::vector<double> Load;
    std::vector<double> Preview;
};

void TimeWindow(const std::string& folder, int rows, ActionTimes& times) {
    const std::unique_ptr<TForm1> form = OpenWindow(folder);
    times.Load.push_back(SecondsUntilPainted(*form->Button3, *form->sg));
    Expect(form->sg->model()->rowCount() == rows && form->sg->verticalHeader()->count() == rows,
           "the grid does not show every loaded row");

    times.Preview.push_back(SecondsUntilPainted(*form->Button1, *form->lf));
    Expect(form->lf->model()->rowCount() == rows, "the list does not show every preview line");
}

void TimeCore(const std::string& folder, int rows, ActionTimes& times) {
    RenameModel model(PlatformFileSystem());
    model.FolderPath = folder;
    auto start = Clock::now();
    model.LoadFiles();
    times.Load.push_back(SecondsSince(start));
    Expect(model.FileCount() == rows, "the core did not load every file");

    start = Clock::now();
    model.Preview();
    times.Preview.push_back(SecondsSince(start));
    Expect(model.ResultLineCount() == static_cast<std::size_t>(rows),
           "the core did not list every row");
}

void MeasureMemoryPerRow(const std::string& folder, int rows) {
    const std::unique_ptr<TForm1> form = OpenWindow(folder);
    if (!ResetPeakMemory()) {
        std::printf("memory: not measured, /proc/self/clear_refs cannot be written\n");
        return;
    }
    const long long before = StatusBytes("VmRSS");
    SecondsUntilPainted(*form->Button3, *form->sg);
    const long long peak = StatusBytes("VmHWM");
    const double perRow = static_cast<double>(peak - before) / rows;
    std::printf(
        "memory window-load/rows:%d peak growth per loaded row = %.0f bytes "
        "(goal <= 400: %s)\n",
        rows, perRow, perRow <= 400 ? "met" : "missed");
}

// What a row costs once every field is filled, which is what a DJ's folder ends as: measured
// from before the load, so that it counts the row's name as well as its twelve cells.
void MeasureMemoryPerFilledRow(int rows) {
    const TempFolder folder(TempFolder::Place::MemoryWherePossible);
    Expect(MakeTaggedFiles(folder.Path(), rows, 0), "the tagged folder could not be made");
    const std::unique_ptr<TForm1> form = OpenWindow(folder.Path());
    if (!ResetPeakMemory()) {
        std::printf("memory: not measured, /proc/self/clear_refs cannot be written\n");
        return;
    }
    const long long before = StatusBytes("VmRSS");
    SecondsUntilPainted(*form->Button3, *form->sg);
    form->Fills->FromTags->trigger();
    QCoreApplication::processEvents();
    const QString lastKey =
        form->sg->model()->index(rows - 1, FileTable::Key).data(Qt::DisplayRole).toString();
    Expect(lastKey.toStdString() == TaggedRow(rows).Key,
           "Fill from tags did not fill the last row's key");
    const long long after = StatusBytes("VmRSS");
    const long long peak = StatusBytes("VmHWM");
    const double perRow = static_cast<double>(after - before) / rows;
    std::printf(
        "memory window-fill-every-field/rows:%d resident per row after the fill = %.0f bytes "
        "(goal < 400: %s), peak growth per row = %.0f bytes\n",
        rows, perRow, perRow < 400 ? "met" : "missed", static_cast<double>(peak - before) / rows);
}

double SecondsToRun(const QString& program, const QStringList& arguments = {}) {
    QProcess process;
    const auto start = Clock::now();
    process.start(program, arguments);
    Expect(process.waitForFinished(60'000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0,
           "a start-up program failed");
    return SecondsSince(start);
}

void MeasureStartup(int repetitions) {
    const QString folder = QCoreApplication::applicationDirPath();
    std::vector<double> window;
    std::vector<double> emptyDialog;
    std::vector<double> labelDialog;
    for (int i = 0; i < repetitions; ++i) {
        window.push_back(SecondsToRun(folder + "/window_startup"));
        emptyDialog.push_back(SecondsToRun(folder + "/empty_dialog"));
        labelDialog.push_back(SecondsToRun(folder + "/empty_dialog", {"MP3 Path:"}));
    }
    std::printf(
        "window start %.1f ms, empty dialog start %.1f ms, one-label dialog start %.1f "
        "ms (medians)\n",
        Median(window) * 1000, Median(emptyDialog) * 1000, Median(labelDialog) * 1000);
    PrintRatio("window-startup", "empty-dialog-startup", Median(window) / Median(emptyDialog),
               1.30);
    std::printf("ratio window-startup over label-dialog-startup = %.2f\n",
                Median(window) / Median(labelDialog));
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100'000;
    const int repetitions = argc > 2 ? std::atoi(argv[2]) : 5;
    if (rows < 1 || repetitions < 1) {
        std::fprintf(stderr, "usage: window_scale [ROWS [REPETITIONS]]\n");
        return 2;
    }
    const std::string& folder = SharedFixtureFolder(rows);
    Expect(!folder.empty(), "the fixture folder could not be made");

    // First, while nothing has raised the process's peak yet.
    MeasureMemoryPerRow(folder, rows);
    MeasureMemoryPerFilledRow(rows);

    ActionTimes window;
    ActionTimes core;
    for (int i = 0; i < repetitions; ++i) {
        TimeWindow(folder, rows, window);
        TimeCore(folder, rows, core);
    }
    std::printf(
        "window load %.1f ms, core load %.1f ms; window preview %.1f ms, core preview "
        "%.1f ms (medians)\n",
        Median(window.Load) * 1000, Median(core.Load) * 1000, Median(window.Preview) * 1000,
        Median(core.Preview) * 1000);
    const std::string size = "/rows:" + std::to_string(rows);
    PrintRatio("window-load" + size, "core-load" + size, Median(window.Load) / Median(core.Load),
               1.50);
    PrintRatio("window-preview" + size, "core-preview" + size,
               Median(window.Preview) / Median(core.Preview), 1.50);

    MeasureStartup(2 * repetitions);
    return 0;
}
