/*
 * Checks which pixels a CursorSet leaves on an 800 x 600 surface for a given kind, mouse position
 * and clip. The fixture writes a picture archive and an XML description to a temporary folder,
 * then makes the Config that each test hands to its CursorSet. A test selects a kind, draws, and
 * reads the surface back as text, so an expected string gives position and picture letter
 * together. Steps within a test share the surface and the display, so the background is refilled
 * and the dirty flag cleared before a step that depends on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TestPictures.h"
#include "formats/LibArchive.h"
#include "graphics/CursorSet.h"
#include "graphics/Display.h"
#include "graphics/Surface.h"
#include "resources/Config.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

namespace {

using testpic::BmpFile;
using testpic::Picture;

// No cursor picture contains '.', so a pixel that differs from it was drawn.
constexpr uint16_t kBackground = '.';

// A data folder: cursor pictures in bmp.lib, cursors.xml in the script folder, and a Config made there.
class CursorSetTest : public ::testing::Test {
  protected:
    // The order matters: archive and XML are on disk before Config is constructed, and the check
    // on the archive ends the setup if Config has none.
    void SetUp() override {
        const std::vector<LibEntry> pictures{{"arrow.bmp", BmpFile(Picture({"ABCD", "EFGH", "IJ*L"}))},
                                             {"take.bmp", BmpFile(Picture({"tt", "tt"}))},
                                             {"take2.bmp", BmpFile(Picture({"uu", "uu"}))},
                                             {"wait.bmp", BmpFile(Picture({"w"}))}};
        ASSERT_TRUE(WriteLibArchive(dir.File("bmp.lib"), pictures));
        dir.Write("scr/cursors.xml",
                  "<boot><cursors>"
                  "<cursor type='arrow' dib='arrow.bmp' x='1' y='1'/>"
                  "<cursor type='take' dib='take.bmp'/>"
                  "<cursor type='take' dib='take2.bmp'/>"
                  "<cursor type='hand' dib='missing.bmp'/>"
                  "<group><cursor type='Wait' dib='wait.bmp' x='3' y='4'/></group>"
                  "</cursors></boot>");
        config = std::make_unique<Config>(backend);
        ASSERT_NE(config->BmpArchive(), nullptr);
        std::fill(back.Pixels(), back.Pixels() + 800 * 600, kBackground);
    }

    // Scans row by row from the top, so expected strings must list their pixels in reading order.
    std::vector<std::pair<Point, char>> DrawnPixels() const {
        std::vector<std::pair<Point, char>> drawn;
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                if (back.PixelAt(x, y) != kBackground)
                    drawn.push_back({Point{x, y}, static_cast<char>(back.PixelAt(x, y))});
            }
        }
        return drawn;
    }

    // The display is built from backend and the surface from display, so backend must be declared
    // before them; destruction runs the other way round.
    TestBackend backend;
    TempDir dir{true};
    std::unique_ptr<Config> config;
    Display display{backend};
    Surface back{display, 800, 600};
};

// Each pixel becomes "x,y=c" and a space, which is why the expected strings end in one.
std::string Describe(const std::vector<std::pair<Point, char>>& pixels) {
    std::string text;
    for (const auto& [p, c] : pixels)
        text += std::to_string(p.x) + "," + std::to_string(p.y) + "=" + c + " ";
    return text;
}

// The picture's top left is the mouse position minus the hot spot: mouse (798, 10) puts it at
// (797, 9), and the fourth column, at x = 800, falls off. At mouse (-3, 20) the four columns cover
// x -4 to -1, so nothing is left.
TEST_F(CursorSetTest, DrawsTheVisiblePartNearEachEdge) {
    CursorSet cursors("cursors.xml", config.get());
    ASSERT_TRUE(cursors.IsOk());
    cursors.Select(0);
    struct Case {
        Point mouse;
        std::string expected;
    };
    // The arrow is ABCD / EFGH / IJ*L with its hot spot on F; '*' is pure blue and stays undrawn.
    const std::vector<Case> cases{
        {{100, 50},
         "99,49=A 100,49=B 101,49=C 102,49=D 99,50=E 100,50=F 101,50=G 102,50=H 99,51=I 100,51=J "
         "102,51=L "},
        {{0, 0}, "0,0=F 1,0=G 2,0=H 0,1=J 2,1=L "},
        {{0, 300}, "0,299=B 1,299=C 2,299=D 0,300=F 1,300=G 2,300=H 0,301=J 2,301=L "},
        {{400, 0}, "399,0=E 400,0=F 401,0=G 402,0=H 399,1=I 400,1=J 402,1=L "},
        {{799, 599}, "798,598=A 799,598=B 798,599=E 799,599=F "},
        {{798, 10}, "797,9=A 798,9=B 799,9=C 797,10=E 798,10=F 799,10=G 797,11=I 798,11=J "},
        {{-1, -1}, "1,0=L "},  // row IJ*L from column 2: blue, then L
        {{-3, 20}, ""},
        {{801, 20}, ""},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        std::fill(back.Pixels(), back.Pixels() + 800 * 600, kBackground);
        backend.mouse = cases[i].mouse;
        cursors.Draw(back, Rect{0, 0, 800, 600}, backend.mouse);
        EXPECT_EQ(Describe(DrawnPixels()), cases[i].expected)
            << "mouse " << cases[i].mouse.x << "," << cases[i].mouse.y;
    }
}

TEST_F(CursorSetTest, DrawsInsideASmallerClip) {
    CursorSet cursors("cursors.xml", config.get());
    cursors.Select(0);
    backend.mouse = Point{10, 10};  // cursor rectangle (9, 9, 13, 12)
    // The clip's right and bottom are exclusive, so columns 10 and 11 and rows 10 and 11 remain;
    // the blue pixel falls at (11, 11), leaving three.
    cursors.Draw(back, Rect{10, 10, 12, 20}, backend.mouse);
    EXPECT_EQ(Describe(DrawnPixels()), "10,10=F 11,10=G 10,11=J ");
}

TEST_F(CursorSetTest, KindsComeFromTheFirstElementOfTheirType) {
    CursorSet cursors("cursors.xml", config.get());
    ASSERT_TRUE(cursors.IsOk());
    backend.mouse = Point{50, 50};
    // Two elements have type 'take'; the letter t rather than u shows that the first is used. It
    // gives no x or y, so the picture starts right at the mouse.
    cursors.Select(1);
    EXPECT_EQ(cursors.SelectedKind(), 1);
    cursors.Draw(back, Rect{0, 0, 800, 600}, backend.mouse);
    EXPECT_EQ(Describe(DrawnPixels()), "50,50=t 51,50=t 50,51=t 51,51=t ");

    // "Wait" with a capital letter counted as an arrow, after the real arrow: the arrow stays first.
    std::fill(back.Pixels(), back.Pixels() + 800 * 600, kBackground);
    cursors.Select(0);
    cursors.Draw(back, Rect{0, 0, 800, 600}, backend.mouse);
    // 4 x 3 pixels less the blue one; the 1 x 1 "Wait" picture would leave a single pixel.
    EXPECT_EQ(DrawnPixels().size(), 11u);

    // No usable hand (its picture is missing) and no wait: nothing is drawn.
    for (int kind : {2, 3}) {
        std::fill(back.Pixels(), back.Pixels() + 800 * 600, kBackground);
        display.SetDirty(false);
        cursors.Select(kind);
        cursors.Draw(back, Rect{0, 0, 800, 600}, backend.mouse);
        EXPECT_TRUE(DrawnPixels().empty()) << "kind " << kind;
        EXPECT_FALSE(display.IsDirty());
    }
}

TEST_F(CursorSetTest, HiddenCursorDrawsNothing) {
    CursorSet cursors("cursors.xml", config.get());
    cursors.Select(0);
    EXPECT_TRUE(cursors.IsVisible());
    cursors.SetVisible(false);
    EXPECT_FALSE(cursors.IsVisible());
    display.SetDirty(false);
    backend.mouse = Point{100, 100};
    cursors.Draw(back, Rect{0, 0, 800, 600}, backend.mouse);
    EXPECT_TRUE(DrawnPixels().empty());
    EXPECT_FALSE(display.IsDirty());
    // Hiding keeps the selected kind, so showing the cursor again needs no new Select.
    cursors.SetVisible(true);
    cursors.Draw(back, Rect{0, 0, 800, 600}, backend.mouse);
    EXPECT_FALSE(DrawnPixels().empty());
    EXPECT_TRUE(display.IsDirty());
}

TEST_F(CursorSetTest, MissingDescriptionIsNotOk) {
    CursorSet cursors("nocursors.xml", config.get());
    EXPECT_FALSE(cursors.IsOk());
    // Asking for visibility has no effect without a description, and Select leaves the kind at -1.
    // Draw must accept that state and draw nothing.
    cursors.SetVisible(true);
    EXPECT_FALSE(cursors.IsVisible());
    cursors.Select(0);
    EXPECT_EQ(cursors.SelectedKind(), -1);
    cursors.Draw(back, Rect{0, 0, 800, 600}, backend.mouse);
    EXPECT_TRUE(DrawnPixels().empty());
}

}  // namespace
