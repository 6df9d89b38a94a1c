#pragma once

#include <functional>
#include <vector>

#include "tools/disc/SoundClip.h"

namespace disc {

// One short sound of WAV/: its maker and how loud it is written.
struct SoundEffect {
    const char* name;
    std::function<SoundClip()> make;
    float peak;  // quieter for the small everyday sounds
};

// The sounds of the later scenes' creatures.
std::vector<SoundEffect> KitSoundEffects();

}  // namespace disc
