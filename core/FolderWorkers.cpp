/*
 * Hands out folder indexes to worker threads from one counter under a mutex, while the caller's
 * thread alone asks for a stop and reports progress. Workers take the next index until none is
 * left or a stop is set, then count themselves as ended. The caller waits in short turns for that
 * count and joins the threads before the shared state goes. Where no thread was started, the
 * caller's thread does the indexes itself.
 */
#include "core/FolderWorkers.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "fileops/Cores.h"

namespace {

// Often enough for a progress bar and a prompt answer to a stop; rare enough to cost nothing.
constexpr auto kTickEvery = std::chrono::milliseconds(30);

class SharedFolders {
public:
    SharedFolders(std::size_t count, const std::function<void(std::size_t)>& work)
        : m_count(count), m_work(work) {}

    void Work() {
        for (;;) {
            std::size_t index = 0;
            {
                // Testing for a stop and taking an index under one lock gives each index to one
                // worker, and none after Stop() returns.
                std::lock_guard lock(m_mutex);
                if (m_next >= m_count || m_stopped) {
                    break;
                }
                index = m_next++;
            }
            m_work(index);
            std::lock_guard lock(m_mutex);
            m_changed.notify_one();
        }
        std::lock_guard lock(m_mutex);
        ++m_workersEnded;
        m_changed.notify_one();
    }

    // Waits a moment, or until a work ends; true once all `workers` have ended.
    bool Wait(std::size_t workers) {
        std::unique_lock lock(m_mutex);
        if (m_workersEnded < workers) {
            // Without a predicate, an early wake or a missed notice costs at most one tick, as the
            // caller loops.
            m_changed.wait_for(lock, kTickEvery);
        }
        return m_workersEnded == workers;
    }

    void Stop() {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
    }

private:
    const std::size_t m_count;
    const std::function<void(std::size_t)>& m_work;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::size_t m_next = 0;
    bool m_stopped = false;
    std::size_t m_workersEnded = 0;
};

unsigned JobsFor(unsigned asked, std::size_t count) {
    const unsigned jobs = asked != 0 ? asked : CoresOfThisProcess();
    // Eight jobs for three folders give 3; no folders give 0, so no thread starts.
    return static_cast<unsigned>(std::min<std::size_t>(jobs, count));
}

}  // namespace

void ForEachFolder(std::size_t count, unsigned jobs, const std::function<bool()>& stop,
                   const std::function<void(std::size_t index)>& work,
                   const std::function<void()>& tick) {
    SharedFolders folders(count, work);
    std::vector<std::thread> workers;
    const unsigned wanted = JobsFor(jobs, count);
    for (unsigned i = 0; wanted > 1 && i < wanted; ++i) {
        try {
            workers.emplace_back([&folders] { folders.Work(); });
        } catch (const std::system_error&) {
            // Fewer threads still do every folder; none, and the caller's thread does them.
            break;
        }
    }
    if (workers.empty()) {
        for (std::size_t index = 0; index < count; ++index) {
            if (stop()) {
                return;
            }
            work(index);
            tick();
        }
        return;
    }
    bool stopped = false;
    bool ended = false;
    while (!ended) {
        // Waiting comes before tick(), so the round that sees the last worker end still reports
        // it.
        ended = folders.Wait(workers.size());
        if (!stopped && stop()) {
            stopped = true;
            folders.Stop();
        }
        tick();
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
}
