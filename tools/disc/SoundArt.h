#pragma once

#include <string>
#include <vector>

#include "tools/disc/Art.h"

namespace disc {

// The short sounds of WAV/: clicks, the collision and every actor sound named in SoundNames.h.
bool BuildSounds(Art& art);
std::vector<std::string> SoundEffectNames();

// The title, outro and constructor music.
bool BuildMusic(Art& art);

// The looping music of the first scenes by their tune (1, 2, 3, then round again).
struct Score;
Score SceneMusicScore(int tune);

}  // namespace disc
