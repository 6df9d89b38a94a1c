#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audio/SoundEvents.h"
#include "audio/SoundSystem.h"
#include "formats/Wav.h"
#include "platform/AudioDevice.h"

// A Sound in a device buffer of at most two seconds. A file that fits is loaded whole, once for every Sound
// of that file: they all play the same bytes, and the file is closed. A longer one is streamed through the
// buffer as a ring of five segments, which the shared sound workers refill from the file as the play cursor
// passes their marks. The workers and the game thread share the state below under one mutex; the buffer
// and the events guard themselves.
class BufferedSound : public Sound {
  public:
    BufferedSound(platform::AudioDevice& device, const std::string& path);
    ~BufferedSound() override;
    BufferedSound(const BufferedSound&) = delete;
    BufferedSound& operator=(const BufferedSound&) = delete;

    bool IsOk() const override { return ok_; }
    bool Play(bool loop) override;
    void Stop() override;
    bool IsPlaying() const override;
    void SetVolume(int volume) override;
    void SetPan(int pan) override;

    bool IsWhole() const { return whole_; }
    uint32_t SegmentSize() const { return segment_; }
    uint32_t BufferSize() const { return bufferSize_; }
    // Its marks are handled (refills and the stop at the end).
    bool HandlesMarks() const { return events_->IsHandled(); }
    // A whole sound shares its bytes; a streamed one keeps its file open.
    bool KeepsFileOpen() const { return wav_ != nullptr; }

    // (samples per second x block align x 2) / 5, rounded up to a whole block.
    static uint32_t SegmentFor(uint32_t samplesPerSecond, uint32_t blockAlign);

  private:
    void SetMarks();
    void HandleMarks(const SoundEvents::Taken& taken);
    void Fill();
    void Refill();
    void CheckEnd();
    void StopLocked();
    int64_t Read(uint32_t position, uint8_t* destination, uint32_t count);

    bool ok_ = false;
    uint8_t silence_ = 0;
    uint32_t segment_ = 0;
    uint32_t bufferSize_ = 0;
    uint32_t dataSize_ = 0;
    bool whole_ = false;
    std::unique_ptr<platform::AudioBuffer> buffer_;
    std::shared_ptr<SoundEvents> events_ = std::make_shared<SoundEvents>();

    mutable std::mutex mutex_;
    std::unique_ptr<WavFile> wav_;
    std::shared_ptr<const std::vector<uint8_t>> wholeData_;
    bool endReached_ = false;
    bool loop_ = false;
    bool playing_ = false;
    uint32_t readPos_ = 0;
    uint32_t writePos_ = 0;
    int64_t remaining_ = 0;
    std::vector<uint8_t> scratch_;
};
