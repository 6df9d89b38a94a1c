#pragma once

#include <string>

// File names read from scene, catalogue and description files are outside input: they may only name a file
// inside the data disc.
namespace anim {

// True for a relative name without a drive letter and without any ".." component. Both separators count.
bool IsSafeDataName(const std::string& name);

// IsSafeDataName, and a line on standard error naming what was refused (what: "bitmap", "movie", ...).
// An empty name means "none" and is refused without a line.
bool AcceptDataName(const std::string& name, const char* what);

}  // namespace anim
