#pragma once

#include "tools/disc/MusicScore.h"

namespace disc {

// The disc's pieces as scores. The title and outro end; the constructor and scene pieces loop.
Score TitleScore();
Score OutroScore();
Score ConstructorScore();
// 0 meadow, 1 town, 2 winter.
Score SceneScore(int index);

}  // namespace disc
