#include "ui/GameContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "audio/SoundSystem.h"
#include "audio/WavFixture.h"
#include "platform/HeadlessAudioDevice.h"
#include "ui/UiFixture.h"

namespace {

bool Silent(const std::vector<int16_t>& samples) {
    return std::all_of(samples.begin(), samples.end(), [](int16_t s) { return s == 0; });
}

// The click sounds belong to the sound system they were made on: changing or clearing it drops them, so no
// click outlives its device, and a click made without one stays silent.
TEST(GameContext, ClickSoundsLiveWithTheirSoundSystem) {
    UiEnvironment env({});
    env.dir.Write("WAV/click.wav", SimpleWav(PcmLayout{}, Ramp16(4410)));
    GameContext& context = env.Context();
    platform::HeadlessAudioDevice device;
    std::vector<int16_t> mixed;
    device.CaptureInto(&mixed);
    uint64_t ms = 0;
    const auto listen = [&] {
        mixed.clear();
        ms += 50;
        device.AdvanceTo(ms);
        return mixed;
    };

    context.SetClickSound1("click.wav");
    context.PlayClick1();
    EXPECT_TRUE(Silent(listen())) << "a click made before any sound system";

    SoundSystem sounds(&device);
    context.SetSoundSystem(&sounds);
    context.SetClickSound1("click.wav");
    context.PlayClick1();
    context.PlayClick2();  // never made: nothing
    const std::vector<int16_t> heard = listen();
    ASSERT_FALSE(heard.empty());
    EXPECT_FALSE(Silent(heard));

    listen();  // the 100 ms click is over
    context.SetSoundSystem(nullptr);
    context.PlayClick1();
    EXPECT_TRUE(Silent(listen())) << "the click outlived its sound system";
}

}  // namespace
