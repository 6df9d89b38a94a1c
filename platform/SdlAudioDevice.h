#pragma once

#include <SDL.h>

#include <memory>

#include "platform/AudioMixer.h"

namespace platform {

// The real sound output: an SDL audio device in 16-bit stereo whose callback runs the mixer.
class SdlAudioDevice : public AudioDevice {
  public:
    static constexpr int kRate = 44100;

    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // False when SDL found no audio output; the game then runs silent.
    bool IsOk() const { return device_ != 0; }
    std::unique_ptr<AudioBuffer> CreateBuffer(const AudioFormat& format, uint32_t bytes) override;
    std::unique_ptr<AudioBuffer> CreateSharedBuffer(
        const AudioFormat& format, std::shared_ptr<const std::vector<uint8_t>> bytes) override;

  private:
    static void Callback(void* self, Uint8* stream, int length);

    AudioMixer mixer_;
    bool subsystemStarted_ = false;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace platform
