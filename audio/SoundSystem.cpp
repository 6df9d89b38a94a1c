#include "audio/SoundSystem.h"

SoundSystem::SoundSystem() = default;
SoundSystem::~SoundSystem() = default;

std::unique_ptr<Sound> SoundSystem::CreateSound(const std::string& path) {
    if (!ok_ || path.empty())
        return nullptr;
    return nullptr;
}
