#include "cli/ProgressBar.h"

namespace {

constexpr auto kQuietStart = std::chrono::milliseconds(300);
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);
constexpr std::size_t kBarWidth = 20;

std::string Duration(double seconds) {
    // Rounds to the nearest second: 89.6 becomes 90 and reads "1:30".
    const auto whole = static_cast<long long>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

}  // namespace

ProgressBar::ProgressBar(std::FILE* terminal, bool shown) : m_terminal(terminal), m_shown(shown) {}

void ProgressBar::StartBatch() {
    m_batchStart = Clock::now();
    m_what = nullptr;
}

void ProgressBar::Show(const char* what, std::size_t done, std::size_t total, const char* unit) {
    if (!m_shown) {
        return;
    }
    const Clock::time_point now = Clock::now();
    if (what != m_what) {
        m_what = what;
        m_stepStart = now;
    }
    if ((!m_drawn && now - m_batchStart < kQuietStart) || now - m_lastDraw < kRedrawEvery) {
        return;
    }
    m_lastDraw = now;
    const double seconds = std::chrono::duration<double>(now - m_stepStart).count();
    std::fprintf(m_terminal, "\r\033[K%s", ProgressLine(what, done, total, seconds, unit).c_str());
    std::fflush(m_terminal);
    m_drawn = true;
}

void ProgressBar::Clear() {
    if (m_drawn) {
        std::fputs("\r\033[K", m_terminal);
        std::fflush(m_terminal);
        m_drawn = false;
    }
}

std::string ProgressLine(const std::string& what, std::size_t done, std::size_t total,
                         double seconds, const char* unit) {
    const std::size_t filled = total == 0 ? kBarWidth : done * kBarWidth / total;
    std::string line = what + " [" + std::string(filled, '#') +
                       std::string(kBarWidth - filled, '.') + "] " + std::to_string(done) + "/" +
                       std::to_string(total) + " " + unit;
    if (seconds > 0 && done > 0) {
        const double perSecond = static_cast<double>(done) / seconds;
        line += ", " + std::to_string(static_cast<long long>(perSecond)) + "/s, " +
                Duration(static_cast<double>(total - done) / perSecond) + " left";
    }
    return line;
}
