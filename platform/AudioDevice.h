#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// The PCM layout of one buffer: 8-bit unsigned or 16-bit signed samples, one or two channels.
struct AudioFormat {
    int channels = 1;
    int samplesPerSecond = 22050;
    int bitsPerSample = 16;
    int BlockAlign() const { return channels * bitsPerSample / 8; }
};

// Receives a buffer's position marks. Signal runs on the mixing thread and must only record the event.
class AudioMarkSink {
  public:
    virtual ~AudioMarkSink() = default;
    virtual void Signal(int event) = 0;
    // Returns once the events signalled so far have been handled. A device that mixes ahead of real time
    // (the headless one) waits here so that refills land before the data is played.
    virtual void WaitHandled() = 0;
};

// The mark 'event' is signalled when the play cursor passes byte 'offset' of the buffer.
struct AudioMark {
    uint32_t offset = 0;
    int event = 0;
};

// A ring of bytes in its own format, played by the device's mixer. Every operation is safe from any thread.
class AudioBuffer {
  public:
    virtual ~AudioBuffer() = default;
    virtual uint32_t Size() const = 0;
    // Copies count bytes to the buffer at offset; false when the range does not fit.
    virtual bool Write(uint32_t offset, const void* data, uint32_t count) = 0;
    virtual void SetMarks(std::vector<AudioMark> marks, std::shared_ptr<AudioMarkSink> sink) = 0;
    virtual void SetPosition(uint32_t offset) = 0;
    // The byte offset of the next byte to play.
    virtual uint32_t Position() const = 0;
    // Looping buffers wrap at their end; others stop there.
    virtual bool Play(bool looping) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    // Hundredths of a decibel, 0 full and -10000 silent; pan -10000 (left only) to 10000 (right only).
    virtual void SetVolume(int volume) = 0;
    virtual void SetPan(int pan) = 0;
};

// A mixing sound output.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // None when the size is 0 or the format is not 8/16-bit mono/stereo.
    virtual std::unique_ptr<AudioBuffer> CreateBuffer(const AudioFormat& format, uint32_t bytes) = 0;
    // A buffer holding the given bytes. Devices that can play bytes shared by many buffers do so and give a
    // buffer its own copy only when it is written to; this one copies at once.
    virtual std::unique_ptr<AudioBuffer> CreateSharedBuffer(
        const AudioFormat& format, std::shared_ptr<const std::vector<uint8_t>> bytes) {
        if (!bytes)
            return nullptr;
        auto buffer = CreateBuffer(format, static_cast<uint32_t>(bytes->size()));
        if (buffer)
            buffer->Write(0, bytes->data(), static_cast<uint32_t>(bytes->size()));
        return buffer;
    }
};

}  // namespace platform
