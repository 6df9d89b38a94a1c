/*
 * Maps controller buttons and axes to the names used in scripts and back. Both name tables are
 * indexed by the enumeration's value, so one array serves both directions: a search by name yields
 * the index as the enumerator, and an enumerator picks its name directly.
 */
#include "platform/Pad.h"

namespace platform {
namespace {

// In the order of the enumerations.
constexpr std::string_view kButtonNames[kPadButtons] = {"a",
                                                        "b",
                                                        "x",
                                                        "y",
                                                        "back",
                                                        "guide",
                                                        "start",
                                                        "leftstick",
                                                        "rightstick",
                                                        "leftshoulder",
                                                        "rightshoulder",
                                                        "dpup",
                                                        "dpdown",
                                                        "dpleft",
                                                        "dpright"};
constexpr std::string_view kAxisNames[kPadAxes] = {"leftx",  "lefty",       "rightx",
                                                   "righty", "lefttrigger", "righttrigger"};

// The array's size is deduced from the table passed in, and the found index is cast to the
// enumeration, so "back" at index 4 becomes PadButton::Back. On an unknown name the output
// argument keeps its old value.
template <typename Enum, size_t N>
bool FindByName(const std::string_view (&names)[N], std::string_view name, Enum& found) {
    for (size_t i = 0; i < N; ++i) {
        if (names[i] == name) {
            found = static_cast<Enum>(i);
            return true;
        }
    }
    return false;
}

}  // namespace

bool PadButtonByName(std::string_view name, PadButton& button) {
    return FindByName(kButtonNames, name, button);
}

bool PadAxisByName(std::string_view name, PadAxis& axis) {
    return FindByName(kAxisNames, name, axis);
}

// The views cover whole string literals, so data() ends in a zero and can be used as a C string.
// Count and values out of range give an empty string.
const char* PadButtonName(PadButton button) {
    const int i = static_cast<int>(button);
    return i >= 0 && i < kPadButtons ? kButtonNames[i].data() : "";
}

const char* PadAxisName(PadAxis axis) {
    const int i = static_cast<int>(axis);
    return i >= 0 && i < kPadAxes ? kAxisNames[i].data() : "";
}

}  // namespace platform
