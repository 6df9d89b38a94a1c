/*
 * Checks sprite geometry, hit tests and spacing on an 800x600 screen, and then the movie-driven
 * SceneAnimation. Sprite positions give the height of the lower edge above the screen's bottom,
 * while rectangles count downwards from the top, so most expected values come from 600 minus a
 * height. The sprite tests borrow bitmaps made in memory. The scene tests open a movie from a data
 * disc and drive it by setting the fake clock and the random seed before each Update.
 */
#include "anim/Sprite.h"

#include <gtest/gtest.h>

#include <memory>

#include "anim/AnimFixtures.h"
#include "anim/SceneAnimation.h"
#include "graphics/Bitmap.h"
#include "platform/Random.h"

namespace {

using fixtures::Filled;

void ExpectRect(const Rect& rect, int left, int top, int right, int bottom) {
    EXPECT_EQ(rect.left, left);
    EXPECT_EQ(rect.top, top);
    EXPECT_EQ(rect.right, right);
    EXPECT_EQ(rect.bottom, bottom);
}

// A sprite with a picture that belongs to the test.
std::unique_ptr<Sprite> SpriteOf(Bitmap& picture, int x, int y, int kind) {
    // The borrowed flag is set before the picture, so the sprite does not take ownership of the
    // caller's bitmap, which has to outlive it. The scroll call then works out the top edge from
    // the picture's height.
    auto sprite = std::make_unique<Sprite>(x, y, 0, 0, kind);
    sprite->SetPictureBorrowed(true);
    sprite->SetPicture(&picture);
    sprite->SetScroll(0, 0);
    return sprite;
}

TEST(Sprite, ThePictureSizeReachesTheTopAtTheNextScroll) {
    Bitmap picture = testpic::MakeBitmap(Filled(40, 30, 'A'));
    Sprite sprite(100, 50, 0, 0, Sprite::kScenery);
    // Without a picture the rectangle is empty and lies at 600 - 50 = 550.
    ExpectRect(sprite.ScreenRect(), 100, 550, 100, 550);
    sprite.SetPictureBorrowed(true);
    sprite.SetPicture(&picture);
    EXPECT_EQ(sprite.Width(), 40);
    EXPECT_EQ(sprite.Height(), 30);
    // Setting the picture only extends the right and bottom edges, so the sprite hangs 30 pixels
    // too low until SetScroll puts the top at 600 - 50 - 30 = 520.
    ExpectRect(sprite.ScreenRect(), 100, 550, 140, 580);
    sprite.SetScroll(0, 0);
    ExpectRect(sprite.ScreenRect(), 100, 520, 140, 550);
    sprite.SetScroll(30, 10);
    // Scrolling by (30, 10) moves the rectangle 30 to the left and 10 down.
    ExpectRect(sprite.ScreenRect(), 70, 530, 110, 560);
    EXPECT_EQ(sprite.KindText(), "DIB");
}

TEST(Sprite, MovingAndTheBox) {
    Bitmap picture = testpic::MakeBitmap(Filled(40, 30, 'A'));
    auto sprite = SpriteOf(picture, 100, 50, Sprite::kSolid);
    // The two directions differ in sign: x falls from 100 to 90 while the height rises from 50 to
    // 55. The rectangle follows at once, without a scroll.
    sprite->MoveBy(10, 5);
    EXPECT_EQ(sprite->X(), 90);
    EXPECT_EQ(sprite->Y(), 55);
    ExpectRect(sprite->ScreenRect(), 90, 515, 130, 545);
    sprite->SetBox(Rect{2, 3, 12, 23});
    // The box is relative to the top left corner (90, 515), so its left is 90 + 2 and its top 515
    // + 3.
    ExpectRect(sprite->BoxOnScreen(), 92, 518, 102, 538);
    // SetPosition keeps the rectangle until the next scroll.
    sprite->SetPosition(0, 0);
    ExpectRect(sprite->ScreenRect(), 90, 515, 130, 545);
    sprite->SetScroll(0, 0);
    ExpectRect(sprite->ScreenRect(), 0, 570, 40, 600);
}

TEST(Sprite, GroundProbeMeasuresToEveryOverlappingBound) {
    Bitmap picture = testpic::MakeBitmap(Filled(40, 30, 'A'));
    // Screen rectangle (100, 520, 140, 550): the top bound lies at height 80, the lower one at height 60.
    auto sprite = SpriteOf(picture, 100, 50, Sprite::kSolid);
    int above = 0;
    int below = 0;
    // The segment lies over the sprite, but a sprite without bounds does not answer.
    EXPECT_FALSE(sprite->GroundProbe(Segment{110, 70, 10}, above, below));
    // The first bound covers x 100 to 120 at screen row 520, the second x 120 to 140 at row 540.
    sprite->AddBound(0, 0, 20);
    sprite->AddBound(20, 20, 20);
    struct Case {
        Segment segment;
        bool answers;
        int above;
        int below;
    };
    // A segment is x, height and length. At x 115 it reaches 125 and overlaps both bounds: from
    // height 70 the upper is 80 - 70 = 10 above and the lower 70 - 60 = 10 below. A bound at
    // exactly the segment's height counts as above, with distance 0, and hides the farther one at
    // 80.
    const Case cases[] = {
        {{105, 70, 10}, true, 10, kNoSurface},
        {{105, 90, 10}, true, kNoSurface, 10},
        {{115, 70, 10}, true, 10, 10},
        {{115, 60, 10}, true, 0, kNoSurface},
        // Touching the sprite's edges passes the first test, but a bound must overlap strictly.
        {{140, 70, 10}, true, kNoSurface, kNoSurface},
        {{90, 70, 10}, true, kNoSurface, kNoSurface},
        {{141, 70, 10}, false, kNoSurface, kNoSurface},
        {{89, 70, 10}, false, kNoSurface, kNoSurface},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.segment.x) + ", " + std::to_string(c.segment.y));
        EXPECT_EQ(sprite->GroundProbe(c.segment, above, below), c.answers);
        EXPECT_EQ(above, c.above);
        EXPECT_EQ(below, c.below);
    }
}

// The '*' pixel at the top right is pure blue, the key colour, so a point there misses the keyed
// sprite and hits the unkeyed one. Right and bottom edges are exclusive: x 12 and y 600 are
// outside. Scenery is not hit even on an opaque pixel.
TEST(Sprite, PixelHitNeedsAnOpaquePixelOfABarrier) {
    Bitmap keyed = testpic::MakeBitmap({"A*", "AA"});
    keyed.SetTransparentColour(0, 0, 255);
    Bitmap plain = testpic::MakeBitmap({"A*", "AA"});
    auto barrier = SpriteOf(keyed, 10, 0, Sprite::kSolid);  // screen (10, 598, 12, 600)
    auto scenery = SpriteOf(keyed, 10, 0, Sprite::kScenery);
    auto unkeyed = SpriteOf(plain, 10, 0, Sprite::kHidden);
    EXPECT_TRUE(barrier->PixelHit(10, 598));
    EXPECT_FALSE(barrier->PixelHit(11, 598));
    EXPECT_TRUE(barrier->PixelHit(11, 599));
    EXPECT_FALSE(barrier->PixelHit(12, 599));
    EXPECT_FALSE(barrier->PixelHit(10, 600));
    EXPECT_FALSE(scenery->PixelHit(10, 598));
    // Without a colour key every pixel is opaque.
    EXPECT_TRUE(unkeyed->PixelHit(11, 598));
    // A sprite without a picture has no pixel to hit.
    Sprite empty(0, 0, 0, 0, Sprite::kSolid);
    EXPECT_FALSE(empty.PixelHit(0, 600));
}

TEST(Sprite, StackGapAndOverlap) {
    Bitmap picture = testpic::MakeBitmap(Filled(40, 20, 'A'));
    // Upper: screen (100, 380, 140, 400). Lower: screen (110, 450, 150, 470).
    auto upper = SpriteOf(picture, 100, 200, Sprite::kSolid);
    auto lower = SpriteOf(picture, 110, 130, Sprite::kSolid);
    for (Sprite* s : {upper.get(), lower.get()}) {
        s->SetBox(Rect{0, 0, 40, 20});
    }
    int gapLeft = 0;
    int gapRight = 0;
    bool free = true;
    // Boxes alone give no distance; bounds are needed before a gap is measured.
    EXPECT_EQ(upper->StackGap(*lower, 10, gapLeft, gapRight, free), -kNoSurface);
    upper->AddBound(0, 0, 40);
    lower->AddBound(0, 0, 40);
    // The result is the upper sprite's bottom minus the lower one's top, 400 - 450 = -50, negative
    // while there is air between them. A reach of 10 stays within that gap, while 60 crosses it
    // and clears the free flag.
    EXPECT_EQ(upper->StackGap(*lower, 10, gapLeft, gapRight, free), -50);
    EXPECT_TRUE(free);
    EXPECT_EQ(gapLeft, 0);
    EXPECT_EQ(gapRight, 0);
    EXPECT_EQ(upper->StackGap(*lower, 60, gapLeft, gapRight, free), -50);
    EXPECT_FALSE(free);
    // Lowered by 50 the bottom edge just touches 450, which is no overlap; one pixel more is. In
    // the third call the sideways shift of 51 clears the 40-pixel boxes despite the 60 down.
    EXPECT_FALSE(upper->OverlapsAt(*lower, 0, 50));
    EXPECT_TRUE(upper->OverlapsAt(*lower, 0, 51));
    EXPECT_FALSE(upper->OverlapsAt(*lower, -51, 60));

    // Side by side at the same height: the one to the left is pushed by the overlap plus one.
    auto beside = SpriteOf(picture, 130, 130, Sprite::kSolid);  // screen (130, 450, 170, 470)
    beside->SetBox(Rect{0, 0, 40, 20});
    beside->AddBound(0, 0, 40);
    gapLeft = gapRight = 0;
    free = false;
    // Both span rows 450 to 470, so the result is 20. They share x 130 to 150, 20 pixels, and the
    // push of 21 appears on the side facing the other sprite.
    EXPECT_EQ(lower->StackGap(*beside, 0, gapLeft, gapRight, free), 20);
    EXPECT_EQ(gapLeft, 0);
    EXPECT_EQ(gapRight, 21);
    EXPECT_EQ(beside->StackGap(*lower, 0, gapLeft, gapRight, free), 20);
    EXPECT_EQ(gapLeft, 21);
}

class SceneAnimationTest : public testing::Test {
  protected:
    void SetUp() override {
        std::vector<std::vector<std::string>> frames;
        for (int i = 0; i < 10; ++i)
            frames.push_back(Filled(4, 2, static_cast<char>('a' + i)));
        disc.AddMovie("water.anm", frames);
        ASSERT_TRUE(disc.Open());
        // The clock is set before a test builds its animation, so playing starts at 1000.
        disc.backend.now = 1000;
    }

    static int Shown(const Sprite& sprite) { return sprite.Picture()->PixelAt(0, 0, false); }

    fixtures::DataDisc disc;
};

TEST_F(SceneAnimationTest, PlaysAtTwelveFramesASecondAndLoops) {
    SceneAnimation water(disc.Context(), "water.anm", 10, 20, 0, 0, false);
    ASSERT_TRUE(water.HasMovie());
    EXPECT_EQ(water.Kind(), Sprite::kSolid);
    EXPECT_TRUE(water.PictureBorrowed());
    EXPECT_EQ(water.Width(), 4);
    EXPECT_FALSE(water.IsPaused());
    struct Step {
        uint32_t at;
        char frame;
    };
    // Clock frames 0 and 1 both show the first movie frame; clock frame 11 starts a new pass.
    const Step steps[] = {{1000, 'a'}, {1100, 'a'}, {1160, 'b'}, {1820, 'j'},
                          {1890, 'j'}, {1920, 'a'}, {2000, 'a'}, {2080, 'b'}};
    for (const Step& s : steps) {
        disc.backend.now = s.at;
        water.Update();
        EXPECT_EQ(Shown(water), s.frame) << "at " << s.at;
    }
}

TEST_F(SceneAnimationTest, RandomOnesPauseUntilTheGeneratorReleasesThem) {
    // A seed whose next number modulo 200 is 0 releases a pause that is younger than a second.
    auto seedGiving = [](int wanted) {
        // The search itself draws from the generator, so callers must seed again with the result
        // before Update.
        for (uint32_t seed = 0;; ++seed) {
            platform::SeedRandom(seed);
            if (platform::Random() % 200 == wanted)
                return seed;
        }
    };
    SceneAnimation water(disc.Context(), "water.anm", 10, 20, 0, 0, true);
    EXPECT_TRUE(water.IsPaused());
    disc.backend.now = 1500;
    platform::SeedRandom(seedGiving(1));
    water.Update();
    EXPECT_TRUE(water.IsPaused());
    EXPECT_EQ(Shown(water), 'a');
    platform::SeedRandom(seedGiving(0));
    water.Update();
    EXPECT_FALSE(water.IsPaused());
    // The pause did not stop the clock: 500 ms after the start is clock frame 6, which shows movie
    // frame 5, 'f'.
    EXPECT_EQ(Shown(water), 'f');
    // The pass ends on its last frame with a new pause.
    disc.backend.now = 1850;
    water.Update();
    EXPECT_TRUE(water.IsPaused());
    EXPECT_EQ(Shown(water), 'j');
}

TEST_F(SceneAnimationTest, AnOpenedMovieReseedsTheGenerator) {
    platform::SeedRandom(12345);
    // Repeats by hand what opening does: one draw modulo 9 becomes the new seed. An extra or
    // missing draw in the constructor would change the number compared below.
    const int seed = platform::Random() % 9;
    platform::SeedRandom(static_cast<uint32_t>(seed));
    const int expected = platform::Random();

    platform::SeedRandom(12345);
    SceneAnimation water(disc.Context(), "water.anm", 0, 0, 0, 0, false);
    EXPECT_EQ(platform::Random(), expected);
}

TEST_F(SceneAnimationTest, AMovieThatDoesNotOpenShowsNothing) {
    testing::internal::CaptureStderr();
    SceneAnimation refused(disc.Context(), "../water.anm", 0, 0, 0, 0, false);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("../water.anm"), std::string::npos);
    // Built with the random flag set, yet without a movie it must not start paused, and Update has
    // to cope with the null picture.
    SceneAnimation missing(disc.Context(), "none.anm", 0, 0, 0, 0, true);
    for (SceneAnimation* s : {&refused, &missing}) {
        EXPECT_FALSE(s->HasMovie());
        s->Update();
        EXPECT_EQ(s->Picture(), nullptr);
        EXPECT_FALSE(s->IsPaused());
    }
}

}  // namespace
