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
#include "platform/HeadlessAudioDevice.h"

namespace {

constexpr int kSounds = 16;
constexpr double kSeconds = 3.0;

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
    std::vector<std::unique_ptr<Sound>> sounds;
    for (int i = 0; i < kSounds; ++i) {
        sounds.push_back(system.CreateSound(paths[i]));
        if (!sounds.back()) {
            state.SkipWithError("a sound could not be made");
            return;
        }
        sounds.back()->SetVolume(-600);
        sounds.back()->SetPan(i * 1200 - 9000);
        sounds.back()->Play(true);
    }
    uint64_t ms = 0;
    for (auto _ : state) {
        ms += 1000;
        device.AdvanceTo(ms);
    }
    state.counters["output_frames"] = static_cast<double>(device.FramesMixed());
    sounds.clear();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MixSixteenStreamedSounds)->Unit(benchmark::kMillisecond);

}  // namespace
