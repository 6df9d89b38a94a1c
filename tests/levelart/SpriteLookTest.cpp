// How the drawn sprites meet the scene: soft edges with no key-blue fringe, shadows on the ground, skies
// that do not band on the 16-bit display.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "levelart/LevelDisc.h"
#include "tools/disc/SpriteEdges.h"

namespace levelart {
namespace {

using disc::RgbaImage;

RgbaImage Pixels(int width, int height, std::initializer_list<std::array<uint8_t, 4>> pixels) {
    RgbaImage image{width, height, {}};
    for (const auto& p : pixels)
        image.rgba.insert(image.rgba.end(), p.begin(), p.end());
    return image;
}

std::array<uint8_t, 4> At(const RgbaImage& image, int x, int y) {
    const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST(SpriteEdges, PartlyCoveredPixelsTurnOpaqueBlendedTowardTheNeutralDark) {
    // Covered fully, half, hardly; then a half-covered pure-blue pixel, which must not stay the key.
    const RgbaImage edged = disc::SoftEdged(
        Pixels(4, 1, {{{240, 40, 40, 255}}, {{240, 40, 40, 128}}, {{240, 40, 40, 20}}, {{0, 0, 255, 128}}}));
    EXPECT_EQ(At(edged, 0, 0), (std::array<uint8_t, 4>{240, 40, 40, 255}));
    const auto half = At(edged, 1, 0);
    EXPECT_EQ(half[3], 255);
    EXPECT_GT(half[0], disc::kEdgeDark.red);
    EXPECT_LT(half[0], 240);
    EXPECT_GT(half[1], 40);
    EXPECT_EQ(At(edged, 2, 0), (std::array<uint8_t, 4>{0, 0, 0, 0}));
    const auto blue = At(edged, 3, 0);
    EXPECT_EQ(blue[3], 255);
    EXPECT_GT(blue[0], 30);
    EXPECT_LT(blue[2], 200);
}

TEST(SpriteEdges, TheGroundShadowLiesBehindTheFigureDarkestInTheMiddle) {
    RgbaImage image{21, 5, std::vector<uint8_t>(21 * 5 * 4, 0)};
    // One opaque white pixel of the figure stands in the shadow's middle.
    uint8_t* foot = &image.rgba[(2 * 21 + 10) * 4];
    foot[0] = foot[1] = foot[2] = foot[3] = 255;
    disc::AddGroundShadow(image, 10.5, 2.5, 10, 1.5);
    EXPECT_EQ(At(image, 10, 2), (std::array<uint8_t, 4>{255, 255, 255, 255})) << "the figure stays in front";
    const auto middle = At(image, 8, 2), rim = At(image, 1, 2);
    EXPECT_EQ(middle[3], 255);
    EXPECT_EQ(rim[3], 255);
    EXPECT_LT(middle[0] + middle[1] + middle[2], rim[0] + rim[1] + rim[2]);
    EXPECT_EQ(At(image, 10, 0)[3], 0) << "above the ellipse nothing is drawn";
    EXPECT_EQ(At(image, 0, 0)[3], 0);
}

TEST(SpriteEdges, DisplayDitheringMixesNeighbouringDisplaySteps) {
    // A flat colour halfway between two 5-bit steps of red becomes a pattern of both steps' middles.
    RgbaImage flat{4, 4, {}};
    for (int i = 0; i < 16; ++i)
        flat.rgba.insert(flat.rgba.end(), {100, 64, 200, 255});
    const RgbaImage dithered = disc::DitheredForDisplay(flat);
    std::map<int, int> reds;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const auto p = At(dithered, x, y);
            ++reds[p[0] >> 3];
            EXPECT_EQ(p[0] % 8, 4) << "the middle of a step, safe from rounding on screen";
            EXPECT_EQ(p[3], 255);
        }
    ASSERT_EQ(reds.size(), 2u);
    EXPECT_EQ(reds.begin()->first, 100 >> 3);
    EXPECT_EQ(reds.begin()->second, 8) << "halfway: half the pixels take each step";
}

// Opaque pixels with a see-through neighbour.
std::vector<const uint8_t*> Rim(const Picture& picture) {
    std::vector<const uint8_t*> rim;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            if (picture.IsClear(x, y))
                continue;
            bool edge = false;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                int nx = x + dx, ny = y + dy;
                edge = edge || (nx >= 0 && ny >= 0 && nx < picture.width && ny < picture.height &&
                                picture.IsClear(nx, ny));
            }
            if (edge)
                rim.push_back(picture.palette[picture.At(x, y)]);
        }
    return rim;
}

struct Sprite {
    Picture picture;
    bool rounded;  // a figure of curves: its rim must hold soft pixels (square barriers may need none)
};

// The first frames of the heroes' and every offered opponent's movies, the barriers' pictures and the
// catalogue icons: everything drawn over a scene with the see-through key.
std::map<std::string, Sprite> Sprites() {
    std::map<std::string, Sprite> sprites;
    auto movie = [&](const pugi::xml_document& xml) {
        const std::string src = xml.document_element().child("action").child("anm").attribute("src").value();
        sprites[src] = {LoadMovie(src).first, true};
    };
    for (const char* description : {"hero.xml", "hero_alt.xml"})
        movie(LoadXml(description));
    for (int scene = 1; DiscFileExists("scr/scene/Opponents" + std::to_string(scene) + ".xml"); ++scene) {
        for (const bool opponents : {true, false}) {
            pugi::xml_document catalogue =
                LoadXml((opponents ? "scene/Opponents" : "scene/Barriers") + std::to_string(scene) + ".xml");
            for (const pugi::xml_node& item : Elements(catalogue, "item")) {
                pugi::xml_document xml = LoadXml(item.attribute("name").value());
                if (opponents) {
                    movie(xml);
                } else {
                    const std::string dib = xml.document_element().child("image").attribute("dib").value();
                    sprites[dib] = {LoadPicture(dib), false};
                }
                sprites[item.attribute("icon").value()] = {LoadPicture(item.attribute("icon").value()),
                                                           false};
            }
        }
    }
    return sprites;
}

TEST(SpriteEdges, EverySpriteHasSoftEdgesAndNoKeyBlueFringe) {
    const std::map<std::string, Sprite> sprites = Sprites();
    ASSERT_GE(sprites.size(), 40u);
    for (const auto& [name, sprite] : sprites) {
        const Picture& picture = sprite.picture;
        ASSERT_TRUE(picture.ok) << name;
        const std::vector<const uint8_t*> rim = Rim(picture);
        if (rim.empty())
            continue;  // an icon with nothing see-through
        size_t soft = 0;
        for (const uint8_t* c : rim) {
            EXPECT_FALSE(c[2] >= 160 && c[0] < 100 && c[1] < 100)
                << name << " has a key-blue rim pixel " << int(c[0]) << "," << int(c[1]) << "," << int(c[2]);
            // The ink of the outlines is near black; blended rim pixels are lighter.
            soft += c[0] + c[1] + c[2] >= 150 ? 1 : 0;
        }
        if (sprite.rounded) {
            EXPECT_GE(soft * 5, rim.size())
                << name << ": " << soft << " of " << rim.size() << " rim pixels soft";
        }
    }
}

// Band edges down a column: places where one 16-bit colour gives way to another after both held for
// several rows. Dithered gradients change every row or two; flat clouds meet dithered sky, not a band.
int BandEdges(const Picture& picture, int x) {
    std::vector<std::pair<int, int>> runs;  // colour as shown, rows
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* c = picture.palette[picture.At(x, y)];
        const int shown = (c[0] >> 3) << 11 | (c[1] >> 2) << 5 | (c[2] >> 3);
        if (runs.empty() || runs.back().first != shown)
            runs.push_back({shown, 0});
        ++runs.back().second;
    }
    int edges = 0;
    for (size_t i = 1; i < runs.size(); ++i)
        edges += runs[i - 1].second >= 8 && runs[i].second >= 8 ? 1 : 0;
    return edges;
}

TEST(SceneSkies, NoSkyShowsBandsOnTheSixteenBitDisplay) {
    pugi::xml_document scenes = LoadXml("scene/Scenes.xml");
    for (const pugi::xml_node& item : Elements(scenes, "item")) {
        pugi::xml_document scene = LoadXml(item.attribute("name").value());
        const std::string back =
            scene.document_element().child("layer").child("image").attribute("dib").value();
        Picture sky = LoadPicture(back);
        ASSERT_TRUE(sky.ok) << back;
        int edges = 0, columns = 0;
        for (int x = 0; x < sky.width; x += 8, ++columns)
            edges += BandEdges(sky, x);
        EXPECT_LE(edges, columns) << back << ": " << edges << " band edges in " << columns << " columns";
    }
}

}  // namespace
}  // namespace levelart
