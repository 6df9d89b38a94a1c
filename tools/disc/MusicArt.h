#pragma once

#include <string>
#include <vector>

#include "tools/disc/Art.h"
#include "tools/disc/MusicScore.h"

namespace disc {

// Renders the score and writes it as WAV/<name>, normalised with headroom.
bool WriteMusic(Art& art, const std::string& name, const Score& score, bool loop);

struct MusicPiece {
    std::string name;
    Score score;
    bool loop;
};
// Renders the pieces side by side, then writes them in order.
bool WriteMusicPieces(Art& art, const std::vector<MusicPiece>& pieces);

}  // namespace disc
