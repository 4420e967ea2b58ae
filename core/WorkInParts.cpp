#include "core/WorkInParts.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Beyond this the parts wait for memory more than for the processor, and each worker's
// allocator arena adds to the job's peak.
constexpr unsigned kMostParts = 4;
// A folder of a thousand files is named in a millisecond, about what starting threads costs on a
// busy machine, so it stays on one thread.
constexpr std::size_t kLeastPerPart = 1024;

}  // namespace

unsigned PartsFor(std::size_t count) {
    const unsigned machine = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t byCount = std::max<std::size_t>(1, count / kLeastPerPart);
    return static_cast<unsigned>(std::min<std::size_t>({machine, kMostParts, byCount}));
}

void WorkInParts(
    std::size_t count, unsigned parts,
    const std::function<void(std::size_t begin, std::size_t end, unsigned part)>& work) {
    parts = std::max(1u, parts);
    const auto begin = [&](unsigned part) { return count * part / parts; };
    std::vector<std::thread> workers;
    std::vector<unsigned> notStarted;
    for (unsigned part = 1; part < parts; ++part) {
        try {
            workers.emplace_back(
                [&work, from = begin(part), to = begin(part + 1), part] { work(from, to, part); });
        } catch (const std::system_error&) {
            notStarted.push_back(part);
        }
    }
    work(0, begin(1), 0);
    for (const unsigned part : notStarted) {
        work(begin(part), begin(part + 1), part);
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
}
