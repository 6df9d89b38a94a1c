/*
 * Runs the sound system on the real SDL device class, choosing SDL's driver through an environment
 * variable. One test forces the device to fail and expects silence instead of an error; the other
 * lets SDL's own thread pull a short sound to its end while the test polls.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "WavFixture.h"
#include "audio/SoundSystem.h"
#include "platform/SdlAudioDevice.h"
#include "support/TempDir.h"

namespace {

class SdlAudioDeviceTest : public ::testing::Test {
  protected:
    // SDL picks its driver when audio is initialised, so call this before constructing the device.
    void UseDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    // Clears the choice so that it does not leak into later tests of the same process.
    ~SdlAudioDeviceTest() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(SdlAudioDeviceTest, WithoutASoundOutputTheGameIsSilent) {
    UseDriver("no-such-driver");
    platform::SdlAudioDevice device;
    EXPECT_FALSE(device.IsOk());
    EXPECT_EQ(device.CreateBuffer({1, 22050, 16}, 100), nullptr);
    // A failed device is passed on as null, which the system takes as having no output.
    SoundSystem system(device.IsOk() ? &device : nullptr);
    EXPECT_FALSE(system.IsOk());
}

// SDL's dummy output consumes the mix in real time on its own thread, as a sound card would.
TEST_F(SdlAudioDeviceTest, ASoundPlaysThroughTheCallbackAndEndsByItself) {
    UseDriver("dummy");
    platform::SdlAudioDevice device;
    if (!device.IsOk())
        GTEST_SKIP() << "SDL has no dummy audio driver here";
    TempDir dir;
    dir.Write("s.wav", SimpleWav({1, 22050, 16, std::nullopt, 1}, Ramp16(2205)));
    SoundSystem system(&device);
    auto sound = system.CreateSound(dir.File("s.wav"));
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(sound->Play(false));
    // Generous: the sound lasts 0.1 s; this only guards against a hang.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (sound->IsPlaying() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(sound->IsPlaying());
    // A sound that ended by itself can be started again.
    EXPECT_TRUE(sound->Play(false));
}

}  // namespace
