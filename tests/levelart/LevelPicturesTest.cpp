// The pictures agree with the numbers the game uses: ground bounds, digit columns, text areas, the knob.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "levelart/LevelDisc.h"

namespace levelart {
namespace {

// Parameters of every SceneGround test. SceneList below compares this list with the catalogue, so
// a new scene has to be added here too.
const char* const kScenes[] = {"scene/meadow.xml",  "scene/town.xml",  "scene/winter.xml",
                               "scene/seaside.xml", "scene/night.xml", "scene/sweet.xml"};

// Gives the first layer of that name, or a null node, over whose children a loop simply runs zero
// times. The node is a handle into the scene, so the document must outlive it.
pugi::xml_node Layer(const pugi::xml_document& scene, const std::string& name) {
    for (const pugi::xml_node& layer : Elements(scene, "layer")) {
        if (name == layer.attribute("name").value()) {
            return layer;
        }
    }
    return {};
}

// left and bottom are in scene pixels, with bottom counted upward from the screen's lower edge,
// while the picture's own rows count downward from its top.
struct Tile {
    int left = 0;
    int bottom = 0;
    Picture picture;
};

std::vector<Tile> GroundTiles(const pugi::xml_node& work) {
    std::vector<Tile> tiles;
    for (const pugi::xml_node& image : work.children("image")) {
        std::string dib = image.attribute("dib").value();
        // Other images of the layer are decoration and must not count as ground, so tiles are
        // picked by their file name. A missing offset reads as 0.
        if (dib.find("ground") != std::string::npos) {
            tiles.push_back({image.attribute("OffLeft").as_int(), image.attribute("OffBottom").as_int(),
                             LoadPicture(dib)});
        }
    }
    return tiles;
}

// Row of the topmost drawn pixel of the ground at scene column x, as a height above the screen's bottom.
std::optional<int> DrawnTop(const std::vector<Tile>& tiles, int x) {
    // The first tile that spans the column decides alone, even when it is clear there; later tiles
    // are not asked.
    for (const Tile& tile : tiles) {
        const Picture& p = tile.picture;
        if (x < tile.left || x >= tile.left + p.width) {
            continue;
        }
        for (int row = 0; row < p.height; ++row) {
            if (!p.IsClear(x - tile.left, row)) {
                // Turns a row counted from the top into a height from below: a tile at bottom 0,
                // 200 high, with its first drawn pixel in row 50 gives 0 + 200 - 50 = 150.
                return tile.bottom + p.height - row;
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}

class SceneGround : public testing::TestWithParam<const char*> {};

TEST_P(SceneGround, BoundsLieJustUnderTheDrawnGroundTop) {
    pugi::xml_document scene = LoadXml(GetParam());
    pugi::xml_node work = Layer(scene, "work");
    ASSERT_TRUE(work);
    std::vector<Tile> tiles = GroundTiles(work);
    ASSERT_FALSE(tiles.empty());
    // Checked before any pixel is read, because DrawnTop looks straight into the pictures.
    for (const Tile& tile : tiles) {
        ASSERT_TRUE(tile.picture.ok);
    }
    int columns = 0;
    for (const pugi::xml_node& bound : work.children("bound")) {
        const int bx = bound.attribute("x").as_int(), by = bound.attribute("y").as_int();
        // A bound covers the half-open range from x to x + len, so neighbouring bounds share no
        // column.
        for (int x = bx; x < bx + bound.attribute("len").as_int(); ++x) {
            std::optional<int> top = DrawnTop(tiles, x);
            // A column without ground stops the test here, since top is dereferenced right below.
            ASSERT_TRUE(top.has_value()) << GetParam() << " column " << x << " has no ground";
            // The feet stand on the edge: at most a grass blade or a snow lump above them, never below it.
            EXPECT_LE(by, *top + 1) << GetParam() << " column " << x;
            // Together with the check above this gives a window: for a drawn top of 150 the bound
            // may lie from 136 to 151.
            EXPECT_LE(*top - by, 14) << GetParam() << " column " << x;
            ++columns;
        }
    }
    // The count alone would not notice a hole balanced by an overlap; the next test closes that by
    // requiring each bound to start where the one before ends.
    EXPECT_EQ(columns, scene.document_element().attribute("width").as_int()) << "bounds cover the level";
}

TEST_P(SceneGround, GroundHasHillsStepsAndGaps) {
    pugi::xml_document scene = LoadXml(GetParam());
    std::vector<pugi::xml_node> bounds;
    for (const pugi::xml_node& bound : Layer(scene, "work").children("bound")) {
        bounds.push_back(bound);
    }
    ASSERT_GT(bounds.size(), 20u);
    int walkableSteps = 0, drops = 0, rises = 0, lowest = 9999, highest = 0;
    // Compares each bound with its right neighbour, so the loop stops one short of the end.
    for (size_t i = 0; i + 1 < bounds.size(); ++i) {
        const int a = bounds[i].attribute("y").as_int(), b = bounds[i + 1].attribute("y").as_int();
        EXPECT_EQ(bounds[i].attribute("x").as_int() + bounds[i].attribute("len").as_int(),
                  bounds[i + 1].attribute("x").as_int())
            << "bounds run left to right without holes";
        // Each comparison adds 0 or 1, and every pair falls into exactly one of the three groups:
        // from 100 to 90 is walkable, to 89 is a drop, to 111 is a rise.
        walkableSteps += std::abs(a - b) <= 10;
        drops += a - b > 10;
        rises += b - a > 10;
        lowest = std::min(lowest, a);
        highest = std::max(highest, a);
    }
    EXPECT_GT(walkableSteps, 20);
    EXPECT_GE(drops, 2);
    EXPECT_GE(rises, 2);
    EXPECT_GE(highest - lowest, 80) << "hills";
    EXPECT_GT(lowest, 40) << "the ground stays above the front layers";
}

TEST_P(SceneGround, RepeatedLayersJoinWithoutASeam) {
    pugi::xml_document scene = LoadXml(GetParam());
    for (const char* name : {"back", "medium"}) {
        pugi::xml_node layer = Layer(scene, name);
        // Only the layer's first image is examined, as the one that repeats.
        std::string dib = layer.child("image").attribute("dib").value();
        Picture p = LoadPicture(dib);
        ASSERT_TRUE(p.ok) << dib;
        int differing = 0;
        for (int row = 0; row < p.height; ++row) {
            // Colours are compared through the palette and not by index, since two different
            // indices may hold nearly the same colour.
            const uint8_t* a = p.palette[p.At(p.width - 1, row)];
            const uint8_t* b = p.palette[p.At(0, row)];
            int distance = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
            // Small differences are tolerated: the three channels together may be off by 90 before
            // a row counts as a break.
            differing += distance > 90;
        }
        // One row in fifty may break, rounded down: a picture 400 rows high may have 8 such rows,
        // one under 50 rows none.
        EXPECT_LE(differing, p.height / 50) << dib << ": the right edge must continue into the left edge";
    }
}

// A landmark of the distant land (a lighthouse, a castle) stands apart from the repeating picture, and its
// copies lie further apart than a screen, so the player never sees it twice at once.
TEST_P(SceneGround, LandmarksOfTheLaterScenesNeverShowTwiceOnOneScreen) {
    pugi::xml_document scene = LoadXml(GetParam());
    // A scene without an id reads as 0 and is skipped as well.
    if (scene.document_element().attribute("id").as_int() <= 3) {
        GTEST_SKIP() << "the first scenes draw their landmarks into the repeating picture";
    }
    pugi::xml_node medium = Layer(scene, "medium");
    const std::string tile = medium.child("image").attribute("dib").value();
    std::map<std::string, std::vector<int>> placed;
    std::map<std::string, int> widths;
    for (const pugi::xml_node& image : medium.children("image")) {
        const std::string dib = image.attribute("dib").value();
        // The layer's first image is the repeating picture; images with any other name are
        // landmarks, grouped by file so that copies are compared only with each other.
        if (dib != tile) {
            placed[dib].push_back(image.attribute("OffLeft").as_int());
            widths[dib] = LoadPicture(dib).width;
        }
    }
    for (const pugi::xml_node& anm : medium.children("anm")) {
        const std::string src = anm.attribute("src").value();
        placed[src].push_back(anm.attribute("OffLeft").as_int());
        widths[src] = LoadMovie(src).first.width;
    }
    ASSERT_GE(placed.size(), 2u) << "a landmark picture and its movie";
    for (auto& [name, xs] : placed) {
        ASSERT_GT(widths[name], 0) << name;
        // The scene file need not list the copies from left to right, and the distances below are
        // taken between neighbours.
        std::sort(xs.begin(), xs.end());
        for (size_t i = 1; i < xs.size(); ++i) {
            // With a width of 120 the copies must start 920 apart: a view 800 wide that still
            // shows column 119 of the first ends at column 918, before the second at 920.
            EXPECT_GE(xs[i] - xs[i - 1], 800 + widths[name]) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneGround, testing::ValuesIn(kScenes));

TEST(SceneList, TheGroundTestsCoverEverySceneOfTheCatalogue) {
    pugi::xml_document catalogue = LoadXml("scene/Scenes.xml");
    std::set<std::string> offered, covered(std::begin(kScenes), std::end(kScenes));
    for (const pugi::xml_node& item : Elements(catalogue, "item")) {
        offered.insert(item.attribute("name").value());
    }
    // Equality works both ways: a catalogue scene absent from the list fails, and so does a listed
    // scene that is no longer offered.
    EXPECT_EQ(offered, covered);
}

TEST(HudPictures, DigitGlyphsSitExactlyInTheirColumns) {
    struct Cell {
        int x, w;
    };
    // Each glyph column is a start and a width, with one empty column between neighbours: 0 to 30,
    // then 32 to 47, then 49 to 76. The last ends at 286 + 14 = 300, the picture's width.
    const Cell cells[] = {{0, 31},   {32, 16},  {49, 28},  {78, 28},  {107, 27}, {135, 27},
                          {163, 31}, {195, 28}, {224, 29}, {254, 31}, {286, 14}};
    Picture digits = LoadPicture("cifri.bmp");
    ASSERT_TRUE(digits.ok);
    EXPECT_EQ(digits.width, 300);
    EXPECT_GE(digits.height, 31);
    std::vector<bool> inside(static_cast<size_t>(digits.width), false);
    for (const Cell& cell : cells) {
        // left and right start reversed, so the first inked pixel sets both. In the cell at 32
        // with width 16, ink from 35 to 44 leaves a margin of 3 on either side.
        int inked = 0, left = digits.width, right = -1;
        for (int x = cell.x; x < cell.x + cell.w; ++x) {
            inside[x] = true;
            // Only the first 31 rows belong to the glyphs, though the picture may be higher.
            for (int y = 0; y < 31; ++y) {
                if (!digits.IsClear(x, y)) {
                    ++inked;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        EXPECT_GT(inked, 20) << "glyph at " << cell.x;
        // Roughly centred: the glyph is not pushed against one side of its column.
        EXPECT_LE(std::abs((left - cell.x) - (cell.x + cell.w - 1 - right)), 5) << "glyph at " << cell.x;
    }
    for (int x = 0; x < digits.width; ++x) {
        // For a glyph column the condition fails at once. The columns between are checked over the
        // full height, below the glyph rows too.
        for (int y = 0; y < digits.height && !inside[x]; ++y) {
            EXPECT_TRUE(digits.IsClear(x, y)) << "column " << x << " lies between glyphs";
        }
    }
}

// Pixels of a picture that are clearly red: the filled part of a heart.
int RedPixels(const Picture& picture, int toRow = -1) {
    int count = 0;
    // A negative toRow means the whole picture; otherwise the row itself is not included.
    for (int y = 0; y < (toRow < 0 ? picture.height : toRow); ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* rgb = picture.palette[picture.At(x, y)];
            // Red must be bright and also stand out from green and blue, so white and grey do not
            // count: 200, 100, 150 is red, while 200, 150, 100 is not.
            count += rgb[0] > 150 && rgb[0] > rgb[1] + 60 && rgb[0] > rgb[2] + 40 ? 1 : 0;
        }
    }
    return count;
}

// Each lost quarter takes a clear share of the red away, so three quarters never passes for a full heart,
// and the empty outline has none.
TEST(HudPictures, PartialHeartsMatchTheFullOneAndShowTheirShare) {
    Picture full = LoadPicture("gals0.bmp");
    ASSERT_TRUE(full.ok);
    const int fullRed = RedPixels(full);
    ASSERT_GT(fullRed, 300);
    // Carries the red of the previous picture, so each heart is measured against the one before it
    // and the order of the names matters.
    int before = fullRed;
    for (const char* name : {"gals1.bmp", "gals2.bmp", "gals3.bmp", "gals4.bmp"}) {
        Picture part = LoadPicture(name);
        ASSERT_TRUE(part.ok) << name;
        EXPECT_EQ(part.width, full.width) << name;
        EXPECT_EQ(part.height, full.height) << name;
        const int red = RedPixels(part);
        // The share is taken from the full heart: with 400 red pixels, every step must lose at
        // least 50.
        EXPECT_GE(before - red, fullRed / 8) << name << " looks like the one before it";
        // Meant for the first picture of the row, where before still holds the full count.
        if (before == fullRed) {
            // The first quarter lost is a whole lobe, not the sliver at the tip.
            const int middle = full.height / 2;
            // Compares only the rows above the middle, where the lobes are: of 400 red pixels at
            // least 80 must vanish there.
            EXPECT_GE(RedPixels(full, middle) - RedPixels(part, middle), fullRed / 5)
                << name << " keeps both lobes and passes for a full heart";
        }
        before = red;
    }
    EXPECT_EQ(before, 0) << "the empty heart has no red";
    for (int i = 1; i <= 3; ++i) {
        Picture icon = LoadPicture("mines/mine_ico" + std::to_string(i) + ".bmp");
        ASSERT_TRUE(icon.ok);
        EXPECT_LE(icon.height, 55) << "mine icons fit the 55 rows above the bar";
    }
}

// The game writes names with its bitmap font, whose cells carry their own background: the areas under the
// text must be exactly that colour, or every letter shows a box.
TEST(ConstructorPictures, SavedGameTextAreasAreTheFontBackground) {
    // The areas are in screen coordinates and the picture's corner lies at this point, so the area
    // at 160, 96 begins at picture pixel 100, 76.
    const int screenX = 60, screenY = 20;
    struct Area {
        int x, y, w, h;
    };
    std::vector<Area> areas = {{160, 96, 490, 24}};
    for (int k = 0; k < 9; ++k) {
        areas.push_back({125, 156 + 30 * k, 480, 24});
    }
    for (const char* name : {"int/games_load.bmp", "int/games_save.bmp"}) {
        Picture p = LoadPicture(name);
        ASSERT_TRUE(p.ok) << name;
        for (const Area& area : areas) {
            // Counted per area, so a wrong background gives one message and not one for each
            // pixel.
            int wrong = 0;
            for (int y = area.y; y < area.y + area.h; ++y) {
                for (int x = area.x; x < area.x + area.w; ++x) {
                    const uint8_t* c = p.palette[p.At(x - screenX, y - screenY)];
                    wrong += !(c[0] == 255 && c[1] == 248 && c[2] == 228);
                }
            }
            EXPECT_EQ(wrong, 0) << name << " area at " << area.x << "," << area.y;
        }
    }
}

TEST(ConstructorPictures, KnobBlendsIntoTheGrooveEverywhere) {
    Picture bar = LoadPicture("int/mi_bottom.bmp");
    Picture knob = LoadPicture("int/b_dvigun.bmp");
    ASSERT_TRUE(bar.ok && knob.ok);
    // The knob is drawn opaque at (114 .. 363, 564); the bar starts at screen row 536.
    for (int knobX : {114, 240, 363}) {
        // The two rows and two columns pick out the knob's four corners, which are compared at
        // both ends of its travel and at one place between.
        for (int y : {0, knob.height - 1}) {
            for (int x : {0, knob.width - 1}) {
                const uint8_t* a = knob.palette[knob.At(x, y)];
                // Screen row 564 is row 28 of the bar. The colours are compared, since each
                // picture has its own palette.
                const uint8_t* b = bar.palette[bar.At(knobX + x, 564 - 536 + y)];
                EXPECT_TRUE(a[0] == b[0] && a[1] == b[1] && a[2] == b[2]) << "knob corner at " << knobX;
            }
        }
    }
}

TEST(ConstructorPictures, CatalogueFramesFitTheirCells) {
    Picture frame = LoadPicture("int/f_sel_ramka.bmp");
    Picture marker = LoadPicture("int/f_sel_sel.bmp");
    ASSERT_TRUE(frame.ok && marker.ok);
    // Drawn at the cell's corner minus (7, 8) and (14, 16) around a 200 x 150 cell.
    EXPECT_EQ(frame.width, 214);
    // The offset counts on both sides of the cell: 200 + 2 * 7 = 214 and 150 + 2 * 8 = 166 for the
    // frame, 200 + 2 * 14 = 228 and 150 + 2 * 16 = 182 for the marker.
    EXPECT_EQ(frame.height, 166);
    EXPECT_EQ(marker.width, 228);
    EXPECT_EQ(marker.height, 182);
    EXPECT_TRUE(marker.IsClear(0, 0)) << "the marker's corners are see-through";
    // The middle of the marker, half of 228 and of 182.
    EXPECT_FALSE(marker.IsClear(114, 91));
}

}  // namespace
}  // namespace levelart

namespace levelart {
namespace {

// Scene and object movies are drawn with pure blue as their see-through colour: without it every frame
// would show as a box.
TEST(LevelMovies, EveryMovieIsSeeThroughAroundItsPicture) {
    // A set, because several descriptions may name the same movie and each needs loading only
    // once.
    std::set<std::string> movies;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DiscFolder() / "scr")) {
        std::string relative = std::filesystem::relative(entry.path(), DiscFolder() / "scr").generic_string();
        if (relative.rfind("scene/", 0) != 0 && relative.rfind("objects/", 0) != 0) {
            continue;
        }
        pugi::xml_document document = LoadXml(relative);
        for (const pugi::xml_node& anm : Elements(document, "anm")) {
            movies.insert(anm.attribute("src").value());
        }
    }
    ASSERT_GT(movies.size(), 60u);
    for (const std::string& name : movies) {
        MovieHead movie = LoadMovie(name);
        ASSERT_TRUE(movie.first.ok) << name;
        EXPECT_GE(movie.frameCount, 4) << name;
        int clear = 0;
        const Picture& p = movie.first;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                clear += p.IsClear(x, y);
            }
        }
        // The flyers start off-picture, so their first frame may be empty; everything else shows something.
        EXPECT_GT(clear, 0) << name;
        if (name.find("flyers") == std::string::npos) {
            EXPECT_LT(clear, p.width * p.height) << name;
        }
        // Outside the flyers the top left pixel itself must be clear, which a movie on a solid box
        // would fail even if it had holes elsewhere.
        EXPECT_TRUE(p.IsClear(0, 0) || name.find("flyers") != std::string::npos) << name << ": corner";
    }
}

// The bomb goes off in a burst no smaller than the Hero's body, anchored on the bomb's own ground point.
TEST(LevelMovies, TheBombBurstsAtLeastAsBigAsTheHero) {
    pugi::xml_document hero = LoadXml("hero.xml");
    pugi::xml_node standing = hero.child("boot").find_child_by_attribute("action", "name", "default");
    ASSERT_TRUE(standing);
    pugi::xml_document bomb = LoadXml("objects/mine_bomb.xml");
    pugi::xml_node death = bomb.child("boot").find_child_by_attribute("action", "name", "death");
    ASSERT_TRUE(death);
    MovieHead burst = LoadMovie(death.child("anm").attribute("src").value());
    ASSERT_TRUE(burst.first.ok);
    // W and H of the Hero's default action serve as the size of the body.
    EXPECT_GE(burst.first.width, standing.attribute("W").as_int());
    EXPECT_GE(burst.first.height, standing.attribute("H").as_int());
    EXPECT_EQ(death.child("anm").attribute("KeyY").as_int(), burst.first.height) << "it stands on the ground";
    // The anchor is the middle of the lower edge. The division rounds down, so a burst 121 wide
    // needs KeyX 60.
    EXPECT_EQ(death.child("anm").attribute("KeyX").as_int(), burst.first.width / 2);
}

TEST(LevelMovies, CatalogueIconsFitTheirCells) {
    std::vector<std::string> catalogues = {"scene/Scenes.xml", "scene/Bonuses.xml", "scene/mines.xml"};
    pugi::xml_document scenes = LoadXml("scene/Scenes.xml");
    for (const pugi::xml_node& item : Elements(scenes, "item")) {
        // The id names the scene's own catalogues: 4 leads to scene/Barriers4.xml. It is copied
        // into a string because the document it is read from is gone after this statement.
        const std::string id =
            LoadXml(item.attribute("name").value()).document_element().attribute("id").value();
        catalogues.push_back("scene/Barriers" + id + ".xml");
        catalogues.push_back("scene/Opponents" + id + ".xml");
    }
    // Three shared catalogues and two for each scene, so at least four scenes must be offered: 3 +
    // 2 * 4 = 11.
    ASSERT_GE(catalogues.size(), 11u);
    for (const std::string& catalogue : catalogues) {
        pugi::xml_document document = LoadXml(catalogue);
        for (const pugi::xml_node& item : Elements(document, "item")) {
            Picture icon = LoadPicture(item.attribute("icon").value());
            ASSERT_TRUE(icon.ok) << item.attribute("icon").value();
            EXPECT_LE(icon.width, 200) << item.attribute("icon").value();
            EXPECT_LE(icon.height, 150) << item.attribute("icon").value();
            // Only the longer side counts, so a flat icon of 200 by 40 passes and one of 50 by 50
            // does not.
            EXPECT_GE(std::max(icon.width, icon.height), 60)
                << item.attribute("icon").value() << " is too small to see";
        }
    }
}

}  // namespace
}  // namespace levelart
