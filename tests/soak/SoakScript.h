#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Geometry.h"

// A headless script of seeded random play across every screen: clicks on the buttons the screen scripts
// declare and anywhere else, drags, held keys, typing in Latin and Cyrillic, with a fixed opening that goes
// through a new game, a placement, a save, a load and a run. Nothing in it ends the program before its
// last line: the exit button of the title and the Escape character are left out.
namespace soak {

struct Button {
    std::string screen;  // the script's file name
    int id = 0;
    Rect area;
};

// The buttons of every screen script in folder (INIT position plus each BUTTONBMP rectangle).
std::vector<Button> ReadButtons(const std::string& folder);

// Lines "at T ..." up to virtualMs, then quit.
std::string MakeScript(uint32_t seed, uint32_t virtualMs, const std::vector<Button>& buttons);

}  // namespace soak
