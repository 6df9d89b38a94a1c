#pragma once

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace disc {

// The image and music libraries parallelise inside with OpenMP. Nested under our own workers, each of
// their teams would take every core and spin waiting for work, so a thread of ours keeps them to itself.
// OpenMP settings belong to a thread: every worker sets its own.
inline void KeepLibrariesOnThisThread() {
    omp_set_num_threads(1);
}

// Runs job(i) for i in [0, count) on a few threads. Jobs must not share mutable state; results stay
// deterministic because every index is computed the same way whichever thread takes it.
template <typename Job>
void ParallelFor(int count, Job job) {
    int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
    std::atomic<int> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < std::min(threads, count); ++t) {
        pool.emplace_back([&] {
            KeepLibrariesOnThisThread();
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
