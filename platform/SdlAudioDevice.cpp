/*
 * Plays the mixer's output through an SDL audio device. The constructor starts the audio
 * subsystem, opens the device and unpauses it, after which SDL calls Callback whenever it needs
 * samples. If either start-up step fails, device_ stays 0 and both buffer functions return null.
 */
#include "platform/SdlAudioDevice.h"

#include <string>

#include "platform/Files.h"

namespace platform {

namespace {

constexpr Uint16 kCallbackFrames = 1024;
// Two channels of 16 bits each.
constexpr int kBytesPerFrame = 4;

}  // namespace

SdlAudioDevice::SdlAudioDevice() : mixer_(kRate) {
    subsystemStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!subsystemStarted_) {
        DebugOutput(std::string("brindlewick: no sound device, playing silently (") + SDL_GetError() + ")\n");
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kCallbackFrames;
    wanted.callback = &SdlAudioDevice::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware wants, so the mixer's output stays fixed.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        DebugOutput(std::string("brindlewick: no sound device, playing silently (") + SDL_GetError() + ")\n");
        return;
    }
    // SDL opens a device paused; the callback starts running, on SDL's own thread, only after this
    // call.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing the device ends the callbacks, so it must happen while mixer_ still exists; members
    // are destroyed after this body.
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);
    if (subsystemStarted_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<AudioBuffer> SdlAudioDevice::CreateBuffer(const AudioFormat& format, uint32_t bytes) {
    return IsOk() ? mixer_.CreateBuffer(format, bytes) : nullptr;
}

std::unique_ptr<AudioBuffer> SdlAudioDevice::CreateSharedBuffer(
    const AudioFormat& format, std::shared_ptr<const std::vector<uint8_t>> bytes) {
    return IsOk() ? mixer_.CreateSharedBuffer(format, std::move(bytes)) : nullptr;
}

void SdlAudioDevice::Callback(void* self, Uint8* stream, int length) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // SDL gives the length in bytes and the mixer counts frames: 4096 bytes are 1024 frames.
    device->mixer_.Mix(reinterpret_cast<int16_t*>(stream), static_cast<uint32_t>(length / kBytesPerFrame));
}

}  // namespace platform
