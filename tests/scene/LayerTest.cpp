#include "anim/Layer.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "anim/AnimFixtures.h"
#include "anim/Sprite.h"
#include "graphics/Bitmap.h"

namespace {

using fixtures::Filled;

class LayerTest : public testing::Test {
  protected:
    void SetUp() override {
        disc.AddBitmap("block.bmp", Filled(40, 40, 'X'));
        disc.AddBitmap("other.bmp", Filled(40, 40, 'O'));
        // Opaque on the left half only.
        std::vector<std::string> half(40, std::string(20, 'H') + std::string(20, '*'));
        disc.AddBitmap("half.bmp", half);
        disc.AddBitmap("man.bmp", Filled(20, 40, 'M'));
        // Columns 0..39 hold the indices 64..103.
        std::string row;
        for (int c = 0; c < 40; ++c)
            row.push_back(static_cast<char>(64 + c));
        disc.AddBitmap("cols.bmp", std::vector<std::string>(10, row));
        ASSERT_TRUE(disc.Open());
    }

    Bitmap* Picture(const std::string& name) {
        Bitmap* bitmap = disc.Context().Bitmaps().Acquire(name);
        EXPECT_NE(bitmap, nullptr) << name;
        return bitmap;
    }

    // An element of the given kind at scene (x, y) with one bound along its top, placed for scroll (0, 0).
    Sprite* Add(Layer& layer, const std::string& picture, int x, int y, int kind, bool bounded = true) {
        Sprite* sprite = layer.AddImage(x, y, Picture(picture), kind, false);
        if (bounded)
            sprite->AddBound(0, 0, sprite->Width());
        layer.SetScroll(0, 0);
        return sprite;
    }

    fixtures::DataDisc disc;
};

TEST_F(LayerTest, OffsetsTruncateTowardZero) {
    struct Case {
        int depth;
        int x;
        int y;
        int offX;
        int offY;
    };
    const Case cases[] = {
        {50, 801, 0, 400, 0}, {50, -3, 0, -1, 0}, {100, 250, 7, 250, 7}, {0, 900, 50, 0, 0},
        {37, 100, 7, 37, 2},  {50, 0, -7, 0, -3}, {150, 10, 0, 15, 0},
    };
    for (const Case& c : cases) {
        Layer layer(disc.Context(), c.depth, c.depth, 0);
        Sprite* sprite = layer.AddImage(100, 50, Picture("block.bmp"), Sprite::kScenery, false);
        layer.SetScroll(c.x, c.y);
        EXPECT_EQ(layer.GetOffsetX(), c.offX) << c.depth << "% of " << c.x;
        EXPECT_EQ(layer.GetOffsetY(), c.offY) << c.depth << "% of " << c.y;
        EXPECT_EQ(sprite->ScreenRect().left, 100 - c.offX);
        EXPECT_EQ(sprite->ScreenRect().top, c.offY - 50 - 40 + 600);
    }
}

TEST_F(LayerTest, ElementsGoToTheFrontAndCanBeRemoved) {
    Layer layer(disc.Context(), 100, 100, 25);
    EXPECT_TRUE(layer.IsEnabled());
    EXPECT_TRUE(layer.IsVisible());
    EXPECT_EQ(layer.AddImage(0, 0, nullptr, Sprite::kSolid, false), nullptr);
    Sprite* first = Add(layer, "block.bmp", 10, 0, Sprite::kSolid);
    Sprite* second = Add(layer, "other.bmp", 20, 0, Sprite::kWalkOn);
    ASSERT_EQ(layer.Elements().size(), 2u);
    EXPECT_EQ(layer.Elements()[0].get(), second);
    EXPECT_EQ(layer.Elements()[1].get(), first);
    // The base lifts every element placed into the layer.
    EXPECT_EQ(first->Y(), 25);
    EXPECT_TRUE(first->Picture()->HasTransparency());
    Sprite stranger(0, 0, 0, 0, Sprite::kSolid);
    layer.RemoveElement(&stranger);
    EXPECT_EQ(layer.Elements().size(), 2u);
    layer.RemoveElement(first);
    ASSERT_EQ(layer.Elements().size(), 1u);
    EXPECT_EQ(layer.Elements()[0].get(), second);
    // The removed element gave its picture back to the cache.
    EXPECT_EQ(disc.Context().Bitmaps().Size(), 1);

    // An obstacle showing someone else's picture leaves the cache reference to its owner.
    Bitmap* shared = Picture("block.bmp");
    Sprite* obstacle = layer.AddImage(0, 0, shared, Sprite::kHidden, false, Sprite::PictureRef::Borrowed);
    EXPECT_TRUE(obstacle->PictureBorrowed());
    layer.RemoveElement(obstacle);
    EXPECT_EQ(disc.Context().Bitmaps().Size(), 2);
    disc.Context().Bitmaps().Release(shared);
    EXPECT_EQ(disc.Context().Bitmaps().Size(), 1);
}

TEST_F(LayerTest, GroundFromBoundsTakesTheFirstOverlappingLine) {
    Layer layer(disc.Context(), 50, 50, 0);
    layer.AddBound(0, 100, 200);
    layer.AddBound(100, 150, 200);
    layer.AddBound(400, 80, 100);
    struct Case {
        int scrollX;
        int scrollY;
        Segment segment;
        int answer;
    };
    const Case cases[] = {
        {0, 0, {50, 130, 20}, -30},
        // Both of the first two lines overlap: the first in the file answers, though the second is nearer.
        {0, 0, {150, 140, 20}, -40},
        {0, 0, {250, 140, 20}, 10},
        {0, 0, {300, 100, 100}, kNoSurface},
        // Strict overlap: touching ends do not count.
        {0, 0, {380, 100, 20}, kNoSurface},
        {0, 0, {500, 100, 20}, kNoSurface},
        {0, 0, {381, 100, 20}, -20},
        // The layer's offsets move the lines: half of (400, 20).
        {400, 20, {200, 100, 10}, -30},
        {400, 20, {-150, 100, 10}, -10},
    };
    for (const Case& c : cases) {
        layer.SetScroll(c.scrollX, c.scrollY);
        EXPECT_EQ(layer.GroundFromBounds(c.segment), c.answer)
            << c.segment.x << ", " << c.segment.y << " scrolled " << c.scrollX;
    }
}

TEST_F(LayerTest, GroundUnderBarriersTakesTheNearestOfSolidAndWalkOn) {
    Layer layer(disc.Context(), 100, 100, 0);
    Add(layer, "block.bmp", 100, 0, Sprite::kSolid);    // bound at height 40
    Add(layer, "block.bmp", 100, 60, Sprite::kWalkOn);  // bound at height 100
    Add(layer, "block.bmp", 100, 20, Sprite::kScenery);
    Add(layer, "block.bmp", 100, 30, Sprite::kHidden);
    int above = 0;
    int below = 0;
    ASSERT_TRUE(layer.GroundUnderBarriers(Segment{110, 70, 10}, above, below));
    EXPECT_EQ(above, 30);
    EXPECT_EQ(below, 30);
    ASSERT_TRUE(layer.GroundUnderBarriers(Segment{110, 120, 10}, above, below));
    EXPECT_EQ(above, kNoSurface);
    EXPECT_EQ(below, 20);
    EXPECT_FALSE(layer.GroundUnderBarriers(Segment{300, 70, 10}, above, below));
    EXPECT_EQ(above, kNoSurface);
    EXPECT_EQ(below, kNoSurface);
}

TEST_F(LayerTest, SideCollisionByKindAndSide) {
    struct Case {
        const char* what;
        int kind;
        bool includeHidden;
        int left;  // contact rectangle's left; the block's column runs from 300 to 340
        bool collides;
        bool fromLeft;
    };
    const Case cases[] = {
        {"solid on the right", Sprite::kSolid, false, 290, true, false},
        {"solid on the left", Sprite::kSolid, false, 330, true, true},
        {"solid around a narrow box", Sprite::kSolid, false, 305, true, true},
        {"solid missed", Sprite::kSolid, false, 340, false, false},
        {"walk-on never", Sprite::kWalkOn, true, 290, false, false},
        {"scenery never", Sprite::kScenery, true, 290, false, false},
        {"hidden when asked", Sprite::kHidden, true, 290, true, false},
        {"hidden otherwise not", Sprite::kHidden, false, 290, false, false},
    };
    Bitmap* man = Picture("man.bmp");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Layer layer(disc.Context(), 100, 100, 0);
        Add(layer, "block.bmp", 300, 100, c.kind);  // screen (300, 460, 340, 500)
        bool left = true;
        bool right = true;
        const Rect box{c.left, 450, c.left + 20, 470};
        EXPECT_EQ(layer.SideCollision(box, man, false, left, right, c.includeHidden, nullptr), c.collides);
        EXPECT_EQ(left, c.collides && c.fromLeft);
        EXPECT_EQ(right, c.collides && !c.fromLeft);
    }
    disc.Context().Bitmaps().Release(man);
}

TEST_F(LayerTest, SideCollisionNeedsBoundsAndOpaquePixels) {
    Layer layer(disc.Context(), 100, 100, 0);
    Sprite* unbounded = Add(layer, "block.bmp", 300, 100, Sprite::kSolid, false);
    Bitmap* man = Picture("man.bmp");
    bool left = false;
    bool right = false;
    EXPECT_FALSE(layer.SideCollision(Rect{290, 450, 310, 470}, man, false, left, right, false, nullptr));
    layer.RemoveElement(unbounded);

    // The half picture is transparent on its right; only its opaque columns 500..520 can touch.
    Add(layer, "half.bmp", 500, 100, Sprite::kSolid);
    EXPECT_FALSE(layer.SideCollision(Rect{525, 450, 545, 470}, man, false, left, right, false, nullptr));
    EXPECT_TRUE(layer.SideCollision(Rect{515, 450, 535, 470}, man, false, left, right, false, nullptr));
    EXPECT_TRUE(left);
    // The column starts at the bound: a contact box above the bound's height misses.
    EXPECT_FALSE(layer.SideCollision(Rect{505, 430, 525, 460}, man, false, left, right, false, nullptr));
    // An excluded element is passed by.
    Sprite* half = layer.Elements().front().get();
    EXPECT_FALSE(layer.SideCollision(Rect{515, 450, 535, 470}, man, false, left, right, false, half));
    disc.Context().Bitmaps().Release(man);
}

TEST_F(LayerTest, HitTestTakesTheNewestOpaqueElement) {
    Layer layer(disc.Context(), 100, 100, 0);
    Sprite* older = Add(layer, "block.bmp", 100, 100, Sprite::kSolid);  // screen (100, 460, 140, 500)
    Sprite* newer = Add(layer, "half.bmp", 90, 100, Sprite::kWalkOn);   // opaque from 90 to 110
    Add(layer, "block.bmp", 300, 100, Sprite::kScenery);
    Sprite* hidden = Add(layer, "block.bmp", 400, 100, Sprite::kHidden);
    EXPECT_EQ(layer.HitTest(95, 480), newer);
    EXPECT_EQ(layer.HitTest(105, 480), newer);
    // The newer picture is transparent there, so the older one is found.
    EXPECT_EQ(layer.HitTest(120, 480), older);
    EXPECT_EQ(layer.HitTest(139, 499), older);
    EXPECT_EQ(layer.HitTest(125, 500), nullptr);
    EXPECT_EQ(layer.HitTest(140, 480), nullptr);
    // Scenery is never picked; a hidden obstacle is.
    EXPECT_EQ(layer.HitTest(310, 480), nullptr);
    EXPECT_EQ(layer.HitTest(410, 480), hidden);
    layer.SetVisible(false);
    EXPECT_EQ(layer.HitTest(105, 480), nullptr);
    layer.SetVisible(true);
    layer.SetEnabled(false);
    EXPECT_EQ(layer.HitTest(105, 480), nullptr);
}

TEST_F(LayerTest, DrawingOrderClippingAndMirroring) {
    fixtures::Screen screen;
    Layer layer(disc.Context(), 100, 100, 0);
    Add(layer, "block.bmp", 100, 100, Sprite::kScenery, false);  // screen (100, 460, 140, 500)
    Add(layer, "other.bmp", 120, 100, Sprite::kScenery, false);  // drawn over the first
    Add(layer, "block.bmp", 300, 100, Sprite::kHidden, false);
    // Mirrored and cut by the screen's left edge: columns 10..39 of the picture fall off screen.
    Sprite* mirrored = layer.AddImage(-10, 0, Picture("cols.bmp"), Sprite::kScenery, true);
    layer.SetScroll(0, 0);
    EXPECT_TRUE(mirrored->Mirrored());
    layer.Draw(screen.surface, Rect{0, 0, 800, 600});
    EXPECT_EQ(screen.At(110, 480), 'X');
    EXPECT_EQ(screen.At(130, 480), 'O');
    EXPECT_EQ(screen.At(150, 480), 'O');
    EXPECT_EQ(screen.At(310, 480), 0);
    // Mirrored, screen column 0 shows picture column 40 - 1 - 10 = 29, column 29 shows picture column 0.
    EXPECT_EQ(screen.At(0, 595), 64 + 29);
    EXPECT_EQ(screen.At(29, 595), 64 + 0);
    EXPECT_EQ(screen.At(30, 595), 0);

    fixtures::Screen clipped;
    layer.Draw(clipped.surface, Rect{125, 470, 135, 480});
    EXPECT_EQ(clipped.At(130, 475), 'O');
    EXPECT_EQ(clipped.At(124, 475), 0);
    EXPECT_EQ(clipped.At(130, 480), 0);
    EXPECT_EQ(clipped.At(0, 595), 0);

    fixtures::Screen disabled;
    layer.SetEnabled(false);
    layer.Draw(disabled.surface, Rect{0, 0, 800, 600});
    EXPECT_EQ(disabled.At(110, 480), 0);
}

TEST_F(LayerTest, LandingGapDropsOntoGroundOrAnotherBarrier) {
    Layer layer(disc.Context(), 100, 100, 0);
    layer.AddBound(0, 100, 800);
    Sprite* base = Add(layer, "block.bmp", 300, 100, Sprite::kSolid);  // standing on the ground
    base->SetBox(Rect{0, 0, 40, 40});
    Sprite* falling = Add(layer, "block.bmp", 100, 300, Sprite::kSolid);
    falling->SetBox(Rect{0, 0, 40, 40});
    int gapLeft = -1;
    int gapRight = -1;
    // Over plain ground the barrier falls to the ground line: its bottom at height 300 drops 200.
    EXPECT_EQ(layer.LandingGap(*falling, gapLeft, gapRight), 200);
    EXPECT_EQ(gapLeft, 0);
    EXPECT_EQ(gapRight, 0);
    // Over the base it lands on the base's top, 40 above the ground.
    falling->MoveBy(-200, 0);
    layer.SetScroll(0, 0);
    EXPECT_EQ(layer.LandingGap(*falling, gapLeft, gapRight), 160);
    EXPECT_EQ(base->X(), 300);
}

// On a slope the barrier settles on the lowest ground under it, whichever way the slope runs, so no gap
// opens under its low side; across a ditch deeper than half its height it rests on the edge.
TEST_F(LayerTest, BarriersSettleIntoSlopesButSpanDitches) {
    struct Case {
        const char* what;
        std::vector<std::array<int, 3>> bounds;  // x, y, len
        int drop;                                // from the box's bottom at height 300
    };
    const Case cases[] = {
        {"uphill", {{0, 100, 100}, {100, 104, 8}, {108, 108, 8}, {116, 112, 8}, {124, 116, 100}}, 196},
        {"downhill", {{0, 120, 100}, {100, 116, 8}, {108, 112, 8}, {116, 108, 8}, {124, 104, 100}}, 196},
        {"downhill listed right to left",
         {{124, 104, 100}, {116, 108, 8}, {108, 112, 8}, {100, 116, 8}},
         196},
        {"a ditch under the right half", {{0, 100, 120}, {120, 60, 100}}, 200},
        {"a ditch under the left half", {{0, 60, 120}, {120, 100, 100}}, 200},
        {"level ground", {{0, 100, 800}}, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Layer layer(disc.Context(), 100, 100, 0);
        for (const auto& [x, y, len] : c.bounds)
            layer.AddBound(x, y, len);
        Sprite* falling = Add(layer, "block.bmp", 100, 300, Sprite::kSolid);
        falling->SetBox(Rect{0, 0, 40, 40});
        int gapLeft = -1;
        int gapRight = -1;
        EXPECT_EQ(layer.LandingGap(*falling, gapLeft, gapRight), c.drop);
    }
}

// The queries look only at elements filed near them: an element found where it is now, after moving by
// itself, with its layer's scroll, or after a new picture or bound, and never where it was.
TEST_F(LayerTest, QueriesFindElementsWhereTheyAreNow) {
    Layer layer(disc.Context(), 100, 100, 0);
    Sprite* block = Add(layer, "block.bmp", 100, 100, Sprite::kSolid);  // screen (100, 460, 140, 500)
    Bitmap* man = Picture("man.bmp");
    auto collides = [&](int left) {
        bool touchedLeft = false;
        bool touchedRight = false;
        return layer.SideCollision(Rect{left, 450, left + 20, 470}, man, false, touchedLeft, touchedRight,
                                   false, nullptr);
    };
    auto groundAt = [&](int x) {
        int above = 0;
        int below = 0;
        return layer.GroundUnderBarriers(Segment{x, 0, 10}, above, below) ? above : -1;
    };
    EXPECT_TRUE(collides(90));
    EXPECT_EQ(groundAt(110), 140);

    block->MoveBy(-3000, 0);  // far to the right, many columns away
    EXPECT_FALSE(collides(90));
    EXPECT_EQ(groundAt(110), -1);
    EXPECT_TRUE(collides(3090));
    EXPECT_EQ(groundAt(3110), 140);

    layer.SetScroll(2900, 0);  // the block is now at screen x 200
    EXPECT_FALSE(collides(3090));
    EXPECT_TRUE(collides(190));
    EXPECT_EQ(groundAt(210), 140);

    // A new scene place counts from the next scroll, as for drawing.
    block->SetPosition(-700, 100);
    EXPECT_TRUE(collides(190));
    block->SetScroll(layer.GetOffsetX(), layer.GetOffsetY());
    EXPECT_FALSE(collides(190));
    EXPECT_TRUE(collides(-3610));

    // An element filed only once it has bounds; a bound reaching far beyond the picture counts for ground.
    Sprite* late = Add(layer, "block.bmp", 5000, 100, Sprite::kWalkOn, false);
    layer.SetScroll(0, 0);
    EXPECT_EQ(groundAt(5010), -1);
    late->AddBound(0, 0, 40);
    EXPECT_EQ(groundAt(5010), 140);
    layer.RemoveElement(late);
    EXPECT_EQ(groundAt(5010), -1);
    disc.Context().Bitmaps().Release(man);
}

// Elements far apart, left of the level, or wider than the index files by column, and queries longer than
// it looks through.
TEST_F(LayerTest, WideElementsAndLongQueriesAreAnsweredLikeShortOnes) {
    Layer layer(disc.Context(), 100, 100, 0);
    Add(layer, "block.bmp", -900, 100, Sprite::kSolid);
    Sprite* floor = Add(layer, "block.bmp", 0, 0, Sprite::kWalkOn, false);
    floor->AddBound(0, 0, 20000);
    Add(layer, "block.bmp", 12000, 200, Sprite::kSolid);
    struct Case {
        Segment segment;
        int above;
        int below;
    };
    const Case cases[] = {
        {{-890, 0, 10}, 140, kNoSurface},  // left of the level
        {{15000, 0, 10},
         kNoSurface,
         kNoSurface},  // the floor's bound reaches here, but it is far from its picture
        {{35, 0, 10}, 40, kNoSurface},
        {{12010, 0, 10}, 240, kNoSurface},
        {{12010, 260, 10}, kNoSurface, 20},
        {{-1000, 0, 100000}, 40, kNoSurface},  // across everything: the nearest of all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.segment.x) + " len " + std::to_string(c.segment.len));
        int above = 0;
        int below = 0;
        layer.GroundUnderBarriers(c.segment, above, below);
        EXPECT_EQ(above, c.above);
        EXPECT_EQ(below, c.below);
    }
    // The ground lines: the first in the file answers, even when it starts columns away from the question.
    layer.AddBound(-5000, 100, 60000);
    layer.AddBound(3000, 150, 10);
    EXPECT_EQ(layer.GroundFromBounds(Segment{3002, 120, 4}), -20);
    EXPECT_EQ(layer.GroundFromBounds(Segment{-4990, 120, 4}), -20);
    EXPECT_EQ(layer.GroundFromBounds(Segment{60000, 120, 4}), kNoSurface);
    layer.AddBound(60000, 90, 10);
    EXPECT_EQ(layer.GroundFromBounds(Segment{60002, 120, 4}), -30);
}

// Of two barriers that both touch, the newer decides the side, wherever the older one is filed.
TEST_F(LayerTest, TheNewestTouchingBarrierDecidesTheSide) {
    Bitmap* wide = Picture("block.bmp");
    for (bool newerOnTheRight : {true, false}) {
        SCOPED_TRACE(newerOnTheRight ? "newer on the right" : "newer on the left");
        Layer layer(disc.Context(), 100, 100, 0);
        // The box runs from 120 to 160: one block meets its left edge, the other its right edge.
        const int olderX = newerOnTheRight ? 100 : 150;
        const int newerX = newerOnTheRight ? 150 : 100;
        Add(layer, "block.bmp", olderX, 100, Sprite::kSolid);
        Add(layer, "block.bmp", newerX, 100, Sprite::kSolid);
        bool left = false;
        bool right = false;
        ASSERT_TRUE(layer.SideCollision(Rect{120, 450, 160, 470}, wide, false, left, right, false, nullptr));
        EXPECT_EQ(right, newerOnTheRight);
        EXPECT_EQ(left, !newerOnTheRight);
    }
    disc.Context().Bitmaps().Release(wide);
}

}  // namespace
