/*
 * Checks how hand-made pictures replace drawn ones, first through ArtFolder alone and then through
 * DiscWriter, which puts the result on the disc. Each test fills a temporary folder with PNG or
 * SVG files, asks for a picture or an animation by its disc name and compares pixels. The drawn
 * image sets the size a replacement must have, and when none is usable the caller's images must
 * stay as they were.
 */
#include "tools/disc/ArtFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "formats/Bmp.h"
#include "formats/LittleEndian.h"
#include "platform/Files.h"
#include "platform/PngWriter.h"
#include "support/TempDir.h"
#include "tools/disc/DiscWriter.h"

namespace disc {
namespace {

// Pixels in 5-6-5 bits, the format WritePng565 takes: red in the top five, green in the middle
// six, blue in the lowest five.
constexpr uint16_t kRed = 0xF800;
constexpr uint16_t kGreen = 0x07E0;
constexpr uint16_t kKeyBlue = 0x001F;  // written as (0, 0, 255)
constexpr uint16_t kWhite = 0xFFFF;

// Names carry a subfolder such as int, so it is made first. The assertion only leaves this helper:
// the failure is recorded, but the calling test runs on.
void WritePng(const TempDir& dir, const std::string& name, int width, int height,
              const std::vector<uint16_t>& pixels) {
    std::filesystem::create_directories((dir.Path() / name).parent_path());
    ASSERT_TRUE(platform::WritePng565(dir.File(name), pixels.data(), width, height));
}

// Every byte is 7, alpha included, a value none of the test colours has. An image that still
// equals Blank was therefore not touched.
RgbaImage Blank(int width, int height) {
    return RgbaImage{width, height, std::vector<uint8_t>(4 * static_cast<size_t>(width) * height, 7)};
}

std::vector<uint8_t> PixelAt(const RgbaImage& image, int x, int y) {
    // Four bytes a pixel, rows from the top: pixel (2, 1) of an image 3 wide starts at byte 4 * (1
    // * 3 + 2) = 20.
    const uint8_t* p = image.rgba.data() + 4 * (static_cast<size_t>(y) * image.width + x);
    return {p[0], p[1], p[2], p[3]};
}

const std::vector<uint8_t> kOpaqueRed{255, 0, 0, 255};

TEST(ArtFolder, PngOfTheDrawnSizeReplacesThePictureAndKeyBlueIsSeeThrough) {
    TempDir dir;
    WritePng(dir, "int/sign.png", 3, 2, {kRed, kGreen, kKeyBlue, kWhite, kWhite, kRed});
    RgbaImage image = Blank(3, 2);
    // The picture is asked for by its .bmp name and found as the .png of the same path.
    const ArtFolder::Found found = ArtFolder(dir.Path().string()).Picture("int/sign.bmp", image);
    EXPECT_TRUE(found.replaced);
    EXPECT_EQ(found.error, "");
    EXPECT_EQ(PixelAt(image, 0, 0), kOpaqueRed);
    EXPECT_EQ(PixelAt(image, 1, 0), (std::vector<uint8_t>{0, 255, 0, 255}));
    // Only alpha is checked, since the colour beneath a fully transparent pixel is not seen.
    EXPECT_EQ(PixelAt(image, 2, 0)[3], 0);
    EXPECT_EQ(PixelAt(image, 2, 1), kOpaqueRed);
}

TEST(ArtFolder, SvgIsDrawnAtThePicturesSize) {
    TempDir dir;
    // Intrinsically 10 by 10, the left half red: drawn at 8 by 8 the edge falls at column 4.
    dir.Write(
        "objects/flag.svg",
        std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" viewBox=\"0 0 10 "
                    "10\"><rect x=\"0\" y=\"0\" width=\"5\" height=\"10\" fill=\"#ff0000\"/></svg>"));
    RgbaImage image = Blank(8, 8);
    const ArtFolder::Found found = ArtFolder(dir.Path().string()).Picture("objects/flag.bmp", image);
    ASSERT_TRUE(found.replaced) << found.error;
    ASSERT_EQ(image.rgba.size(), 8u * 8 * 4);
    // The edge lies at 5 * 8 / 10 = 4, exactly between two pixels, so columns 3 and 4 are wholly
    // red and wholly clear with no blended one. The top and bottom rows show that the height was
    // scaled as well.
    for (int y : {0, 7}) {
        EXPECT_EQ(PixelAt(image, 3, y), kOpaqueRed);
        EXPECT_EQ(PixelAt(image, 4, y)[3], 0);
    }
}

TEST(ArtFolder, StripIsCutIntoFramesLeftToRight) {
    TempDir dir;
    // Each row of the strip holds three frames of two pixels: red red, green green, white blue.
    // The second row ends in white, so the key blue is only at (1, 0) of the last frame.
    WritePng(dir, "hero/walk.png", 6, 2,
             {kRed, kRed, kGreen, kGreen, kWhite, kKeyBlue, kRed, kRed, kGreen, kGreen, kWhite, kWhite});
    // The drawn frames tell how many frames to cut and how large each is.
    const std::vector<RgbaImage> drawn(3, Blank(2, 2));
    std::vector<RgbaImage> frames;
    const ArtFolder::Found found = ArtFolder(dir.Path().string()).Frames("hero/walk.anm", drawn, frames);
    ASSERT_TRUE(found.replaced) << found.error;
    ASSERT_EQ(frames.size(), 3u);
    for (int y : {0, 1}) {
        EXPECT_EQ(PixelAt(frames[0], 1, y), kOpaqueRed);
        EXPECT_EQ(PixelAt(frames[1], 0, y), (std::vector<uint8_t>{0, 255, 0, 255}));
    }
    EXPECT_EQ(PixelAt(frames[2], 0, 0), (std::vector<uint8_t>{255, 255, 255, 255}));
    EXPECT_EQ(PixelAt(frames[2], 1, 0)[3], 0);
    EXPECT_EQ(frames[2].width, 2);
    EXPECT_EQ(frames[2].height, 2);
}

TEST(ArtFolder, SavedStripReadsBackAsTheSameFrames) {
    TempDir dir;
    std::vector<RgbaImage> drawn;
    for (uint8_t f = 0; f < 3; ++f) {
        RgbaImage frame{3, 2, {}};
        for (uint8_t i = 0; i < 6; ++i)
            frame.rgba.insert(frame.rgba.end(),
                              {static_cast<uint8_t>(40 * f + i), static_cast<uint8_t>(i), 9, 255});
        drawn.push_back(frame);
    }
    ASSERT_TRUE(SaveStrip(drawn, dir.File("walk.png")));
    std::vector<RgbaImage> frames;
    ASSERT_TRUE(ArtFolder(dir.Path().string()).Frames("walk.anm", drawn, frames).replaced);
    ASSERT_EQ(frames.size(), drawn.size());
    for (size_t f = 0; f < drawn.size(); ++f)
        EXPECT_EQ(frames[f].rgba, drawn[f].rgba) << f;
}

TEST(ArtFolder, WithoutAFileThePictureStaysDrawn) {
    TempDir dir;
    // A picture of the right size under another name, which must not be taken for sign.
    WritePng(dir, "int/other.png", 3, 2, std::vector<uint16_t>(6, kRed));
    // The empty string stands for having no art folder at all and must give the same result as a
    // folder without the file.
    for (const std::string& folder : {dir.Path().string(), std::string()}) {
        RgbaImage image = Blank(3, 2);
        std::vector<RgbaImage> frames;
        const ArtFolder art(folder);
        EXPECT_FALSE(art.Picture("int/sign.bmp", image).replaced);
        EXPECT_EQ(image.rgba, Blank(3, 2).rgba);
        EXPECT_FALSE(art.Frames("int/sign.anm", {Blank(3, 2)}, frames).replaced);
        EXPECT_TRUE(frames.empty());
    }
}

struct UnusableCase {
    const char* name;
    // A plain function pointer, so the cases can only use lambdas that capture nothing.
    void (*make)(const TempDir& dir);
    int frames;         // 0: a picture
    std::string error;  // a part of the error after the folder
};

class UnusableReplacement : public testing::TestWithParam<UnusableCase> {};

// Each case must give the same outcome: nothing replaced, an error with both the path and the
// reason, and the outputs unchanged.
TEST_P(UnusableReplacement, IsAnErrorNamingTheFile) {
    TempDir dir;
    GetParam().make(dir);
    const ArtFolder art(dir.Path().string());
    RgbaImage image = Blank(3, 2);
    std::vector<RgbaImage> frames;
    const ArtFolder::Found found =
        GetParam().frames == 0
            ? art.Picture("int/sign.bmp", image)
            : art.Frames("int/sign.anm", std::vector<RgbaImage>(GetParam().frames, Blank(3, 2)), frames);
    EXPECT_FALSE(found.replaced);
    // The path is matched without its extension, because the fault may lie in the .png, the .svg
    // or the two together.
    EXPECT_NE(found.error.find(dir.File("int/sign")), std::string::npos) << found.error;
    EXPECT_NE(found.error.find(GetParam().error), std::string::npos) << found.error;
    EXPECT_EQ(image.rgba, Blank(3, 2).rgba);
    EXPECT_TRUE(frames.empty());
}

// Sizes are compared with the whole strip: three frames 3 wide need 9x2, so a strip of 6x2 is one
// frame short. The lambda at the end turns the name of a case into the test's name, which is why
// those names have no spaces.
INSTANTIATE_TEST_SUITE_P(
    ArtFolder, UnusableReplacement,
    testing::Values(
        UnusableCase{
            "PngOfAnotherSize",
            [](const TempDir& d) { WritePng(d, "int/sign.png", 4, 2, std::vector<uint16_t>(8, kRed)); }, 0,
            "is 4x2, the picture is 3x2"},
        UnusableCase{
            "StripWithAFrameTooFew",
            [](const TempDir& d) { WritePng(d, "int/sign.png", 6, 2, std::vector<uint16_t>(12, kRed)); }, 3,
            "is 6x2, the picture is 9x2 (3 frames of 3x2)"},
        UnusableCase{"NotAPng", [](const TempDir& d) { d.Write("int/sign.png", std::string("GIF89a")); }, 0,
                     "not a PNG file"},
        UnusableCase{"BrokenSvg",
                     [](const TempDir& d) { d.Write("int/sign.svg", std::string("<svg><rect")); }, 0, ".svg"},
        UnusableCase{"PngAndSvg",
                     [](const TempDir& d) {
                         // This PNG has the right size and would be accepted alone, so the error
                         // can only come from the second file beside it.
                         WritePng(d, "int/sign.png", 3, 2, std::vector<uint16_t>(6, kRed));
                         d.Write("int/sign.svg", std::string("<svg xmlns=\"http://www.w3.org/2000/svg\"/>"));
                     },
                     0, "both a .png and an .svg"}),
    [](const testing::TestParamInfo<UnusableCase>& info) { return std::string(info.param.name); });

// The picture as the disc holds it, or nothing.
std::optional<bmp::Stored> DiscPicture(const TempDir& disc, const std::string& name) {
    auto bytes = platform::ReadWholeFile(disc.File("BMP/" + name));
    if (!bytes)
        return std::nullopt;
    return bmp::ReadFile(*bytes);
}

TEST(DiscWriter, WritesOnlyTheNamedPicturesWithTheirReplacements) {
    TempDir art;
    TempDir disc;
    WritePng(art, "int/a.png", 2, 2, std::vector<uint16_t>(4, kRed));
    WritePng(art, "en/int/a.png", 2, 2, std::vector<uint16_t>(4, kGreen));
    DiscWriter out(disc.Path().string(), "");
    ASSERT_TRUE(out.Prepare());
    out.SetArtFolder(art.Path().string());
    // Names are given as paths on the disc, with BMP and the language folder. The last one is
    // never drawn below, so it must come back from NamedButNotWritten.
    out.SetOnly({"BMP/int/a.bmp", "BMP/en/int/a.bmp", "BMP/int/typo.bmp"});
    const Canvas drawn(2, 2);
    // The same two pictures are drawn twice. After SetLanguageFolder, int/a.bmp goes to
    // BMP/en/int/a.bmp and takes its replacement from en/int/a.png.
    for (bool english : {false, true}) {
        if (english)
            out.SetLanguageFolder("en");
        ASSERT_TRUE(out.Picture("int/a.bmp", drawn, QuantizeOptions{})) << out.Error();
        // A picture that was not asked for still counts as a success, though no file is written
        // for it.
        ASSERT_TRUE(out.Picture("int/b.bmp", drawn, QuantizeOptions{})) << out.Error();
    }
    EXPECT_EQ(out.NamedButNotWritten(), std::vector<std::string>{"BMP/int/typo.bmp"});
    EXPECT_FALSE(DiscPicture(disc, "int/b.bmp"));
    EXPECT_FALSE(DiscPicture(disc, "en/int/b.bmp"));
    // The expected colours have red in the lowest byte, so 0x0000FF is red and 0x00FF00 is green.
    for (auto [name, colour] : {std::pair{"int/a.bmp", 0x0000FFu}, std::pair{"en/int/a.bmp", 0x00FF00u}}) {
        SCOPED_TRACE(name);
        const std::optional<bmp::Stored> written = DiscPicture(disc, name);
        ASSERT_TRUE(written && written->Ok());
        const uint8_t* info = written->block.data();
        // The block begins with the bitmap header, whose first field is its own size. After it
        // come 256 palette entries of 4 bytes, then the pixels: with a header of 40 bytes the
        // first index is at 1064. The picture has a single colour, so it does not matter which row
        // is stored first.
        const uint8_t index = info[le::U32(info) + 4 * 256];
        const uint8_t* quad = info + le::U32(info) + 4 * index;
        // Palette entries are stored as blue, green, red, so the bytes are put in reverse to match
        // the expected value.
        EXPECT_EQ(uint32_t{quad[2]} | uint32_t{quad[1]} << 8 | uint32_t{quad[0]} << 16, colour);
    }
}

}  // namespace
}  // namespace disc
