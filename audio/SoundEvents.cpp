/*
 * Collects marks as bits and has a shared worker run the handler over them. Signal posts only when
 * no run is queued or busy, RunHandler takes the bits and calls the handler until none are left,
 * and Close and WaitHandled sleep on changed_ until a running handler is done.
 */
#include "audio/SoundEvents.h"

#include "audio/SoundWorkers.h"

void SoundEvents::Signal(int event) {
    bool post = false;
    {
        const std::lock_guard lock(mutex_);
        bits_ |= 1u << event;
        if (handler_ && !queued_ && !busy_) {
            queued_ = true;
            post = true;
        }
    }
    if (post)
        SoundWorkers::Shared().Post(shared_from_this());
    changed_.notify_all();
}

void SoundEvents::WaitHandled() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !handler_ || (bits_ == 0 && !queued_ && !busy_); });
}

void SoundEvents::SetHandler(Handler handler) {
    const std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

void SoundEvents::Close() {
    std::unique_lock lock(mutex_);
    // Must not be called from inside the handler: busy_ clears only after the handler returns.
    changed_.wait(lock, [&] { return !busy_; });
    handler_ = nullptr;
    bits_ = 0;
    lock.unlock();
    changed_.notify_all();
}

bool SoundEvents::IsHandled() {
    const std::lock_guard lock(mutex_);
    return static_cast<bool>(handler_);
}

void SoundEvents::RunHandler() {
    std::unique_lock lock(mutex_);
    queued_ = false;
    while (handler_ && bits_ != 0) {
        const Taken taken{bits_, epoch_};
        bits_ = 0;
        busy_ = true;
        lock.unlock();
        // Called unlocked, because the handler comes back into Epoch and Discard, which take
        // mutex_.
        handler_(taken);
        lock.lock();
        busy_ = false;
    }
    lock.unlock();
    changed_.notify_all();
}

void SoundEvents::Discard() {
    {
        const std::lock_guard lock(mutex_);
        bits_ = 0;
        ++epoch_;
    }
    changed_.notify_all();
}

uint64_t SoundEvents::Epoch() {
    const std::lock_guard lock(mutex_);
    return epoch_;
}
