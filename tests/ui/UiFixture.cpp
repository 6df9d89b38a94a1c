/*
 * Builds what UI tests run against: small bitmaps made in memory, and a temporary data folder with
 * a context, display and surface over one shared backend. The constructor fills the folder first,
 * because the context is built over it.
 */
#include "UiFixture.h"

#include "formats/Bmp.h"
#include "graphics/Colour.h"
#include "ui/DDWindow.h"

std::vector<uint8_t> MakeBmp(int width, int height, const std::vector<uint32_t>& palette,
                             const std::function<uint8_t(int x, int y)>& pixel) {
    bmp::Picture picture{width, height, {}, palette};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.pixels.push_back(pixel(x, y));
    }
    return bmp::Write(picture);
}

UiEnvironment::UiEnvironment(const std::vector<LibEntry>& bitmaps, const std::vector<LibEntry>& scrLib,
                             bool withScrLib) {
    WriteLibArchive(dir.File("bmp.lib"), bitmaps);
    if (withScrLib)
        WriteLibArchive(dir.File("scr.lib"), scrLib);
    std::filesystem::create_directories(dir.Path() / "scr");
    shared = std::make_unique<TestContext>(backend);
    // Borrowed from the context, so it is valid only as long as shared is.
    config = &shared->config;
    display = std::make_unique<Display>(backend);
    // The surface is made from the display, which therefore has to exist first.
    surface = std::make_unique<Surface>(*display, 800, 600);
}

UiEnvironment::~UiEnvironment() = default;

void UiEnvironment::WriteScrFile(const std::string& name, const std::string& bytes) const {
    dir.Write("scr/" + name, bytes);
}

uint16_t UiEnvironment::Pixel(uint32_t colour) {
    return PackColour(colour);
}
