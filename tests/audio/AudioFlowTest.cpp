// A headless run of the built program writing its mix: the title music and a button's click must be in it,
// at their places and at the title's volume.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "flows/FlowRunner.h"
#include "formats/Wav.h"

namespace {

const std::filesystem::path kDisc = BW_DISC_DIR;
const std::filesystem::path kScripts = BW_SCRIPT_DIR;
constexpr int kRate = 44100;

// The left channel (or the only one) as floats at kRate, linearly resampled.
std::vector<float> ReadMono(const std::string& path) {
    WavFile wav(path);
    if (!wav.IsOk())
        return {};
    std::vector<uint8_t> bytes(wav.DataSize());
    if (wav.ReadAt(0, bytes.data(), wav.DataSize()) != wav.DataSize())
        return {};
    const uint32_t align = wav.BlockAlign();
    const size_t frames = bytes.size() / align;
    auto sample = [&](size_t frame) {
        const uint8_t* p = bytes.data() + frame * align;
        return wav.BitsPerSample() == 8 ? (p[0] - 128.0f) * 256.0f
                                        : static_cast<float>(int16_t(p[0] | (p[1] << 8)));
    };
    const double step = static_cast<double>(wav.SamplesPerSecond()) / kRate;
    std::vector<float> out;
    for (double at = 0; at + 1 < frames; at += step) {
        const auto i = static_cast<size_t>(at);
        const float f = static_cast<float>(at - i);
        out.push_back(sample(i) + (sample(i + 1) - sample(i)) * f);
    }
    return out;
}

struct Match {
    size_t at = 0;
    double correlation = 0;
    double gain = 0;  // of the mix against the file
};

// Where in [from, to) the start of 'sound' best lines up with the mix, over length frames of it.
Match Find(const std::vector<float>& mix, const std::vector<float>& sound, size_t from, size_t to,
           size_t length) {
    Match best;
    length = std::min(length, sound.size());
    for (size_t at = from; at < to && at + length <= mix.size(); ++at) {
        double mixSound = 0, mixMix = 0, soundSound = 0;
        for (size_t i = 0; i < length; ++i) {
            mixSound += mix[at + i] * sound[i];
            mixMix += mix[at + i] * mix[at + i];
            soundSound += sound[i] * sound[i];
        }
        if (mixMix <= 0 || soundSound <= 0)
            continue;
        const double correlation = mixSound / std::sqrt(mixMix * soundSound);
        if (correlation > best.correlation)
            best = {at, correlation, std::sqrt(mixMix / soundSound)};
    }
    return best;
}

double Rms(const std::vector<float>& mix, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to && i < mix.size(); ++i)
        sum += mix[i] * mix[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

TEST(AudioFlow, TheMixHoldsTheTitleMusicAndTheButtonClicks) {
    const auto title = ReadMono((kDisc / "WAV" / "title.wav").string());
    const auto click = ReadMono((kDisc / "WAV" / "Button1.wav").string());
    if (title.size() < kRate || click.size() < kRate / 100)
        GTEST_SKIP() << "the built disc has no title music or click sound yet";
    const ScreenLayout layout(kScripts / "title.scr");
    ASSERT_TRUE(layout.IsOk());
    const Point button = layout.Centre(904);

    FlowRunner runner(kDisc.string());
    const std::string script =
        "at 2500 char 32\n"
        "at 3000 click " +
        std::to_string(button.x) + " " + std::to_string(button.y) + "\nat 4000 quit\n";
    const auto result = runner.Run(script, "--audio-out mix.wav");
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const auto mix = ReadMono(runner.ShotPath("mix.wav"));
    ASSERT_GE(mix.size(), static_cast<size_t>(3.5 * kRate));

    // The title music starts with the title screen and plays at Volume1 (-10 dB) until the key at 2.5 s.
    const Match music = Find(mix, title, 0, kRate / 10, kRate / 4);
    EXPECT_GT(music.correlation, 0.95);
    EXPECT_NEAR(music.gain, std::pow(10.0, -1000 / 2000.0), 0.03);
    EXPECT_LT(Rms(mix, static_cast<size_t>(2.6 * kRate), static_cast<size_t>(2.95 * kRate)), 1.0)
        << "the key stops the music";

    const Match pressed =
        Find(mix, click, static_cast<size_t>(2.95 * kRate), static_cast<size_t>(3.1 * kRate), click.size());
    EXPECT_GT(pressed.correlation, 0.95);
    EXPECT_NEAR(pressed.gain, std::pow(10.0, -1000 / 2000.0), 0.03);
}

}  // namespace
