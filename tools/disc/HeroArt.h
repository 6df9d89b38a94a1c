#pragma once

#include <string>
#include <vector>

#include "tools/disc/Art.h"
#include "tools/disc/HeroActions.h"
#include "tools/disc/Image.h"

namespace disc {

// The two heroes and the rescuer: their animations as see-through movies and their description files
// ("hero.xml", "hero_alt.xml", "helper1.xml"), with the portraits of the hero selection.
bool BuildHeroes(Art& art);
// "quest_hero.SCR"'s panel and portraits ("int/hero1.bmp", "int/hero2.bmp") and the name dialog's panel.
bool BuildHeroDialogs(Art& art);

// The picture every frame of a character is drawn into, and the anchor inside it.
constexpr int kHeroPictureWidth = 160;
constexpr int kHeroPictureHeight = 176;
constexpr int kHeroKeyX = 80;
constexpr int kHeroKeyY = 168;

// One frame drawn: stored looking left when mirrored is set (the heroes), else right (the rescuer).
RgbaImage PaintHeroFrame(const FigureLook& look, const Pose& pose, bool mirrored);

FigureLook BoyLook();
FigureLook GirlLook();
FigureLook HelperLook();

}  // namespace disc
