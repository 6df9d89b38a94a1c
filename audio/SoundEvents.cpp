#include "audio/SoundEvents.h"

void SoundEvents::Signal(int event) {
    {
        const std::lock_guard lock(mutex_);
        bits_ |= 1u << event;
    }
    changed_.notify_all();
}

void SoundEvents::WaitHandled() {
    std::unique_lock lock(mutex_);
    const unsigned marks = (1u << kSegment) | (1u << kEnd);
    changed_.wait(lock, [&] { return !workerRunning_ || ((bits_ & marks) == 0 && !busy_); });
}

SoundEvents::Taken SoundEvents::Take() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return bits_ != 0; });
    Taken taken{bits_, epoch_};
    bits_ = 0;
    busy_ = true;
    return taken;
}

void SoundEvents::Done() {
    {
        const std::lock_guard lock(mutex_);
        busy_ = false;
    }
    changed_.notify_all();
}

void SoundEvents::SetWorkerRunning(bool running) {
    {
        const std::lock_guard lock(mutex_);
        workerRunning_ = running;
        busy_ = false;
    }
    changed_.notify_all();
}

void SoundEvents::Discard() {
    {
        const std::lock_guard lock(mutex_);
        bits_ &= 1u << kQuit;
        ++epoch_;
    }
    changed_.notify_all();
}

uint64_t SoundEvents::Epoch() {
    const std::lock_guard lock(mutex_);
    return epoch_;
}
