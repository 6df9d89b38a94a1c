#pragma once

#include <string>

#include "resources/Texts.h"

// The word a name field shows, greyed, while nothing is typed. It is a hint and never a name: a field
// offered it as its starting name starts empty instead, so the hint can be neither typed onto nor saved.
inline std::string NameHint() {
    return Text("name.default");
}

// The name a field starts with when offered `offered`.
inline std::string StartingName(const std::string& offered) {
    return offered == NameHint() ? std::string() : offered;
}
