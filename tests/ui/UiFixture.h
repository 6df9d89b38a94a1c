#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formats/LibArchive.h"
#include "graphics/Display.h"
#include "graphics/Surface.h"
#include "resources/Config.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"
#include "support/TestContext.h"

// The bytes of an 8-bit .bmp file. palette holds 0x00BBGGRR colours; pixel(x, y) counts y from the top.
std::vector<uint8_t> MakeBmp(int width, int height, const std::vector<uint32_t>& palette,
                             const std::function<uint8_t(int x, int y)>& pixel);

// A data folder as the current directory: bmp.lib with the given bitmaps, an scr folder for scripts and XML,
// optionally an scr.lib, the Config and the game's context built over it, and an 800x600 back buffer.
class UiEnvironment {
  public:
    explicit UiEnvironment(const std::vector<LibEntry>& bitmaps, const std::vector<LibEntry>& scrLib = {},
                           bool withScrLib = false);
    ~UiEnvironment();

    void WriteScrFile(const std::string& name, const std::string& bytes) const;
    Surface& BackBuffer() { return *surface; }
    // The 5:6:5 value a palette colour has on the surface.
    static uint16_t Pixel(uint32_t colour);

    TestBackend backend;
    TempDir dir{true};
    std::unique_ptr<TestContext> shared;
    Config* config = nullptr;
    GameContext& Context() { return shared->context; }
    std::unique_ptr<Display> display;
    std::unique_ptr<Surface> surface;
};
