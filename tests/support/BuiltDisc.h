#pragma once

#include <filesystem>
#include <memory>

#include "resources/Config.h"
#include "support/TempDir.h"
#include "support/TestContext.h"

// Points a test's current folder at the data disc the build made and opens it, with the game's context over
// it. None when the disc was not built; the test then skips.
inline std::unique_ptr<TestContext> OpenBuiltDisc(TestBackend& backend, const TempDir& dir,
                                                  const std::filesystem::path& disc) {
    if (!std::filesystem::exists(disc / "bmp.lib"))
        return nullptr;
    dir.Write("cci.ini", "[Param]\nMoot=" + disc.string() + "/\n");
    return std::make_unique<TestContext>(backend);
}
