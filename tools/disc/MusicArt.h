#pragma once

#include <string>

#include "tools/disc/Art.h"
#include "tools/disc/MusicScore.h"

namespace disc {

// Renders the score and writes it as WAV/<name>, normalised with headroom.
bool WriteMusic(Art& art, const std::string& name, const Score& score, bool loop);

}  // namespace disc
