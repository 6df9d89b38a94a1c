#pragma once

#include <memory>
#include <string>

// A sound made from one .wav file. Volumes are hundredths of a decibel (0 full, -10000 silent), pan runs
// from -10000 (left) to 10000 (right).
class Sound {
  public:
    virtual ~Sound() = default;
    virtual bool IsOk() const = 0;
    // False while already playing.
    virtual bool Play(bool loop) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    virtual void SetVolume(int volume) = 0;
    virtual void SetPan(int pan) = 0;
};

namespace platform {
class AudioDevice;
}

// Makes Sounds on an audio device. Without one (no sound output here) it is not ok and the game runs silent.
// The device is not owned: it lives as long as the platform that made it.
class SoundSystem {
  public:
    // On the platform's device.
    explicit SoundSystem(platform::AudioDevice* device);
    ~SoundSystem();
    bool IsOk() const { return device_ != nullptr; }
    // None when the system is not ok, the path is empty, or the file is not a playable WAV.
    std::unique_ptr<Sound> CreateSound(const std::string& path);

  private:
    platform::AudioDevice* device_ = nullptr;
};
