/*
 * Drives an AudioMixer by hand: voices are created from it, filled with known samples and started,
 * and Mix is then called to pull a set number of frames. Each call advances the playing voices, so
 * positions, marks and endings depend on how many frames earlier calls took. The later tests give
 * voices values such as 1, 2 and 4, whose sums show which of them were mixed, also with a second
 * thread mixing.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "platform/AudioMixer.h"

namespace {

class RecordingSink : public platform::AudioMarkSink {
  public:
    void Signal(int event) override { events.push_back(event); }
    void WaitHandled() override {}
    std::vector<int> events;
};

// The output is interleaved: frame n has its left sample at 2 * n and its right one at 2 * n + 1.
std::vector<int16_t> Mix(platform::AudioMixer& mixer, uint32_t frames) {
    std::vector<int16_t> out(2 * frames);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(AudioMixer, ConvertsEachFormatToSixteenBitStereo) {
    struct Case {
        const char* name;
        platform::AudioFormat format;
        std::vector<uint8_t> frame;
        int16_t left;
        int16_t right;
    };
    // 8-bit samples are unsigned around 128, so 0xC0 gives (192 - 128) * 256 = 16384; 16-bit ones
    // are signed with the low byte first, so 0x34, 0x12 gives 0x1234. Mono goes to both sides.
    const Case cases[] = {
        {"8-bit mono", {1, 44100, 8}, {0xC0}, 64 * 256, 64 * 256},
        {"8-bit stereo", {2, 44100, 8}, {0x00, 0xFF}, -32768, 127 * 256},
        {"16-bit mono", {1, 44100, 16}, {0x34, 0x12}, 0x1234, 0x1234},
        {"16-bit stereo", {2, 44100, 16}, {0x00, 0x80, 0xFF, 0x7F}, -32768, 32767},
    };
    for (const Case& c : cases) {
        platform::AudioMixer mixer(44100);
        auto buffer = mixer.CreateBuffer(c.format, static_cast<uint32_t>(c.frame.size() * 4));
        ASSERT_NE(buffer, nullptr) << c.name;
        for (uint32_t i = 0; i < 4; ++i)
            buffer->Write(i * static_cast<uint32_t>(c.frame.size()), c.frame.data(),
                          static_cast<uint32_t>(c.frame.size()));
        ASSERT_TRUE(buffer->Play(false));
        // Six frames are asked of a four-frame buffer, so out[8], the left sample of frame 4, is
        // the first one past the end.
        const auto out = Mix(mixer, 6);
        EXPECT_EQ(out[0], c.left) << c.name;
        EXPECT_EQ(out[1], c.right) << c.name;
        EXPECT_EQ(out[8], 0) << c.name << ": a buffer played once ends";
        EXPECT_FALSE(buffer->IsPlaying()) << c.name;
    }
}

TEST(AudioMixer, ResamplesToTheOutputRate) {
    platform::AudioMixer mixer(44100);
    auto buffer = mixer.CreateBuffer({1, 22050, 16}, 200);
    std::vector<int16_t> samples(100);
    for (int i = 0; i < 100; ++i)
        samples[i] = static_cast<int16_t>(100 * i);
    buffer->Write(0, samples.data(), 200);
    buffer->Play(false);
    // At half the output rate, output frame n reads source position n / 2: frame 10 gives sample
    // 5, which is 500, and frame 11 lies midway between 500 and 600. The 100 source frames thus
    // last exactly 200 output frames.
    const auto out = Mix(mixer, 300);
    EXPECT_EQ(out[2 * 10], 500);
    EXPECT_EQ(out[2 * 11], 550) << "between two source frames";
    EXPECT_NE(out[2 * 199], 0);
    EXPECT_EQ(out[2 * 200], 0);
    EXPECT_FALSE(buffer->IsPlaying());
}

TEST(AudioMixer, VolumeInHundredthsOfADecibelAndPanAttenuateTheOtherSide) {
    struct Case {
        int volume;
        int pan;
        int left;
        int right;
    };
    // The gain is 10^(value / 2000), so -2000 turns 20000 into 2000. A negative pan lowers the
    // right side and a positive one the left, on top of the volume: -600 with -600 gives about
    // 0.501 on the left and 0.251 on the right. The last two cases lie out of range and must act
    // like the limits.
    const Case cases[] = {{0, 0, 20000, 20000}, {-2000, 0, 2000, 2000},  {-10000, 0, 0, 0},
                          {0, 10000, 0, 20000}, {0, -2000, 20000, 2000}, {-600, -600, 10024, 5024},
                          {-20000, 0, 0, 0},    {0, 99999, 0, 20000}};
    for (const Case& c : cases) {
        platform::AudioMixer mixer(8000);
        auto buffer = mixer.CreateBuffer({1, 8000, 16}, 8);
        const int16_t loud[4] = {20000, 20000, 20000, 20000};
        buffer->Write(0, loud, 8);
        buffer->SetVolume(c.volume);
        buffer->SetPan(c.pan);
        buffer->Play(true);
        const auto out = Mix(mixer, 1);
        EXPECT_NEAR(out[0], c.left, 2) << c.volume << " " << c.pan;
        EXPECT_NEAR(out[1], c.right, 2) << c.volume << " " << c.pan;
    }
}

TEST(AudioMixer, SumsAndClipsAndSignalsMarksAsTheyArePassed) {
    platform::AudioMixer mixer(1000);
    auto a = mixer.CreateBuffer({1, 1000, 16}, 2000);
    auto b = mixer.CreateBuffer({1, 1000, 16}, 2000);
    const std::vector<int16_t> loud(1000, 30000);
    a->Write(0, loud.data(), 2000);
    b->Write(0, loud.data(), 2000);
    auto sink = std::make_shared<RecordingSink>();
    // Marks are byte offsets: at two bytes a frame, 1000 is reached after 500 frames and 1999 lies
    // in the last of the 1000 frames. The mixes of 400, 200 and 400 frames end at bytes 800, 1200
    // and 2000, the last wrapping to 0.
    a->SetMarks({{1000, 7}, {1999, 8}}, sink);
    a->Play(true);
    b->Play(false);
    auto out = Mix(mixer, 400);
    EXPECT_EQ(out[0], 32767);
    EXPECT_TRUE(sink->events.empty());
    EXPECT_EQ(a->Position(), 800u);
    out = Mix(mixer, 200);
    EXPECT_EQ(sink->events, std::vector<int>{7});
    out = Mix(mixer, 400);
    EXPECT_EQ(sink->events, (std::vector<int>{7, 8})) << "the last byte is passed at the end of the lap";
    EXPECT_EQ(a->Position(), 0u);
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_FALSE(b->IsPlaying());
    a->Stop();
    out = Mix(mixer, 10);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(sink->events.size(), 2u);
}

TEST(AudioMixer, RefusesBuffersItCannotPlay) {
    platform::AudioMixer mixer(44100);
    EXPECT_EQ(mixer.CreateBuffer({3, 44100, 16}, 60), nullptr);
    EXPECT_EQ(mixer.CreateBuffer({1, 44100, 24}, 60), nullptr);
    EXPECT_EQ(mixer.CreateBuffer({1, 0, 16}, 60), nullptr);
    EXPECT_EQ(mixer.CreateBuffer({2, 44100, 16}, 3), nullptr);
    auto buffer = mixer.CreateBuffer({1, 44100, 16}, 4);
    ASSERT_NE(buffer, nullptr);
    // A write has to fit whole: 2 + 3 passes the four-byte end, while 1 + 3 just reaches it, and
    // an offset inside a frame is accepted.
    EXPECT_FALSE(buffer->Write(2, "abc", 3));
    EXPECT_TRUE(buffer->Write(1, "abc", 3));
}

// A looping 16-bit mono voice of one constant sample: sums of such voices are exact, so the output tells
// which voices are mixed.
std::unique_ptr<platform::AudioBuffer> ConstantVoice(platform::AudioMixer& mixer, int16_t value) {
    auto buffer = mixer.CreateBuffer({1, 1000, 16}, 8);
    const int16_t samples[4] = {value, value, value, value};
    buffer->Write(0, samples, sizeof samples);
    return buffer;
}

// Three different voices, quiet and panned so that their sums round, started in the given order, with
// idle voices made before, between and after them.
std::vector<std::unique_ptr<platform::AudioBuffer>> StartTones(platform::AudioMixer& mixer, int idleBetween,
                                                               const std::vector<int>& playOrder) {
    const platform::AudioFormat formats[] = {{1, 22050, 16}, {2, 11025, 8}, {2, 44100, 16}};
    std::vector<std::unique_ptr<platform::AudioBuffer>> voices;
    std::vector<platform::AudioBuffer*> tones;
    for (int t = 0; t < 3; ++t) {
        for (int i = 0; i < idleBetween; ++i)
            voices.push_back(mixer.CreateBuffer({1, 8000, 16}, 64));
        auto tone = mixer.CreateBuffer(formats[t], 3000);
        std::vector<uint8_t> bytes(3000);
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<uint8_t>((i * (37 + 20 * t)) ^ (i >> 3));
        tone->Write(0, bytes.data(), 3000);
        tone->SetVolume(-317 * t - 250);
        tone->SetPan(2100 * t - 2000);
        tones.push_back(tone.get());
        voices.push_back(std::move(tone));
    }
    for (int i = 0; i < idleBetween; ++i)
        voices.push_back(mixer.CreateBuffer({2, 44100, 8}, 64));
    // Tone 1 plays once and the other two loop. Its 1500 frames at 11025 Hz last 6000 output
    // frames, so it is still playing after the 3000 that the test mixes.
    for (int t : playOrder)
        tones[static_cast<size_t>(t)]->Play(t != 1);
    return voices;
}

TEST(AudioMixer, IdleVoicesAndTheOrderOfStartingDoNotChangeTheMix) {
    platform::AudioMixer alone(44100);
    // The voices are not read again but have to be kept, as a destroyed voice drops out of the
    // mix.
    const auto reference = StartTones(alone, 0, {0, 1, 2});
    const auto expected = Mix(alone, 3000);

    struct Case {
        int idleBetween;
        std::vector<int> playOrder;
    };
    const Case cases[] = {{0, {2, 1, 0}}, {500, {0, 1, 2}}, {500, {1, 2, 0}}};
    for (const Case& c : cases) {
        platform::AudioMixer mixer(44100);
        const auto voices = StartTones(mixer, c.idleBetween, c.playOrder);
        EXPECT_EQ(Mix(mixer, 3000), expected) << c.idleBetween << " idle voices between";
        EXPECT_TRUE(mixer.AnyPlaying());
    }
}

TEST(AudioMixer, VoicesThatStopEndOrAreStartedTwiceMixOnlyOnceAndOnlyWhilePlaying) {
    platform::AudioMixer mixer(1000);
    auto stopped = ConstantVoice(mixer, 1);
    auto once = mixer.CreateBuffer({1, 1000, 16}, 4);
    const int16_t twoFrames[2] = {2, 2};
    once->Write(0, twoFrames, sizeof twoFrames);
    auto twice = ConstantVoice(mixer, 4);
    stopped->Play(true);
    once->Play(false);
    twice->Play(true);
    twice->Play(true);
    // 1 + 2 + 4: a second Play must not add the voice again, which would give 11. These two frames
    // also use up the voice played once.
    EXPECT_EQ(Mix(mixer, 2)[0], 7);
    stopped->Stop();
    EXPECT_EQ(Mix(mixer, 2)[0], 4) << "the voice played once has ended, the stopped one is silent";
    once->Play(false);
    stopped->Play(true);
    EXPECT_EQ(Mix(mixer, 1)[0], 7) << "both start again";
    twice->Stop();
    stopped->Stop();
    // The mix before took one of the two frames of the voice played once, so this call plays it to
    // its end.
    Mix(mixer, 2);
    EXPECT_FALSE(mixer.AnyPlaying());
    EXPECT_EQ(Mix(mixer, 2), std::vector<int16_t>(4, 0));
}

TEST(AudioMixer, VoicesDestroyedWhilePlayingInAnyOrderLeaveTheRestMixing) {
    const std::vector<std::vector<int>> orders = {{0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}, {2, 0, 4, 1, 3}};
    for (const auto& order : orders) {
        platform::AudioMixer mixer(1000);
        std::vector<std::unique_ptr<platform::AudioBuffer>> voices;
        std::vector<std::unique_ptr<platform::AudioBuffer>> idle;
        int sum = 0;
        for (int i = 0; i < 5; ++i) {
            idle.push_back(ConstantVoice(mixer, 1000));
            voices.push_back(ConstantVoice(mixer, static_cast<int16_t>(1 << i)));
            voices.back()->Play(true);
            sum += 1 << i;
        }
        // Voice i holds 1 << i, so the sum starts at 31 and tells which voices are left: the third
        // order gives 27, 26, 10, 8 and 0. An idle voice mixed by mistake would add 1000.
        for (int victim : order) {
            voices[static_cast<size_t>(victim)].reset();
            idle[static_cast<size_t>(victim)].reset();
            sum -= 1 << victim;
            const auto out = Mix(mixer, 3);
            EXPECT_EQ(out, std::vector<int16_t>(6, static_cast<int16_t>(sum)))
                << "after destroying " << victim;
        }
        EXPECT_FALSE(mixer.AnyPlaying());
    }
}

TEST(AudioMixer, VoicesComeAndGoWhileAnotherThreadMixes) {
    platform::AudioMixer mixer(1000);
    auto steady = ConstantVoice(mixer, 1);
    steady->Play(true);
    std::atomic<bool> done{false};
    std::atomic<int> wrongSamples{0};
    std::thread mixing([&] {
        while (!done) {
            // The steady voice is always in and the other two may or may not be, so a sample is
            // valid from 1 to 7 whatever the timing.
            for (int16_t sample : Mix(mixer, 16))
                if (sample < 1 || sample > 1 + 2 + 4)
                    ++wrongSamples;
        }
    });
    for (int round = 0; round < 300; ++round) {
        auto a = ConstantVoice(mixer, 2);
        auto b = ConstantVoice(mixer, 4);
        a->Play(true);
        b->Play(true);
        // Even rounds destroy a while it plays and odd rounds stop b first; whatever is left is
        // destroyed at the end of the round.
        if (round % 2 == 0)
            a.reset();
        else
            b->Stop();
    }
    done = true;
    mixing.join();
    EXPECT_EQ(wrongSamples, 0);
    EXPECT_EQ(Mix(mixer, 4), std::vector<int16_t>(8, 1)) << "only the steady voice is left";
}

}  // namespace
