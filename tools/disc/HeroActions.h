#pragma once

#include <string>
#include <vector>

#include "tools/disc/HeroPose.h"

namespace disc {

// One frame of a character's animation: the pose drawn and what the frame does to the owner.
struct HeroFrame {
    Pose pose;
    int moveX = 0;  // toward the front is negative: the stored pictures look left
    int moveY = 0;  // upward
    bool stop = false;
    bool foot = true;  // the frame has a foot segment (off while in the air)
};

struct HeroAction {
    std::string name;
    int frameRate = 12;
    std::vector<HeroFrame> frames;
};

// Every animation the Hero's rules name, for the given character (proportions decide the poses' heights).
std::vector<HeroAction> HeroActions(const FigureLook& look);
// The rescuer's "walk" and "help".
std::vector<HeroAction> HelperActions(const FigureLook& look);

}  // namespace disc
