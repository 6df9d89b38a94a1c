#pragma once

#include <cstdint>

// Bits of the polled key state the game looks at.
namespace keymask {
constexpr uint32_t kDown = 0x02;
constexpr uint32_t kLeft = 0x04;
constexpr uint32_t kRight = 0x08;
constexpr uint32_t kUp = 0x10;
constexpr uint32_t kSpace = 0x20;
constexpr uint32_t kShift = 0x80;
constexpr uint32_t kEscape = 0x100;
// Not a key of play: F1, the help key. The game takes it out before the World sees the mask.
constexpr uint32_t kHelp = 0x1000;
}  // namespace keymask
