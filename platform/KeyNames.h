#pragma once

#include <string>
#include <string_view>

// Keys the screens see as key presses (apart from the polled key mask and the typed characters): a key
// code in the low bits and the held modifiers above it, so that one int names a chord such as Ctrl+Shift+Z.
namespace keys {
constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kUp = 3;
constexpr int kDown = 4;
constexpr int kHome = 5;
constexpr int kEnd = 6;
constexpr int kPageUp = 7;
constexpr int kPageDown = 8;
constexpr int kDelete = 9;
constexpr int kTab = 10;
constexpr int kReturn = 11;
constexpr int kEscape = 12;
constexpr int kBackspace = 13;
constexpr int kSpace = 14;
// F1 to F12 are kF1 + 0 to kF1 + 11.
constexpr int kF1 = 0x20;
constexpr int kF5 = kF1 + 4;
constexpr int kF6 = kF1 + 5;
// Digits and letters are their capital ASCII codes: '0'..'9', 'A'..'Z'.

constexpr int kCodeMask = 0x0FFF;
constexpr int kCtrl = 0x1000;
constexpr int kShift = 0x2000;
constexpr int kAlt = 0x4000;

inline int Code(int chord) {
    return chord & kCodeMask;
}
inline int Modifiers(int chord) {
    return chord & ~kCodeMask;
}

// "ctrl+shift+z", "pagedown", "f5", "a", "7" (lower case, modifiers first); -1 for anything else.
int ParseChord(std::string_view name);
// The name ParseChord reads back; empty for a code without a name.
std::string ChordName(int chord);
// The code page 1251 character the chord types on its own (Enter 13, letters, digits), or 0.
int TypedCharacter(int chord);
}  // namespace keys
