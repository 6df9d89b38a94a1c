/*
 * Makes each Sound as a BufferedSound and hands it out only if it loaded, so callers test for
 * null.
 */
#include "audio/SoundSystem.h"

#include "audio/BufferedSound.h"

SoundSystem::SoundSystem(platform::AudioDevice* device) : device_(device) {}

SoundSystem::~SoundSystem() = default;

std::unique_ptr<Sound> SoundSystem::CreateSound(const std::string& path) {
    if (device_ == nullptr || path.empty())
        return nullptr;
    auto sound = std::make_unique<BufferedSound>(*device_, path);
    if (!sound->IsOk())
        return nullptr;
    return sound;
}
