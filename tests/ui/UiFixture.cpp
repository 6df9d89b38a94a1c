#include "UiFixture.h"

#include "graphics/Colour.h"
#include "ui/DDWindow.h"

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

}  // namespace

std::vector<uint8_t> MakeBmp(int width, int height, const std::vector<uint32_t>& palette,
                             const std::function<uint8_t(int x, int y)>& pixel) {
    const int stride = (width + 3) & ~3;
    const uint32_t paletteBytes = static_cast<uint32_t>(palette.size()) * 4;
    const uint32_t imageBytes = static_cast<uint32_t>(stride * height);
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, 14 + 40 + paletteBytes + imageBytes);
    Put32(out, 0);
    Put32(out, 14 + 40 + paletteBytes);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height));
    Put16(out, 1);
    Put16(out, 8);
    Put32(out, 0);  // uncompressed
    Put32(out, imageBytes);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, static_cast<uint32_t>(palette.size()));
    Put32(out, 0);
    for (uint32_t colour : palette) {
        out.push_back(static_cast<uint8_t>(colour >> 16));  // blue
        out.push_back(static_cast<uint8_t>(colour >> 8));   // green
        out.push_back(static_cast<uint8_t>(colour));        // red
        out.push_back(0);
    }
    for (int row = height - 1; row >= 0; --row) {
        for (int x = 0; x < stride; ++x)
            out.push_back(x < width ? pixel(x, row) : 0);
    }
    return out;
}

UiEnvironment::UiEnvironment(const std::vector<LibEntry>& bitmaps, const std::vector<LibEntry>& scrLib,
                             bool withScrLib) {
    WriteLibArchive(dir.File("bmp.lib"), bitmaps);
    if (withScrLib)
        WriteLibArchive(dir.File("scr.lib"), scrLib);
    std::filesystem::create_directories(dir.Path() / "scr");
    shared = std::make_unique<TestContext>(backend);
    config = &shared->config;
    display = std::make_unique<Display>(backend);
    surface = std::make_unique<Surface>(*display, 800, 600);
}

UiEnvironment::~UiEnvironment() = default;

void UiEnvironment::WriteScrFile(const std::string& name, const std::string& bytes) const {
    dir.Write("scr/" + name, bytes);
}

uint16_t UiEnvironment::Pixel(uint32_t colour) {
    return PackColour(colour);
}
