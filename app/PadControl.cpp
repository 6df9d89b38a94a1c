/*
 * Holds two controller snapshots, this tick's and the previous one, and derives play keys, button
 * edges, focus steps and pointer movement from them. Update shifts the snapshots, so it has to run
 * before the queries of a tick. The free functions work on the window tree instead: UsableButtons
 * finds the window in front and gathers the buttons under it, and NextFocus chooses among them for
 * a Step such as MenuStep returns.
 */
#include "app/PadControl.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "platform/KeyMask.h"
#include "ui/Button.h"

using platform::PadAxis;
using platform::PadButton;
using platform::PadState;

namespace {

constexpr uint32_t kUpBit = 1;
constexpr uint32_t kDownBit = 2;
constexpr uint32_t kLeftBit = 4;
constexpr uint32_t kRightBit = 8;

Point Centre(const DDWindow* window) {
    const Rect r = window->GetScreenRect();
    return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Visibility is tested on the window and all its ancestors, because a button can be marked visible
// inside a hidden parent; the enabled flag is read from the window alone.
bool ShownAndEnabled(const DDWindow* window) {
    for (const DDWindow* w = window; w != nullptr; w = w->Parent()) {
        if (!w->IsVisible())
            return false;
    }
    return window->IsEnabled();
}

void Collect(DDWindow* window, std::vector<DDWindow*>& found) {
    for (DDWindow* child = window->FirstChild(); child != nullptr; child = child->NextSibling()) {
        auto* button = dynamic_cast<Button*>(child);
        if (button != nullptr && button->IsActive() && ShownAndEnabled(button))
            found.push_back(button);
        Collect(child, found);
        // Ends the walk at the last child, whatever its NextSibling returns.
        if (child == window->LastChild())
            break;
    }
}

}  // namespace

// A second call with the same state in one tick would make both snapshots equal and lose that
// tick's presses and releases.
void PadControl::Update(const PadState& state) {
    before_ = now_;
    now_ = state;
}

uint32_t PadControl::Directions(const PadState& state) const {
    uint32_t bits = 0;
    // Negative LeftY is up. The comparisons are strict, so a deflection of exactly 16000 does not
    // count yet.
    if (state.Held(PadButton::DpadUp) || state.Axis(PadAxis::LeftY) < -kThreshold)
        bits |= kUpBit;
    if (state.Held(PadButton::DpadDown) || state.Axis(PadAxis::LeftY) > kThreshold)
        bits |= kDownBit;
    if (state.Held(PadButton::DpadLeft) || state.Axis(PadAxis::LeftX) < -kThreshold)
        bits |= kLeftBit;
    if (state.Held(PadButton::DpadRight) || state.Axis(PadAxis::LeftX) > kThreshold)
        bits |= kRightBit;
    return bits;
}

uint32_t PadControl::PlayKeys() const {
    const uint32_t directions = Directions(now_);
    uint32_t keys = 0;
    if ((directions & kLeftBit) != 0)
        keys |= keymask::kLeft;
    if ((directions & kRightBit) != 0)
        keys |= keymask::kRight;
    if ((directions & kDownBit) != 0)
        keys |= keymask::kDown;
    if ((directions & kUpBit) != 0 || now_.Held(PadButton::A))
        keys |= keymask::kUp;
    if (now_.Held(PadButton::X))
        keys |= keymask::kSpace;
    if (now_.Held(PadButton::B) || now_.Axis(PadAxis::RightTrigger) > kThreshold)
        keys |= keymask::kShift;
    if (now_.Held(PadButton::Start) || now_.Held(PadButton::Back))
        keys |= keymask::kEscape;
    return keys;
}

bool PadControl::Pressed(PadButton button) const {
    return now_.Held(button) && !before_.Held(button);
}

bool PadControl::Released(PadButton button) const {
    return !now_.Held(button) && before_.Held(button);
}

// Only directions missing from the previous snapshot count, so holding one steps once. If several
// start in the same tick, the first test wins: up and left together give Up, and left is no longer
// fresh on the next tick.
PadControl::Step PadControl::MenuStep() const {
    const uint32_t fresh = Directions(now_) & ~Directions(before_);
    if ((fresh & kUpBit) != 0)
        return Step::Up;
    if ((fresh & kDownBit) != 0)
        return Step::Down;
    if ((fresh & kLeftBit) != 0)
        return Step::Left;
    if ((fresh & kRightBit) != 0)
        return Step::Right;
    return Step::None;
}

Point PadControl::PointerStep() const {
    // A small dead zone keeps a resting stick from creeping.
    auto step = [](int value) {
        // The dead zone ends at 16000 / 4 = 4000: a value of 3999 gives 0, while 4000 gives 4000 *
        // 10 / 32768 = 1 pixel.
        if (std::abs(value) < kThreshold / 4)
            return 0;
        return value * kPointerSpeed / 32768;
    };
    return Point{step(now_.Axis(PadAxis::LeftX)), step(now_.Axis(PadAxis::LeftY))};
}

// The newest shown window that is not a button, followed down to the newest of its own: the screen or
// dialog in front, whose buttons are the ones to move between.
DDWindow* FrontWindow(DDWindow* root) {
    DDWindow* front = root;
    for (;;) {
        DDWindow* next = nullptr;
        for (DDWindow* child = front->LastChild(); child != nullptr; child = child->PrevSibling()) {
            if (child->IsVisible() && dynamic_cast<Button*>(child) == nullptr) {
                next = child;
                break;
            }
            if (child == front->FirstChild())
                break;
        }
        if (next == nullptr)
            return front;
        front = next;
    }
}

std::vector<DDWindow*> UsableButtons(DDWindow* root) {
    std::vector<DDWindow*> found;
    if (root != nullptr)
        Collect(FrontWindow(root), found);
    return found;
}

DDWindow* NextFocus(const std::vector<DDWindow*>& buttons, DDWindow* from, PadControl::Step step) {
    if (buttons.empty() || step == PadControl::Step::None)
        return nullptr;
    // The pointer is looked up by address before Centre follows it, so a button that has left the
    // list leads to the first one instead of being dereferenced.
    if (from == nullptr || std::find(buttons.begin(), buttons.end(), from) == buttons.end())
        return buttons.front();
    const Point origin = Centre(from);
    DDWindow* best = nullptr;
    long bestScore = std::numeric_limits<long>::max();
    for (DDWindow* candidate : buttons) {
        if (candidate == from)
            continue;
        const Point p = Centre(candidate);
        const long dx = p.x - origin.x;
        const long dy = p.y - origin.y;
        // Along: how far it lies the chosen way; across: how far off that line. Buttons off to the side
        // count double, so a straight neighbour wins over a nearer diagonal one.
        long along = 0;
        long across = 0;
        switch (step) {
            case PadControl::Step::Up:
                along = -dy, across = dx;
                break;
            case PadControl::Step::Down:
                along = dy, across = dx;
                break;
            case PadControl::Step::Left:
                along = -dx, across = dy;
                break;
            case PadControl::Step::Right:
                along = dx, across = dy;
                break;
            case PadControl::Step::None:
                break;
        }
        // Drops buttons level with the origin or behind it; if that drops them all, best stays
        // null.
        if (along <= 0)
            continue;
        // Going Right from (100,100), a button at (200,100) scores 100 + 0 = 100 and one at
        // (140,140) scores 40 + 2 * 40 = 120, so the straight one wins.
        const long score = along + 2 * std::labs(across);
        // Strictly less, so of two equal scores the button earlier in the list is kept.
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}
