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

// The sound device. Until the mixer exists it never opens, and the game runs silent.
class SoundSystem {
  public:
    SoundSystem();
    ~SoundSystem();
    bool IsOk() const { return ok_; }
    // None when the system is not ok, the path is empty, or the file is not a playable WAV.
    std::unique_ptr<Sound> CreateSound(const std::string& path);

  private:
    bool ok_ = false;
};
