/*
 * Plays generated WAV files through a SoundSystem into a headless audio device and compares what
 * was mixed, sample by sample, with the ramp the files were made from. In the fixture, time passes
 * only when a test advances the device's clock, so the outcome can be asserted right after the
 * advance. The captured output grows across all plays of one test, which is why some tests note
 * its length before a play or clear it first. The later tests mix on a second thread, count
 * threads and open files, and read back the WAV file the device writes.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "WavFixture.h"
#include "audio/BufferedSound.h"
#include "audio/SoundSystem.h"
#include "audio/SoundWorkers.h"
#include "formats/Wav.h"
#include "platform/HeadlessAudioDevice.h"
#include "support/TempDir.h"

namespace {

constexpr uint32_t kRate = platform::HeadlessAudioDevice::kRate;
// Two seconds of mono 16-bit audio at the device's rate: the most a whole sound holds.
constexpr uint32_t kBufferFrames = 2 * kRate;

class SoundTest : public ::testing::Test {
  protected:
    SoundTest() { device_.CaptureInto(&mixed_); }

    // Numbered names (s0.wav, s1.wav, ...) keep a new file from overwriting one that an earlier
    // sound may still be streaming from. The result is null when the system cannot play the file.
    std::unique_ptr<Sound> Make(const std::vector<uint8_t>& file) {
        const std::string name = "s" + std::to_string(files_++) + ".wav";
        dir_.Write(name, file);
        return system_.CreateSound(dir_.File(name));
    }

    std::unique_ptr<Sound> MakeRamp(uint32_t frames) { return Make(SimpleWav({}, Ramp16(frames))); }

    // The device takes an absolute time, so the steps are summed in elapsedMs_; a fraction of a
    // millisecond is dropped.
    void AdvanceSeconds(double seconds) {
        elapsedMs_ += static_cast<uint64_t>(seconds * 1000);
        device_.AdvanceTo(elapsedMs_);
    }

    // The capture is interleaved stereo, left sample first: frame 3 has its left sample at index 6
    // and its right one at 7.
    int16_t Left(size_t frame) const { return mixed_[2 * frame]; }
    size_t MixedFrames() const { return mixed_.size() / 2; }

    // The first frame from 'from' on whose left sample differs from the ramp of 'frames' frames, repeated
    // when looping; MixedFrames() when all match.
    size_t FirstMismatch(uint32_t frames, size_t from, size_t to, bool looping) const {
        // The ramp is counted from the start of the capture, not from 'from'. For a ramp of 4
        // frames, frame 5 must hold 5 % 4 + 1 = 2 when looping and 0, silence, when not.
        for (size_t i = from; i < to; ++i) {
            const int expected = looping || i < frames ? static_cast<int>((i % frames) % 32767 + 1) : 0;
            if (Left(i) != expected)
                return i;
        }
        return MixedFrames();
    }

    // Members are destroyed in reverse order, so the sound system goes before the device it points
    // to, and the folder goes last.
    TempDir dir_;
    int files_ = 0;
    platform::HeadlessAudioDevice device_;
    SoundSystem system_{&device_};
    std::vector<int16_t> mixed_;
    uint64_t elapsedMs_ = 0;
};

TEST_F(SoundTest, AShortFilePlaysWholeOnceAndStopsByItself) {
    auto sound = MakeRamp(kRate / 2);
    ASSERT_NE(sound, nullptr);
    auto* buffered = static_cast<BufferedSound*>(sound.get());
    EXPECT_TRUE(buffered->IsWhole());
    // The size is in bytes: kRate / 2 mono frames of 2 bytes each.
    EXPECT_EQ(buffered->BufferSize(), kRate);
    EXPECT_TRUE(buffered->HandlesMarks());
    ASSERT_TRUE(sound->Play(false));
    AdvanceSeconds(1);
    // The half second after the data is compared too, and must be silent.
    EXPECT_EQ(FirstMismatch(kRate / 2, 0, MixedFrames(), false), MixedFrames());
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_TRUE(sound->Play(false)) << "a sound that ended plays again";
}

TEST_F(SoundTest, PlayIsRefusedWhilePlayingAndChangesNothing) {
    auto sound = MakeRamp(kRate);
    ASSERT_TRUE(sound->Play(false));
    AdvanceSeconds(0.25);
    EXPECT_FALSE(sound->Play(true));
    AdvanceSeconds(1);
    // A restart would begin the ramp again at a quarter of a second, and a loop would repeat it
    // after kRate frames, where silence is expected.
    EXPECT_EQ(FirstMismatch(kRate, 0, MixedFrames(), false), MixedFrames()) << "not restarted, not looping";
    sound->Stop();
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_TRUE(sound->Play(false));
}

TEST_F(SoundTest, ALongFileStreamsThroughTheRingAndStopsWhereItsDataEnds) {
    // Not a whole number of blocks, so some padding is mixed after the data before the stop.
    const uint32_t frames = 2 * kBufferFrames + 12345;
    auto sound = MakeRamp(frames);
    ASSERT_NE(sound, nullptr);
    auto* buffered = static_cast<BufferedSound*>(sound.get());
    EXPECT_FALSE(buffered->IsWhole());
    // Two seconds of 2-byte frames, in bytes, split into five segments.
    EXPECT_EQ(buffered->SegmentSize(), kRate * 2 * 2 / 5);
    EXPECT_EQ(buffered->BufferSize(), 5 * buffered->SegmentSize());
    ASSERT_TRUE(sound->Play(false));
    // Stops a tenth of a second short of the end, so a stream that gives up early is caught here
    // and one that never stops is caught below.
    AdvanceSeconds(static_cast<double>(frames) / kRate - 0.1);
    EXPECT_TRUE(sound->IsPlaying());
    AdvanceSeconds(1);
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_EQ(FirstMismatch(frames, 0, MixedFrames(), false), MixedFrames());
}

TEST_F(SoundTest, DataOfAnExactMultipleOfTheBufferStillEnds) {
    // Four seconds fill the two-second buffer exactly twice, so no partly filled buffer marks the
    // end of the data.
    auto sound = MakeRamp(2 * kBufferFrames);
    ASSERT_TRUE(sound->Play(false));
    AdvanceSeconds(4.5);
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_EQ(FirstMismatch(2 * kBufferFrames, 0, MixedFrames(), false), MixedFrames());
}

TEST_F(SoundTest, LoopingRepeatsTheDataWithoutAGap) {
    struct Case {
        const char* name;
        uint32_t frames;
    };
    // The streamed case lasts 2.5 seconds and 7 frames. With segments of 0.4 seconds the data
    // wraps in the middle of a segment, where a gap or a lost frame would show.
    for (const Case c : {Case{"whole", kRate / 3}, Case{"streamed", kBufferFrames + kRate / 2 + 7}}) {
        // FirstMismatch counts the ramp from the start of the capture, so each case must begin
        // with an empty one.
        mixed_.clear();
        auto sound = MakeRamp(c.frames);
        const size_t start = MixedFrames();
        ASSERT_TRUE(sound->Play(true)) << c.name;
        AdvanceSeconds(6);
        EXPECT_TRUE(sound->IsPlaying()) << c.name;
        EXPECT_EQ(FirstMismatch(c.frames, start, MixedFrames(), true), MixedFrames()) << c.name;
        sound->Stop();
    }
}

TEST_F(SoundTest, TheTailOfAStreamedEightBitSoundIsPaddedWithItsSilence) {
    const uint32_t frames = kBufferFrames + 30001;  // 30001 is not a multiple of the device's blocks
    // Unsigned 8-bit audio is silent at 0x80, so 0x90 is 0x10 above silence and becomes 0x10 * 256
    // = 4096 in 16 bits. Padding with zero bytes would be mixed as the lowest level instead of 0.
    auto sound = Make(SimpleWav({1, kRate, 8, std::nullopt, 1}, std::vector<uint8_t>(frames, 0x90)));
    ASSERT_TRUE(sound->Play(false));
    AdvanceSeconds(3);
    EXPECT_FALSE(sound->IsPlaying());
    for (size_t i = 0; i < MixedFrames(); ++i)
        ASSERT_EQ(Left(i), i < frames ? 0x10 * 256 : 0) << i;
}

TEST_F(SoundTest, ADeclaredSizeBeyondTheFilePlaysWhatTheFileHoldsAndEnds) {
    auto ramp = Ramp16(kRate / 10);
    // The header claims almost 2 GB while the file holds a tenth of a second, so the end must come
    // from the bytes really there.
    auto sound = Make(RiffWave({FormatChunk({}), {"data", ramp, 0x7FFFFFF0u}}));
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(sound->Play(false));
    AdvanceSeconds(0.5);
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_EQ(FirstMismatch(kRate / 10, 0, MixedFrames(), false), MixedFrames());
}

TEST_F(SoundTest, VolumeAndPanStayForLaterPlays) {
    auto sound = Make(SimpleWav({}, Samples16(std::vector<int16_t>(kRate / 10, 10000))));
    sound->SetVolume(-600);
    sound->SetPan(2000);
    ASSERT_TRUE(sound->Play(false));
    // The first play lasts 0.1 seconds and is over by now. The second one starts without setting
    // volume or pan again.
    AdvanceSeconds(0.2);
    ASSERT_TRUE(sound->Play(false));
    const size_t second = MixedFrames();
    AdvanceSeconds(0.05);
    // -6 dB is about half; the left side loses 20 dB more.
    EXPECT_NEAR(mixed_[2 * second + 1], 5012, 2);
    // Both are in hundredths of a decibel: 10000 at -6 dB is 5012 on the right, and another -20 dB
    // leaves a tenth of that, 501, on the left.
    EXPECT_NEAR(mixed_[2 * second], 501, 2);
}

TEST_F(SoundTest, FilesThatCannotPlayMakeNoSound) {
    EXPECT_EQ(system_.CreateSound(""), nullptr);
    EXPECT_EQ(system_.CreateSound(dir_.File("none.wav")), nullptr);
    // The last layout field is the format tag, where 1 is plain PCM; the fourth replaces the block
    // align that is otherwise worked out.
    EXPECT_EQ(Make(SimpleWav({1, kRate, 16, std::nullopt, 2}, Ramp16(100))), nullptr) << "compressed";
    EXPECT_EQ(Make(SimpleWav({1, kRate, 16, 0, 1}, Ramp16(100))), nullptr) << "block align 0";
    EXPECT_EQ(Make(SimpleWav({}, {})), nullptr) << "no samples";
    SoundSystem silent(nullptr);
    EXPECT_FALSE(silent.IsOk());
    EXPECT_EQ(silent.CreateSound(dir_.File("s0.wav")), nullptr);
}

// Each round advances exactly the length of the sound, so the next Stop and Play meet the end of
// the previous play. An end handled late must not stop the play that followed it; the last play is
// checked 0.1 seconds into its 0.25.
TEST_F(SoundTest, StopAndPlayAgainRightAtTheEndMarkKeepsTheNewPlay) {
    auto sound = MakeRamp(kRate / 4);
    for (int round = 0; round < 20; ++round) {
        sound->Stop();
        ASSERT_TRUE(sound->Play(false));
        AdvanceSeconds(0.25);
    }
    sound->Stop();
    ASSERT_TRUE(sound->Play(false));
    AdvanceSeconds(0.1);
    EXPECT_TRUE(sound->IsPlaying());
}

// Sounds made, played and destroyed while another thread mixes and their workers refill.
TEST(SoundThreads, DestroyingASoundWhileItsWorkerRefillsIsSafe) {
    constexpr int kRounds = 30;
    TempDir dir;
    // Ramp16 counts samples here, not frames: 4 seconds of two channels at 11025 Hz are 88200 of
    // them.
    dir.Write("long.wav", SimpleWav({2, 11025, 16, std::nullopt, 1}, Ramp16(11025 * 2 * 4)));
    dir.Write("short.wav", SimpleWav({1, 8000, 8, std::nullopt, 1}, std::vector<uint8_t>(4000, 0xA0)));
    platform::HeadlessAudioDevice device;
    SoundSystem system(&device);
    std::atomic<bool> done{false};
    std::atomic<int> advances{0};
    // The mixer keeps its own clock and is the only thread that advances the device, so the time
    // it passes only grows.
    std::thread mixer([&] {
        uint64_t ms = 0;
        while (!done) {
            device.AdvanceTo(ms += 7);
            ++advances;
        }
    });
    int played = 0;
    for (int i = 0; i < kRounds; ++i) {
        auto sound = system.CreateSound(dir.File(i % 3 == 0 ? "short.wav" : "long.wav"));
        ASSERT_NE(sound, nullptr);
        played += sound->Play(i % 2 == 0) ? 1 : 0;
        sound->SetVolume(-100 * (i % 10));
        // Every sound lives through some mixing, however the threads are scheduled.
        const int seen = advances;
        // One advance may already be under way when the count is read, so two more are needed for
        // at least one to begin after Play. The remainder varies the wait from 2 to 6 advances.
        while (advances < seen + 2 + i % 5)
            std::this_thread::yield();
        // The other rounds destroy the sound without stopping it, possibly in the middle of a
        // refill.
        if (i % 4 == 0)
            sound->Stop();
    }
    // Must come before the join, since the mixer loops until it sees the flag.
    done = true;
    mixer.join();
    EXPECT_EQ(played, kRounds);
    EXPECT_GT(device.FramesMixed(), 0u);
}

// Under /proc/self, the task folder has an entry for each thread and the fd folder one for each
// open file. Listing a folder opens a descriptor itself, but that adds the same to every count, so
// comparisons still hold.
int EntriesOf(const char* folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

// However many Sounds play, two shared threads refill and stop them all, and whole sounds leave no file open.
TEST_F(SoundTest, ManySoundsShareTwoWorkersAndWholeOnesKeepNoFile) {
    constexpr int kEach = 24;
    const uint32_t longFrames = kBufferFrames + kRate / 3;
    const uint32_t shortFrames = kRate / 4;
    dir_.Write("long.wav", SimpleWav({}, Ramp16(longFrames)));
    dir_.Write("short.wav", SimpleWav({}, Ramp16(shortFrames)));
    const int threadsBefore = EntriesOf("/proc/self/task");
    const int filesBefore = EntriesOf("/proc/self/fd");
    std::vector<std::unique_ptr<Sound>> whole;
    std::vector<std::unique_ptr<Sound>> streamed;
    for (int i = 0; i < kEach; ++i) {
        whole.push_back(system_.CreateSound(dir_.File("short.wav")));
        ASSERT_NE(whole.back(), nullptr);
        EXPECT_FALSE(static_cast<BufferedSound*>(whole.back().get())->KeepsFileOpen());
    }
    EXPECT_EQ(EntriesOf("/proc/self/fd"), filesBefore);
    for (int i = 0; i < kEach; ++i) {
        streamed.push_back(system_.CreateSound(dir_.File("long.wav")));
        ASSERT_NE(streamed.back(), nullptr);
        EXPECT_TRUE(static_cast<BufferedSound*>(streamed.back().get())->KeepsFileOpen());
    }
    for (int i = 0; i < kEach; ++i) {
        whole[i]->SetVolume(-10000);
        streamed[i]->SetVolume(-10000);
        ASSERT_TRUE(whole[i]->Play(false));
        ASSERT_TRUE(streamed[i]->Play(false));
    }
    // Now 0.2 seconds before the long files end, the quarter-second ones are long over.
    AdvanceSeconds(static_cast<double>(longFrames) / kRate - 0.2);
    EXPECT_LE(SoundWorkers::Shared().ThreadCount(), SoundWorkers::kThreads);
    // An upper bound, because the shared workers may already have been running when the threads
    // were first counted.
    EXPECT_LE(EntriesOf("/proc/self/task"), threadsBefore + SoundWorkers::kThreads);
    for (int i = 0; i < kEach; ++i) {
        EXPECT_FALSE(whole[i]->IsPlaying()) << "whole sound " << i << " stopped at its end";
        EXPECT_TRUE(streamed[i]->IsPlaying()) << "streamed sound " << i;
    }
    AdvanceSeconds(1);
    for (int i = 0; i < kEach; ++i)
        EXPECT_FALSE(streamed[i]->IsPlaying()) << "streamed sound " << i << " stopped at its end";
}

TEST(HeadlessAudio, WritesWhatItMixedAsAWavFile) {
    TempDir dir;
    dir.Write("s.wav", SimpleWav({}, Ramp16(1000)));
    {
        platform::HeadlessAudioDevice device;
        ASSERT_TRUE(device.WriteTo(dir.File("out.wav"), wav::HeaderFor));
        SoundSystem system(&device);
        auto sound = system.CreateSound(dir.File("s.wav"));
        ASSERT_TRUE(sound->Play(false));
        device.AdvanceTo(100);
        // The output is closed before the file is read back below.
        device.CloseOutput();
        EXPECT_TRUE(device.WriteOk());
    }
    WavFile out(dir.File("out.wav"));
    ASSERT_TRUE(out.IsOk()) << out.Error();
    EXPECT_EQ(out.Format().channels, 2);
    EXPECT_EQ(out.SamplesPerSecond(), kRate);
    // 100 ms is kRate / 10 frames, cut to whole blocks of 64, at 4 bytes a stereo frame. At 44100
    // Hz, 4410 frames become 68 blocks, or 4352 frames and 17408 bytes.
    EXPECT_EQ(out.DataSize(), kRate / 10 / 64 * 64 * 4);
    int16_t frame[2] = {};
    // Frame 999 is the last of the ramp and holds 1000; the mono sample goes to both channels, and
    // silence follows.
    ASSERT_EQ(out.ReadAt(4 * 999, frame, 4), 4);
    EXPECT_EQ(frame[0], 1000);
    EXPECT_EQ(frame[1], 1000);
    ASSERT_EQ(out.ReadAt(4 * 1000, frame, 4), 4);
    EXPECT_EQ(frame[0], 0);
}

TEST(HeadlessAudio, AFileThatCannotBeMadeIsReported) {
    platform::HeadlessAudioDevice device;
    EXPECT_FALSE(device.WriteTo("/nonexistent/dir/out.wav", wav::HeaderFor));
    // The failure stays readable after WriteTo has returned.
    EXPECT_FALSE(device.WriteOk());
}

}  // namespace
