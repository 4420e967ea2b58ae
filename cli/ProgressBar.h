#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>

// A one-line bar on a terminal: what is being done, files done of all, files per second and
// the time left. It appears only once a batch has run for a moment, so short batches leave no
// trace, and is redrawn a few times a second at most.
class ProgressBar {
public:
    // `shown` false makes every call do nothing (standard error is not a terminal, or --quiet).
    ProgressBar(std::FILE* terminal, bool shown);

    void StartBatch();
    // `what` names the step ("loading", "renaming"); a new step starts its own rate. `unit`
    // names what is counted.
    void Show(const char* what, std::size_t done, std::size_t total, const char* unit = "files");
    // Clears the bar, so the next line of output starts on a clean line.
    void Clear();

private:
    using Clock = std::chrono::steady_clock;

    std::FILE* m_terminal;
    bool m_shown;
    bool m_drawn = false;
    const char* m_what = nullptr;
    Clock::time_point m_batchStart;
    Clock::time_point m_stepStart;
    Clock::time_point m_lastDraw;
};

// The bar's line for `done` of `total` files after `seconds`, e.g.
// "renaming [#####...............] 512/2048 files, 2000/s, 0:01 left".
std::string ProgressLine(const std::string& what, std::size_t done, std::size_t total,
                         double seconds, const char* unit = "files");
