#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "platform/AudioDevice.h"

// The three events of a Sound's worker thread (segment passed, end mark passed, quit), as flags that
// collapse like auto-reset events. Play and Stop start a new epoch, so marks of an earlier playback that
// the worker took but has not handled yet are dropped.
class SoundEvents : public platform::AudioMarkSink {
  public:
    enum Event { kSegment = 0, kEnd = 1, kQuit = 2 };

    struct Taken {
        unsigned bits = 0;
        uint64_t epoch = 0;
    };

    void Signal(int event) override;
    void WaitHandled() override;

    // Worker side: waits for any event and takes all that are set; Done ends their handling.
    Taken Take();
    void Done();
    void SetWorkerRunning(bool running);

    // Owner side, with the Sound's state locked.
    void Discard();
    uint64_t Epoch();

    static bool Has(unsigned bits, Event event) { return (bits & (1u << event)) != 0; }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    unsigned bits_ = 0;
    uint64_t epoch_ = 0;
    bool busy_ = false;
    bool workerRunning_ = false;
};
