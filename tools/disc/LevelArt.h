#pragma once

#include "tools/disc/Art.h"

namespace disc {

// The level constructor's content: scenes with their catalogues and barriers, the placeable objects with
// their description files, the constructor screens and the HUD.
bool BuildScenes(Art& art);
bool BuildLevelObjects(Art& art);
// Only the bonuses (with the start and finish flags), as BuildLevelObjects draws them.
bool BuildBonusObjects(Art& art);
bool BuildConstructorScreens(Art& art);
bool BuildHud(Art& art);
// Finished levels, two per scene, written from the scenes already on the disc.
bool BuildExamples(Art& art);

}  // namespace disc
