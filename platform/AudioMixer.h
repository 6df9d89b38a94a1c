#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/AudioDevice.h"

namespace platform {

// Plays every buffer it made, each in its own format, into one 16-bit stereo output at its own rate:
// resampled linearly, scaled by volume and pan, summed and clipped. The devices drive it.
class AudioMixer : public AudioDevice {
  public:
    explicit AudioMixer(int outputRate);
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    int OutputRate() const;
    std::unique_ptr<AudioBuffer> CreateBuffer(const AudioFormat& format, uint32_t bytes) override;
    std::unique_ptr<AudioBuffer> CreateSharedBuffer(
        const AudioFormat& format, std::shared_ptr<const std::vector<uint8_t>> bytes) override;

    // Fills frames stereo frames (2 x frames samples). Marks passed are signalled during the call; the
    // sinks that got a signal are returned so that a device running ahead of real time can wait for them.
    std::vector<std::shared_ptr<AudioMarkSink>> Mix(int16_t* output, uint32_t frames);
    // Whether any buffer is playing, so that mixing would give more than silence.
    bool AnyPlaying() const;

    struct Core;

  private:
    std::shared_ptr<Core> core_;
};

// Linear gain of a volume in hundredths of a decibel (0 gives 1, -10000 or below gives 0).
float GainOfVolume(int volume);

}  // namespace platform
