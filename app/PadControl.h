#pragma once

#include <cstdint>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Pad.h"

class DDWindow;

// Turns the game controllers' state into what the game understands: the key bits of play, a pointer
// moved by the left stick, and steps of a focus between the buttons of menus and dialogs.
class PadControl {
  public:
    // A stick or trigger counts as held beyond this deflection.
    static constexpr int kThreshold = 16000;
    // Pointer pixels per tick at full deflection.
    static constexpr int kPointerSpeed = 10;

    enum class Step { None, Up, Down, Left, Right };

    // Called once per tick with the controllers' state.
    void Update(const platform::PadState& state);

    // Play's key bits (platform/KeyMask.h): stick or D-pad move, A jumps, X strikes, B or the right
    // trigger runs, Start and Back pause.
    uint32_t PlayKeys() const;
    bool Pressed(platform::PadButton button) const;
    bool Released(platform::PadButton button) const;
    // The D-pad or the stick pushed towards a side since the last tick.
    Step MenuStep() const;
    // The left stick's pointer movement for this tick.
    Point PointerStep() const;

  private:
    uint32_t Directions(const platform::PadState& state) const;

    platform::PadState now_;
    platform::PadState before_;
};

// The buttons of the screen or dialog in front that the player can press now: shown, enabled and active,
// in the order of the window tree.
std::vector<DDWindow*> UsableButtons(DDWindow* root);
// The button nearest to from in the step's direction; none when there is none that way. With no
// current button, the first one.
DDWindow* NextFocus(const std::vector<DDWindow*>& buttons, DDWindow* from, PadControl::Step step);
