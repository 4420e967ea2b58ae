#include "core/ParallelTagRead.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// Reading is mostly waiting for the drive on a cold cache, so more readers than cores still
// help; beyond this they only queue.
constexpr unsigned kMostThreads = 16;
constexpr auto kProgressEvery = std::chrono::milliseconds(30);

class SharedRead {
public:
    SharedRead(const TagReader& reader, const std::vector<std::string>& paths)
        : m_reader(reader), m_paths(paths), m_results(paths.size()) {}

    // Reads files until none is left or Stop was called.
    void Work() {
        for (;;) {
            if (m_stopped.load(std::memory_order_relaxed)) {
                return;
            }
            const std::size_t index = m_next.fetch_add(1, std::memory_order_relaxed);
            if (index >= m_paths.size()) {
                return;
            }
            m_results[index] = m_reader.Read(m_paths[index]);
            // Only the last file wakes the caller: it looks at the count on its own time.
            if (m_done.fetch_add(1, std::memory_order_acq_rel) + 1 == m_paths.size()) {
                std::lock_guard lock(m_mutex);
                m_changed.notify_one();
            }
        }
    }

    // Waits until every file is read or a moment has passed, and gives how many are read.
    std::size_t WaitForProgress() {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, kProgressEvery, [&] { return Done() == m_paths.size(); });
        return Done();
    }

    std::size_t Done() const { return m_done.load(std::memory_order_acquire); }
    void Stop() { m_stopped.store(true, std::memory_order_relaxed); }
    bool Stopped() const { return m_stopped.load(std::memory_order_relaxed); }

    // Only once every worker has finished.
    std::vector<std::optional<TagReadResult>> TakeResults() { return std::move(m_results); }

private:
    const TagReader& m_reader;
    const std::vector<std::string>& m_paths;
    std::vector<std::optional<TagReadResult>> m_results;
    std::atomic<std::size_t> m_next{0};
    std::atomic<bool> m_stopped{false};
    std::atomic<std::size_t> m_done{0};
    std::mutex m_mutex;
    std::condition_variable m_changed;
};

unsigned ThreadCount(unsigned wanted, std::size_t files) {
    const unsigned machine = std::max(1u, std::thread::hardware_concurrency());
    const unsigned count = wanted != 0 ? wanted : std::min(machine, kMostThreads);
    return static_cast<unsigned>(std::min<std::size_t>(count, files));
}

}  // namespace

std::vector<std::optional<TagReadResult>> ReadTagsInParallel(const TagReader& reader,
                                                             const std::vector<std::string>& paths,
                                                             const ProgressCallback& progress,
                                                             unsigned threads) {
    SharedRead read(reader, paths);
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < ThreadCount(threads, paths.size()); ++i) {
        try {
            workers.emplace_back([&read] { read.Work(); });
        } catch (const std::system_error&) {
            // Fewer threads than asked for still read every file; none at all, and the
            // caller's thread reads them below.
            break;
        }
    }
    if (workers.empty()) {
        read.Work();
    }
    std::size_t done = 0;
    while (done < paths.size() && !workers.empty()) {
        done = read.WaitForProgress();
        if (!read.Stopped() && progress && !progress(done, paths.size())) {
            read.Stop();
        }
        if (read.Stopped()) {
            break;
        }
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    return read.TakeResults();
}
