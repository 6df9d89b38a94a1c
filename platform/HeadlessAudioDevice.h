#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioMixer.h"

namespace platform {

// The bytes before the samples of a WAV file of the given format holding dataBytes of them; the same length
// for every size. The file format lives above the platform, which is handed its writer.
using WavHeaderWriter = std::function<std::vector<uint8_t>(const AudioFormat& format, uint32_t dataBytes)>;

// The sound output of runs without a screen: it mixes as the virtual clock advances, in fixed blocks so
// that the result does not depend on how the clock is stepped, waits after each block for the refills its
// marks asked for, and can write everything it mixed to a 16-bit stereo WAV file.
class HeadlessAudioDevice : public AudioDevice {
  public:
    static constexpr int kRate = 44100;
    static constexpr uint32_t kBlockFrames = 64;

    HeadlessAudioDevice();
    ~HeadlessAudioDevice() override;
    HeadlessAudioDevice(const HeadlessAudioDevice&) = delete;
    HeadlessAudioDevice& operator=(const HeadlessAudioDevice&) = delete;

    // Starts writing the mix to path, after the header that header makes; false when the file cannot be made.
    bool WriteTo(const std::string& path, WavHeaderWriter header);
    // False when writing the mix failed on the way (the file is then incomplete).
    bool WriteOk() const { return writeOk_; }

    std::unique_ptr<AudioBuffer> CreateBuffer(const AudioFormat& format, uint32_t bytes) override;
    std::unique_ptr<AudioBuffer> CreateSharedBuffer(
        const AudioFormat& format, std::shared_ptr<const std::vector<uint8_t>> bytes) override;

    // Mixes every whole block up to milliseconds since the device was made.
    void AdvanceTo(uint64_t milliseconds);
    uint64_t FramesMixed() const { return framesMixed_; }
    // Also appends every mixed block (interleaved left, right) to samples; none stops it.
    void CaptureInto(std::vector<int16_t>* samples) { capture_ = samples; }
    // Finishes the WAV file's header; further mixing is not written.
    void CloseOutput();

  private:
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };

    void MixBlock();
    bool WriteHeader(uint32_t dataBytes);

    AudioMixer mixer_;
    uint64_t framesMixed_ = 0;
    std::unique_ptr<std::FILE, FileCloser> out_;
    WavHeaderWriter header_;
    uint64_t bytesWritten_ = 0;
    bool writeOk_ = true;
    std::vector<int16_t>* capture_ = nullptr;
};

}  // namespace platform
