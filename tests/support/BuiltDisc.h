#pragma once

#include <filesystem>
#include <memory>

#include "resources/Config.h"
#include "support/TempDir.h"

// Points a test's current folder at the data disc the build made and opens it. None when the disc was not
// built; the test then skips.
inline std::unique_ptr<Config> OpenBuiltDisc(const TempDir& dir, const std::filesystem::path& disc) {
    if (!std::filesystem::exists(disc / "bmp.lib"))
        return nullptr;
    dir.Write("cci.ini", "[Param]\nMoot=" + disc.string() + "/\n");
    return std::make_unique<Config>();
}
