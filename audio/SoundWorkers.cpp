#include "audio/SoundWorkers.h"

#include <system_error>
#include <thread>

#include "audio/SoundEvents.h"

SoundWorkers& SoundWorkers::Shared() {
    // Never destroyed: Sounds released during the process's exit may still post to it.
    static SoundWorkers* workers = new SoundWorkers;
    return *workers;
}

void SoundWorkers::Post(std::shared_ptr<SoundEvents> events) {
    std::unique_lock lock(mutex_);
    queue_.push_back(std::move(events));
    if (idle_ == 0 && threads_ < kThreads) {
        try {
            std::thread([this] { Run(); }).detach();
            ++threads_;
        } catch (const std::system_error&) {
            // The threads already running take the work; with none the marks wait.
        }
    }
    lock.unlock();
    queued_.notify_one();
}

int SoundWorkers::ThreadCount() {
    const std::lock_guard lock(mutex_);
    return threads_;
}

void SoundWorkers::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        queued_.wait(lock, [&] { return !queue_.empty(); });
        --idle_;
        std::shared_ptr<SoundEvents> events = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        events->RunHandler();
        events.reset();
        lock.lock();
    }
}
