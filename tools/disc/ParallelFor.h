#pragma once

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace disc {

// Runs job(i) for i in [0, count) on a few threads. Jobs must not share mutable state; results stay
// deterministic because every index is computed the same way whichever thread takes it.
template <typename Job>
void ParallelFor(int count, Job job) {
    int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
    std::atomic<int> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < std::min(threads, count); ++t) {
        pool.emplace_back([&] {
            for (int i = next++; i < count; i = next++) {
                job(i);
            }
        });
    }
    for (std::thread& thread : pool) {
        thread.join();
    }
}

}  // namespace disc
