// Each scene's looping music, rendered from its score.
#include "tools/disc/MusicArt.h"
#include "tools/disc/MusicPieces.h"
#include "tools/disc/SoundArt.h"

namespace disc {

Score SceneMusicScore(int tune) {
    const int index = ((tune - 1) % 3 + 3) % 3;
    return SceneScore(index);
}

}  // namespace disc
