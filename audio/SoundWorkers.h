#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

class SoundEvents;

// The threads that refill and stop every Sound, whatever the number of Sounds: at most kThreads, started
// as marks first arrive. They live to the end of the process.
class SoundWorkers {
  public:
    static constexpr int kThreads = 2;

    static SoundWorkers& Shared();
    // Runs the events' handler on a worker.
    void Post(std::shared_ptr<SoundEvents> events);
    int ThreadCount();

  private:
    SoundWorkers() = default;
    void Run();

    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::shared_ptr<SoundEvents>> queue_;
    int threads_ = 0;
    int idle_ = 0;
};
