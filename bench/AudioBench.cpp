// The mixer under load: sixteen streamed sounds in different formats, looping, mixed for one second of
// output per iteration, with their workers refilling from disk as the marks pass.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/SoundSystem.h"
#include "formats/Wav.h"
#include "platform/AudioMixer.h"
#include "platform/HeadlessAudioDevice.h"

namespace {

constexpr int kSounds = 16;
// Must stay above the two seconds a BufferedSound's buffer can hold; a shorter tone would be
// loaded whole and the workers would have nothing to refill.
constexpr double kSeconds = 3.0;

// Appends the low byte first, as WAV stores numbers: 0x1234 in 2 bytes becomes 0x34, 0x12.
void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A tone of kSeconds, longer than a buffer, so that it streams.
std::vector<uint8_t> ToneWav(int channels, int rate, int bits, double frequency) {
    const auto frames = static_cast<uint32_t>(rate * kSeconds);
    std::vector<uint8_t> data;
    for (uint32_t i = 0; i < frames; ++i) {
        const double s = 0.3 * std::sin(2 * M_PI * frequency * i / rate);
        for (int c = 0; c < channels; ++c) {
            // 8-bit samples are unsigned around 128, 16-bit ones signed around 0. With the peak of
            // 0.3, the first run from 89 to 166 and the second from -9830 to 9830.
            if (bits == 8)
                Put(data, static_cast<uint32_t>(128 + s * 127), 1);
            else
                Put(data, static_cast<uint16_t>(static_cast<int16_t>(s * 32767)), 2);
        }
    }
    wav::Pcm pcm;
    pcm.channels = static_cast<uint16_t>(channels);
    pcm.rate = static_cast<uint32_t>(rate);
    pcm.bits = static_cast<uint16_t>(bits);
    return wav::Write(pcm, data);
}

void BM_MixSixteenStreamedSounds(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "brindlewick-audio-bench";
    std::filesystem::create_directories(folder);
    const int formats[4][3] = {{1, 22050, 16}, {2, 44100, 16}, {1, 11025, 8}, {2, 22050, 8}};
    std::vector<std::string> paths;
    // Each of the four formats is used four times, with tones from 220 Hz up to 820 Hz. Writing
    // the files and starting the sounds happen before the state loop, so they are not timed.
    for (int i = 0; i < kSounds; ++i) {
        const int* f = formats[i % 4];
        const auto bytes = ToneWav(f[0], f[1], f[2], 220.0 + 40 * i);
        paths.push_back((folder / ("tone" + std::to_string(i) + ".wav")).string());
        std::FILE* out = std::fopen(paths.back().c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
    platform::HeadlessAudioDevice device;
    SoundSystem system(&device);
    // Declared after the device, so the sounds are destroyed before it, on the early return as
    // well.
    std::vector<std::unique_ptr<Sound>> sounds;
    for (int i = 0; i < kSounds; ++i) {
        sounds.push_back(system.CreateSound(paths[i]));
        if (!sounds.back()) {
            state.SkipWithError("a sound could not be made");
            return;
        }
        sounds.back()->SetVolume(-600);
        // Spreads the sounds from -9000 for the first to 9000 for the last, inside the pan range
        // of -10000 to 10000.
        sounds.back()->SetPan(i * 1200 - 9000);
        sounds.back()->Play(true);
    }
    // Runs on across iterations, since AdvanceTo is given a point in time and not a length: the
    // third iteration passes 3000.
    uint64_t ms = 0;
    for (auto _ : state) {
        ms += 1000;
        device.AdvanceTo(ms);
    }
    state.counters["output_frames"] = static_cast<double>(device.FramesMixed());
    // Streamed sounds keep their files open, so they go before the folder is removed.
    sounds.clear();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MixSixteenStreamedSounds)->Unit(benchmark::kMillisecond);

constexpr uint32_t kBlockFrames = 64;

std::unique_ptr<platform::AudioBuffer> ToneBuffer(platform::AudioMixer& mixer, int index) {
    auto buffer = mixer.CreateBuffer({1, 22050, 16}, 4096);
    // 2048 samples of two bytes fill the 4096-byte buffer exactly.
    std::vector<int16_t> samples(2048);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(8000 * std::sin(0.01 * static_cast<double>((index + 1) * i)));
    buffer->Write(0, samples.data(), 4096);
    return buffer;
}

// Sixteen looping voices mixed in the device's blocks, with range(0) idle voices present (loaded Sounds
// that are not playing, as in a level full of opponents).
void BM_MixSixteenVoicesAmongIdle(benchmark::State& state) {
    platform::AudioMixer mixer(44100);
    std::vector<std::unique_ptr<platform::AudioBuffer>> voices;
    // The idle voices are created first and never played, so the mixer holds them ahead of the
    // sounding ones in creation order.
    for (int64_t i = 0; i < state.range(0); ++i)
        voices.push_back(mixer.CreateBuffer({1, 22050, 16}, 4096));
    for (int i = 0; i < kSounds; ++i) {
        voices.push_back(ToneBuffer(mixer, i));
        voices.back()->Play(true);
    }
    // Two samples per frame, left and right.
    std::vector<int16_t> out(2 * kBlockFrames);
    for (auto _ : state) {
        mixer.Mix(out.data(), kBlockFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
}
// The run with 0 idle voices is the baseline; what the run with 5000 takes beyond it is the cost
// of idle voices.
BENCHMARK(BM_MixSixteenVoicesAmongIdle)->Arg(0)->Arg(5000);

// Loading and unloading a level's worth of Sounds: every voice made, then all destroyed in load order.
void BM_CreateAndDestroyVoices(benchmark::State& state) {
    platform::AudioMixer mixer(44100);
    // One block of bytes serves every voice, so no sample data is built inside the timed loop.
    const auto shared = std::make_shared<const std::vector<uint8_t>>(4096, uint8_t{0});
    std::vector<std::unique_ptr<platform::AudioBuffer>> voices;
    // Room is made once, and clear keeps it, so growth of the vector never enters the timing.
    voices.reserve(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        for (int64_t i = 0; i < state.range(0); ++i)
            voices.push_back(mixer.CreateSharedBuffer({1, 22050, 16}, shared));
        voices.clear();
    }
    // Counts voices, so the rate is voices made and destroyed per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CreateAndDestroyVoices)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
