#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/AudioDevice.h"

// The two events of a Sound's marks (segment passed, end mark passed), as flags that collapse like
// auto-reset events, handled by the shared sound workers: a signal queues the events' handler there unless
// it is queued or running already, and a running handler takes in what arrives meanwhile, so one Sound's
// marks are handled by one thread at a time, in order. Play and Stop start a new epoch, so marks of an
// earlier playback that were taken but not handled yet are dropped.
class SoundEvents : public platform::AudioMarkSink, public std::enable_shared_from_this<SoundEvents> {
  public:
    enum Event { kSegment = 0, kEnd = 1 };

    struct Taken {
        unsigned bits = 0;
        uint64_t epoch = 0;
    };
    using Handler = std::function<void(const Taken&)>;

    void Signal(int event) override;
    void WaitHandled() override;

    // Owner side. Marks are handled once a handler is set; after Close none runs any more, and Close
    // returns only when the one running (if any) has finished.
    void SetHandler(Handler handler);
    void Close();
    bool IsHandled();
    // With the Sound's state locked.
    void Discard();
    uint64_t Epoch();

    // Worker side: handles every event set, until none is left.
    void RunHandler();

    static bool Has(unsigned bits, Event event) { return (bits & (1u << event)) != 0; }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    Handler handler_;
    unsigned bits_ = 0;
    uint64_t epoch_ = 0;
    bool queued_ = false;
    bool busy_ = false;
};
