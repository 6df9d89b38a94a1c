#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace platform {

// Game controller buttons and axes, numbered as SDL's game controller numbers them.
enum class PadButton : int {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};
enum class PadAxis : int { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

constexpr int kPadButtons = static_cast<int>(PadButton::Count);
constexpr int kPadAxes = static_cast<int>(PadAxis::Count);

// What the controllers hold at one moment: one bit per button, axes from -32768 to 32767.
struct PadState {
    uint32_t buttons = 0;
    std::array<int, kPadAxes> axes{};

    bool Held(PadButton button) const { return (buttons & Bit(button)) != 0; }
    int Axis(PadAxis axis) const { return axes[static_cast<size_t>(axis)]; }
    static constexpr uint32_t Bit(PadButton button) { return 1u << static_cast<int>(button); }
};

// The names headless scripts use ("a", "dpup", "lefttrigger"...); false for an unknown name.
bool PadButtonByName(std::string_view name, PadButton& button);
bool PadAxisByName(std::string_view name, PadAxis& axis);
const char* PadButtonName(PadButton button);
const char* PadAxisName(PadAxis axis);

}  // namespace platform
