#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/LibArchive.h"
#include "graphics/Display.h"
#include "graphics/Surface.h"
#include "graphics/TestPictures.h"
#include "resources/Config.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"
#include "support/TestContext.h"

// A data disc made by the test: bitmaps and movies go into bmp.lib, XML files into the scr folder, and a
// Config and the game's context are made over it. The index '*' is pure blue in every picture (testpic
// palette), and every other index i shows as the 5:6:5 pixel value i.
namespace fixtures {

// A movie whose frames are pictures of the same size, rows top-down (no index may be 1).
std::vector<uint8_t> MovieFile(const std::vector<std::vector<std::string>>& frames);
// width x height filled with one index.
std::vector<std::string> Filled(int width, int height, char index);

class DataDisc {
  public:
    DataDisc();
    ~DataDisc();

    void AddBitmap(const std::string& name, const std::vector<std::string>& rows);
    void AddMovie(const std::string& name, const std::vector<std::vector<std::string>>& frames);
    void AddXml(const std::string& name, const std::string& text);
    // Writes bmp.lib and makes the Config; false when it did not come up.
    bool Open();

    // Both exist once Open succeeded.
    Config& GetConfig() { return Opened().config; }
    GameContext& Context() { return Opened().context; }
    const TempDir& Dir() const { return dir_; }

    TestBackend backend;

  private:
    TestContext& Opened();

    TempDir dir_{true};
    std::vector<LibEntry> entries_;
    std::unique_ptr<TestContext> shared_;
};

// A display and an 800x600 back buffer cleared to pixel value 0.
struct Screen {
    Screen();
    uint16_t At(int x, int y) const { return surface.PixelAt(x, y); }

    TestBackend backend;
    Display display;
    Surface surface;
};

}  // namespace fixtures
