/*
 * Mixes the playing buffers into one 16-bit stereo stream. AudioMixer makes MixerVoice objects and
 * shares one Core with them, whose mutex guards the list of playing voices and each voice's
 * cursor, gains and marks. Play enters a voice in that list; Mix has the listed voices add their
 * resampled, scaled samples to a float buffer and signal the marks they passed, then drops those
 * that ended and clips the sum. Voices hold a share of the Core, so a buffer may outlive its
 * mixer. Sinks are signalled with the mutex held, so a Signal that called a locking method of a
 * buffer or the mixer would deadlock.
 */
#include "platform/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

namespace platform {

namespace {

constexpr int kSilentVolume = -10000;
constexpr uint32_t kFractionBits = 32;

}  // namespace

float GainOfVolume(int volume) {
    if (volume <= kSilentVolume)
        return 0.0f;
    if (volume >= 0)
        return 1.0f;
    // Amplitude changes tenfold every 20 dB, which is 2000 units: -2000 gives 0.1 and -600 about
    // 0.5. At -10000 the formula would still give 0.00001, so the test above is what makes it
    // silent.
    return static_cast<float>(std::pow(10.0, volume / 2000.0));
}

class MixerVoice;

struct AudioMixer::Core {
    std::mutex mutex;
    int outputRate = 44100;
    // Only the voices that play, in the order they were made, so that Mix costs nothing for idle voices
    // and sums in the same order however the voices started.
    std::vector<MixerVoice*> playing;
    // The next creation number, taken under the mutex and not reused, so it can serve as the sort
    // key of the playing list.
    uint64_t voicesMade = 0;

    void StartPlaying(MixerVoice* voice);
    void StopPlaying(MixerVoice* voice);
};

// One buffer. Its state is guarded by the mixer's mutex, shared with the mixing thread.
class MixerVoice : public AudioBuffer {
  public:
    // Plays shared bytes until the first write; without them, its own bytes of silence.
    MixerVoice(std::shared_ptr<AudioMixer::Core> core, const AudioFormat& format, uint32_t bytes,
               std::shared_ptr<const std::vector<uint8_t>> shared = nullptr)
        : core_(std::move(core)),
          format_(format),
          shared_(std::move(shared)),
          size_(bytes),
          blockAlign_(static_cast<uint32_t>(format.BlockAlign())),
          frames_(bytes / blockAlign_) {
        if (shared_) {
            data_ = shared_->data();
        } else {
            own_.assign(bytes, Silence(format));
            data_ = own_.data();
        }
        const std::lock_guard lock(core_->mutex);
        // Buffer frames to advance per output frame, in 32.32 fixed point: 22050 Hz into 44100 Hz
        // gives 0x80000000, half a frame.
        step_ = (static_cast<uint64_t>(format.samplesPerSecond) << kFractionBits) /
                static_cast<uint64_t>(core_->outputRate);
        order_ = core_->voicesMade++;
    }

    // Mix walks raw pointers, so a playing voice has to leave the list under the mutex before its
    // memory goes.
    ~MixerVoice() override {
        const std::lock_guard lock(core_->mutex);
        if (playing_)
            core_->StopPlaying(this);
    }

    static uint8_t Silence(const AudioFormat& format) { return format.bitsPerSample == 8 ? 0x80 : 0x00; }

    uint32_t Size() const override { return size_; }

    bool Write(uint32_t offset, const void* data, uint32_t count) override {
        // Compared by subtraction because offset + count could wrap around in 32 bits. With size
        // 100 and offset 90, a count of 20 fails since only 10 bytes remain.
        if (offset > size_ || count > size_ - offset)
            return false;
        const std::lock_guard lock(core_->mutex);
        // The first write detaches this voice, leaving the shared bytes unchanged for their other
        // users. The copy must come before the reset, which may free them, and data_ must point at
        // the copy before the mutex is released.
        if (shared_) {
            own_.assign(shared_->begin(), shared_->end());
            shared_.reset();
            data_ = own_.data();
        }
        std::memcpy(own_.data() + offset, data, count);
        return true;
    }

    void SetMarks(std::vector<AudioMark> marks, std::shared_ptr<AudioMarkSink> sink) override {
        // Sorted before the mutex is taken, so the mixing thread does not wait for it; the stable
        // sort keeps marks at the same offset in the caller's order.
        std::stable_sort(marks.begin(), marks.end(),
                         [](const AudioMark& a, const AudioMark& b) { return a.offset < b.offset; });
        const std::lock_guard lock(core_->mutex);
        marks_ = std::move(marks);
        sink_ = std::move(sink);
    }

    void SetPosition(uint32_t offset) override {
        const std::lock_guard lock(core_->mutex);
        position_ = static_cast<uint64_t>(std::min(offset / blockAlign_, frames_)) << kFractionBits;
    }

    uint32_t Position() const override {
        const std::lock_guard lock(core_->mutex);
        return static_cast<uint32_t>(position_ >> kFractionBits) * blockAlign_;
    }

    bool Play(bool looping) override {
        const std::lock_guard lock(core_->mutex);
        if (frames_ == 0)
            return false;
        looping_ = looping;
        // A voice already playing only gets its looping flag changed; a second entry in the list
        // would mix it twice.
        if (!playing_)
            core_->StartPlaying(this);
        playing_ = true;
        return true;
    }

    // Keeps the cursor, so a later Play resumes from there. A one-shot voice that ran out was set
    // back to 0 and starts over instead.
    void Stop() override {
        const std::lock_guard lock(core_->mutex);
        if (playing_)
            core_->StopPlaying(this);
        playing_ = false;
    }

    bool IsPlaying() const override {
        const std::lock_guard lock(core_->mutex);
        return playing_;
    }

    void SetVolume(int volume) override {
        const std::lock_guard lock(core_->mutex);
        volume_ = volume;
        UpdateGains();
    }

    void SetPan(int pan) override {
        const std::lock_guard lock(core_->mutex);
        pan_ = std::clamp(pan, -10000, 10000);
        UpdateGains();
    }

    // Called with the mixer's mutex held.
    bool Playing() const { return playing_; }
    uint64_t Order() const { return order_; }
    // A voice that ends here stays in the playing list; Mix drops it after the pass.
    void MixInto(float* mix, uint32_t frames, std::vector<std::shared_ptr<AudioMarkSink>>& signalled) {
        if (!playing_)
            return;
        const uint32_t startByte = static_cast<uint32_t>(position_ >> kFractionBits) * blockAlign_;
        uint32_t laps = 0;
        uint32_t done = 0;
        for (; done < frames; ++done) {
            const uint32_t index = static_cast<uint32_t>(position_ >> kFractionBits);
            // The low 32 bits tell how far the cursor stands between two frames; dividing by 2^32
            // makes that a weight for the interpolation.
            const float fraction = static_cast<float>(position_ & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
            float left = 0;
            float right = 0;
            Sample(index, fraction, left, right);
            mix[2 * done] += left * leftGain_;
            mix[2 * done + 1] += right * rightGain_;
            position_ += step_;
            if ((position_ >> kFractionBits) >= frames_) {
                ++laps;
                if (!looping_) {
                    playing_ = false;
                    position_ = 0;
                    ++done;
                    break;
                }
                // Subtracting whole lengths keeps the fraction, so a loop does not drift. It is a
                // loop because one step can exceed a tiny buffer: with 1 frame, position 2.5 needs
                // two subtractions to reach 0.5.
                while ((position_ >> kFractionBits) >= frames_)
                    position_ -= static_cast<uint64_t>(frames_) << kFractionBits;
            }
        }
        const uint32_t endByte =
            playing_ ? static_cast<uint32_t>(position_ >> kFractionBits) * blockAlign_ : Size();
        // A voice that ended passes end 0 with one lap, which selects the marks from startByte on
        // and none before it.
        SignalPassed(startByte, playing_ ? endByte : 0, laps, signalled);
    }

  private:
    // The bytes passed run from startByte over 'laps' ends of the buffer to endByte; at an end the bytes of
    // a partial last frame count as passed too.
    void SignalPassed(uint32_t startByte, uint32_t endByte, uint32_t laps,
                      std::vector<std::shared_ptr<AudioMarkSink>>& signalled) {
        if (!sink_ || marks_.empty())
            return;
        bool any = false;
        for (const AudioMark& mark : marks_) {
            // The range excludes its end, so a mark exactly at endByte waits for the next pass and
            // is not signalled twice. After one lap from 80 to 20, marks at 90 and 10 have passed
            // but one at 50 has not; after two laps every mark has.
            const bool passed = laps == 0 ? mark.offset >= startByte && mark.offset < endByte
                                          : laps > 1 || mark.offset >= startByte || mark.offset < endByte;
            if (passed) {
                sink_->Signal(mark.event);
                any = true;
            }
        }
        if (any)
            signalled.push_back(sink_);
    }

    float Channel(uint32_t frame, int channel) const {
        const uint8_t* p = data_ + static_cast<size_t>(frame) * blockAlign_;
        // Unsigned 8-bit samples are centred on 128 and brought to the 16-bit scale: 0 becomes
        // -32768, 128 becomes 0 and 255 becomes 32512.
        if (format_.bitsPerSample == 8)
            return (static_cast<float>(p[channel]) - 128.0f) * 256.0f;
        // Joined from two bytes, low byte first, so neither the alignment of the data nor the
        // machine's byte order matters.
        return static_cast<float>(static_cast<int16_t>(p[2 * channel] | (p[2 * channel + 1] << 8)));
    }

    void Sample(uint32_t index, float fraction, float& left, float& right) const {
        uint32_t next = index + 1;
        // The last frame blends into the first when looping, which avoids a click at the seam; a
        // one-shot buffer blends it with itself.
        if (next >= frames_)
            next = looping_ ? 0 : index;
        const int rightChannel = format_.channels == 2 ? 1 : 0;
        const float l0 = Channel(index, 0);
        const float r0 = rightChannel != 0 ? Channel(index, 1) : l0;
        const float l1 = Channel(next, 0);
        const float r1 = rightChannel != 0 ? Channel(next, 1) : l1;
        left = l0 + (l1 - l0) * fraction;
        right = r0 + (r1 - r0) * fraction;
    }

    // A positive pan lowers the left side by that many hundredths of a decibel, a negative one the right.
    void UpdateGains() {
        const float gain = GainOfVolume(volume_);
        // Pan only attenuates: 10000 gives the left side volume -10000, hence gain 0, and leaves
        // the right at the full gain.
        leftGain_ = gain * GainOfVolume(-std::max(0, pan_));
        rightGain_ = gain * GainOfVolume(std::min(0, pan_));
    }

    std::shared_ptr<AudioMixer::Core> core_;
    AudioFormat format_;
    std::shared_ptr<const std::vector<uint8_t>> shared_;
    std::vector<uint8_t> own_;
    const uint8_t* data_ = nullptr;
    uint32_t size_;
    uint32_t blockAlign_;
    // Whole frames only: 10 bytes of 4-byte frames make 2, and the last 2 bytes are not played. It
    // is computed from blockAlign_, so it must stay declared after it.
    uint32_t frames_;
    uint64_t order_ = 0;
    uint64_t step_ = 0;
    uint64_t position_ = 0;  // in frames, 32.32 fixed point
    bool playing_ = false;
    bool looping_ = false;
    int volume_ = 0;
    int pan_ = 0;
    float leftGain_ = 1.0f;
    float rightGain_ = 1.0f;
    std::vector<AudioMark> marks_;
    std::shared_ptr<AudioMarkSink> sink_;
};

void AudioMixer::Core::StartPlaying(MixerVoice* voice) {
    // Finds the first voice made later than this one: with voices 0, 2 and 5 playing, voice 3 goes
    // in before 5. Float sums depend on their order, so a fixed order gives repeatable output. The
    // caller holds the mutex.
    const auto later =
        std::upper_bound(playing.begin(), playing.end(), voice->Order(),
                         [](uint64_t order, const MixerVoice* v) { return order < v->Order(); });
    playing.insert(later, voice);
}

// The voice must be in the list, as erasing the end iterator is undefined; callers check playing_
// under the mutex first.
void AudioMixer::Core::StopPlaying(MixerVoice* voice) {
    playing.erase(std::find(playing.begin(), playing.end(), voice));
}

AudioMixer::AudioMixer(int outputRate) : core_(std::make_shared<Core>()) {
    // At least 1, because each voice divides by this rate when it is made.
    core_->outputRate = std::max(1, outputRate);
}

AudioMixer::~AudioMixer() = default;

int AudioMixer::OutputRate() const {
    return core_->outputRate;
}

namespace {

// Takes a 64-bit size so that a vector too large for 32 bits is refused before its size is
// narrowed. Requiring one whole frame keeps frames_ above zero, without which the wrap in MixInto
// would not end.
bool Playable(const AudioFormat& format, uint64_t bytes) {
    const bool supported = (format.channels == 1 || format.channels == 2) &&
                           (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
                           format.samplesPerSecond > 0;
    return supported && bytes >= static_cast<uint64_t>(format.BlockAlign()) && bytes <= 0xFFFFFFFFu;
}

}  // namespace

std::unique_ptr<AudioBuffer> AudioMixer::CreateBuffer(const AudioFormat& format, uint32_t bytes) {
    if (!Playable(format, bytes))
        return nullptr;
    return std::make_unique<MixerVoice>(core_, format, bytes);
}

std::unique_ptr<AudioBuffer> AudioMixer::CreateSharedBuffer(
    const AudioFormat& format, std::shared_ptr<const std::vector<uint8_t>> bytes) {
    if (!bytes || !Playable(format, bytes->size()))
        return nullptr;
    const auto size = static_cast<uint32_t>(bytes->size());
    return std::make_unique<MixerVoice>(core_, format, size, std::move(bytes));
}

bool AudioMixer::AnyPlaying() const {
    const std::lock_guard lock(core_->mutex);
    return !core_->playing.empty();
}

std::vector<std::shared_ptr<AudioMarkSink>> AudioMixer::Mix(int16_t* output, uint32_t frames) {
    // Summed in float and clipped only at the end, so loud voices that cancel each other out do
    // not distort on the way.
    std::vector<float> mix(static_cast<size_t>(frames) * 2, 0.0f);
    std::vector<std::shared_ptr<AudioMarkSink>> signalled;
    {
        const std::lock_guard lock(core_->mutex);
        for (MixerVoice* voice : core_->playing)
            voice->MixInto(mix.data(), frames, signalled);
        // Ended voices are removed only now, since erasing during the loop would invalidate its
        // iterators. Doing it before the mutex is released restores the rule that playing_ is set
        // exactly for the listed voices.
        std::erase_if(core_->playing, [](const MixerVoice* v) { return !v->Playing(); });
    }
    for (size_t i = 0; i < mix.size(); ++i)
        output[i] = static_cast<int16_t>(std::clamp(std::lround(mix[i]), -32768L, 32767L));
    return signalled;
}

}  // namespace platform
