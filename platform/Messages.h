#pragma once

#include <cstdint>

// Window message numbers as the window tree and the game controller know them.
namespace msg {
constexpr int kDestroy = 0x0002;
constexpr int kClose = 0x0010;
constexpr int kActivateApp = 0x001C;
constexpr int kKeyDown = 0x0100;
constexpr int kChar = 0x0102;
constexpr int kMouseMove = 0x0200;
constexpr int kLButtonDown = 0x0201;
constexpr int kLButtonUp = 0x0202;
constexpr int kMouseWheel = 0x020A;

// x in the low 16 bits, y in the high 16 bits, each a signed 16-bit value.
inline int32_t PackPoint(int x, int y) {
    return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16) |
                                static_cast<uint16_t>(x));
}
inline int UnpackX(int32_t packed) {
    return static_cast<int16_t>(packed & 0xFFFF);
}
inline int UnpackY(int32_t packed) {
    return static_cast<int16_t>((static_cast<uint32_t>(packed) >> 16) & 0xFFFF);
}
}  // namespace msg
