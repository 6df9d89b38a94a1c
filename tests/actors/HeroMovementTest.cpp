// How frames move the Hero: small steps, falls and landings, the level's edges, barriers, the camera,
// shortened jumps, the respawn and the recentring after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeroFixture.h"
#include "anim/Segment.h"

namespace {

using herotest::HeroTestBase;
using herotest::kGround;

constexpr uint32_t kLeft = 0x04;
constexpr uint32_t kRight = 0x08;
constexpr uint32_t kUp = 0x10;
constexpr uint32_t kShift = 0x80;
constexpr int32_t kNone = kNoSurface;

class HeroMovementTest : public HeroTestBase {
  protected:
    void ScrollTo(int32_t viewX) { layer->SetScroll(viewX, 0); }
    int32_t View() const { return layer->GetOffsetX(); }

    // Ticks every 100 ms with the keys until the condition holds; false after limit ticks.
    template <typename Condition>
    bool TickUntil(uint32_t keys, Condition done, int limit = 100) {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            TickAfter(100, keys);
        }
        return done();
    }
};

TEST_F(HeroMovementTest, ResolveMoveStepsUpAndDownAtMostTenPixels) {
    struct Case {
        int32_t above;
        int32_t below;
        int32_t y;
        int32_t belowAfter;
    };
    const Case cases[] = {
        {10, 0, 110, kNone},     // a 10-pixel step up
        {11, 0, 100, 0},         // 11 pixels: no change of height
        {kNone, 10, 90, kNone},  // a 10-pixel step down
        {kNone, 11, 100, 11},    // a ledge: left to the footing check
        {0, 0, 100, 0},         {kNone, kNone, 100, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.above) + " above, " + std::to_string(c.below) + " below");
        Point p{205, 100};
        int32_t above = c.above;
        int32_t below = c.below;
        EXPECT_TRUE(hero->ResolveMove(p, above, below, true));
        EXPECT_EQ(p.y, c.y);
        EXPECT_EQ(p.x, 205);
        EXPECT_EQ(below, c.belowAfter);
    }
    // Inside a surface with nothing under it he is put on top where he stands, but walking into it along
    // the ground it is a wall to jump: he stays at his height and does not move on.
    Point inPlace{hero->X(), 100};
    int32_t inside = 25;
    int32_t nothing = kNone;
    EXPECT_TRUE(hero->ResolveMove(inPlace, inside, nothing, true));
    EXPECT_EQ(inPlace.y, 125);
    Point sideways{hero->X() + 5, 100};
    inside = 25;
    nothing = kNone;
    EXPECT_FALSE(hero->ResolveMove(sideways, inside, nothing, true));
    EXPECT_EQ(sideways.y, 100);
    // A held Hero is not adjusted at all.
    hero->Disable();
    Point p{205, 100};
    int32_t above = 10;
    int32_t below = 0;
    EXPECT_FALSE(hero->ResolveMove(p, above, below, true));
    EXPECT_EQ(p.y, 100);
}

TEST_F(HeroMovementTest, AFallLandsOnTheHighestSupportBelow) {
    struct Case {
        int32_t y;
        int32_t above;
        int32_t below;
        int32_t target;
        int32_t yAfter;
    };
    // Every fall starts at height 150 over a support 50 below: the target is 100.
    const Case cases[] = {
        {130, kNone, 10, 120, 130},  // a surface appeared higher up
        {130, kNone, 60, 100, 130},  // still above the target
        {90, 10, kNone, 100, 100},   // passed the target: put on it
        {90, kNone, 20, 70, 90},     // the support moved away: the fall goes on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        StandAt(200);
        EXPECT_FALSE(hero->FootingCheck("walk", 200, 150, kNone, 50));
        ASSERT_TRUE(hero->IsFalling());
        ASSERT_EQ(hero->FallTarget(), 100);
        EXPECT_EQ(Playing(), "drop");
        Point p{200, c.y};
        int32_t above = c.above;
        int32_t below = c.below;
        hero->ResolveMove(p, above, below, true);
        EXPECT_EQ(hero->FallTarget(), c.target);
        EXPECT_EQ(p.y, c.yAfter);
    }
}

TEST_F(HeroMovementTest, TheFootingCheckStartsAndEndsFalls) {
    struct Case {
        const char* animation;
        int32_t below;
        bool unchanged;
        const char* after;
        bool falling;
    };
    const Case cases[] = {
        {"drop", kNone, false, "landing", false},   {"drop", 10, false, "landing", false},
        {"drop", 11, true, "drop", true},           {"default", 0, true, "default", false},
        {"default", kNone, true, "default", false}, {"walk", 1, false, "drop", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " " + std::to_string(c.below));
        StandAt(200);
        if (std::string(c.animation) == "drop")
            hero->FootingCheck("walk", 200, 150, kNone, 50);
        hero->SetPlaying(false);
        hero->SetAnimation(c.animation, false, false);
        EXPECT_EQ(hero->FootingCheck(c.animation, 200, 100, kNone, c.below), c.unchanged);
        EXPECT_EQ(Playing(), c.after);
        EXPECT_EQ(hero->IsFalling(), c.falling);
    }
}

TEST_F(HeroMovementTest, TheCameraKeepsTheHeroInTheMiddle) {
    struct Case {
        int32_t view;
        int32_t x;
        int32_t newX;
        bool heroMoves;
        int32_t viewAfter;
    };
    const Case cases[] = {
        {0, 200, 205, true, 0},       {0, 398, 403, false, 5},      {500, 400, 405, false, 505},
        {300, 400, 395, false, 295},  {1600, 400, 405, true, 1600}, {1595, 400, 405, true, 1595},
        {1600, 600, 605, true, 1600}, {0, 50, 45, true, 0},         {700, 400, 400, true, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.view) + ": " + std::to_string(c.x) + " to " + std::to_string(c.newX));
        ScrollTo(c.view);
        hero->SetPosition(c.x, kGround);
        EXPECT_EQ(hero->CameraFollow(c.newX, kGround), c.heroMoves);
        EXPECT_EQ(View(), c.viewAfter);
    }
}

TEST_F(HeroMovementTest, WalkingScrollsTheLevelOnceTheHeroReachesTheMiddle) {
    StandAt(390);
    hero->Tick(kRight);
    TickAfter(100, kRight);
    EXPECT_EQ(hero->X(), 395);
    EXPECT_EQ(View(), 0);
    TickAfter(100, kRight);
    TickAfter(100, kRight);
    EXPECT_EQ(hero->X(), 395);
    EXPECT_EQ(View(), 10);
}

TEST_F(HeroMovementTest, TheLevelsEdgesStopTheWalkWithTheBodyAtTheEdge) {
    // The body is the 20-pixel picture around the reference point: it touches the edge at x 10.
    StandAt(32);
    hero->Tick(kLeft);
    TickUntil(
        kLeft, [] { return false; }, 8);
    EXPECT_EQ(hero->X(), 10);
    EXPECT_EQ(hero->Y(), kGround);
    EXPECT_EQ(Playing(), "default") << "walking on the spot at the edge";
    // Facing away from the edge he walks again.
    TickUntil(
        kRight, [] { return false; }, 8);
    EXPECT_GT(hero->X(), 15);

    ScrollTo(1600);
    StandAt(780);
    hero->Tick(kRight);
    TickUntil(
        kRight, [] { return false; }, 8);
    EXPECT_EQ(hero->X(), 790);
    EXPECT_EQ(View(), 1600);
    EXPECT_EQ(Playing(), "default");
}

TEST_F(HeroMovementTest, ASolidBarrierStopsOnlyTheSideItIsOn) {
    AddBox(300);
    StandAt(280);
    hero->Tick(kRight);
    TickUntil(
        kRight, [] { return false; }, 8);
    EXPECT_EQ(hero->X(), 290);
    EXPECT_EQ(hero->Y(), kGround);
    hero->Tick(kLeft);
    TickUntil(
        kLeft, [] { return false; }, 4);
    EXPECT_LT(hero->X(), 290);
}

TEST_F(HeroMovementTest, ADropIntoTheSceneLandsOnABarrierTopAndDrawsInFront) {
    AddBox(300);
    hero->Reset(320);
    ASSERT_EQ(hero->Y(), 700);
    ASSERT_TRUE(TickUntil(0, [&] { return Playing() == "landing"; }));
    EXPECT_EQ(hero->Y(), kGround + 40);
    EXPECT_TRUE(hero->InFront());
    EXPECT_FALSE(hero->IsFalling());
    TickAfter(100, 0);
    TickAfter(100, 0);
    EXPECT_EQ(Playing(), "default");
    EXPECT_EQ(hero->Y(), kGround + 40);

    hero->Reset(200);
    ASSERT_TRUE(TickUntil(0, [&] { return Playing() == "landing"; }));
    EXPECT_EQ(hero->Y(), kGround);
    EXPECT_FALSE(hero->InFront());
}

class HeroLedgeTest : public HeroMovementTest {
  protected:
    // Ground at 100 up to x 300, a step of 10 up to x 400, then ground 50 lower.
    void AddGround() override {
        layer->AddBound(0, kGround, 300);
        layer->AddBound(300, kGround + 10, 100);
        layer->AddBound(400, kGround - 50, 2000);
    }
};

TEST_F(HeroLedgeTest, SmallStepsAreTakenAndALedgeIsFallenFrom) {
    StandAt(290);
    hero->Tick(kRight);
    ASSERT_TRUE(TickUntil(
        kRight, [&] { return hero->Y() == kGround + 10; }, 6));
    EXPECT_FALSE(hero->IsFalling());
    ASSERT_TRUE(TickUntil(
        kRight, [&] { return hero->IsFalling(); }, 30));
    EXPECT_EQ(Playing(), "drop_move");
    EXPECT_EQ(hero->FallTarget(), kGround - 50);
    const int32_t x = hero->X();
    ASSERT_TRUE(TickUntil(
        0, [&] { return !hero->IsFalling(); }, 30));
    EXPECT_EQ(Playing(), "landing");
    // The fall ends within 10 pixels of the ground; the landing steps down the rest.
    EXPECT_LE(hero->Y() - (kGround - 50), Hero::kStepLimit);
    TickAfter(100, 0);
    EXPECT_EQ(hero->Y(), kGround - 50);
    EXPECT_EQ(hero->X(), x);
    EXPECT_FALSE(hero->InFront());
}

TEST_F(HeroMovementTest, JumpsThatWouldEndInABarrierAreShortened) {
    struct Case {
        uint32_t keys;
        std::vector<int32_t> boxes;
        const char* animation;
        bool jumpMoving;
    };
    // From x 200 facing right: the long jump lands at 280, the short one at 220; the running ones at 320
    // and 240.
    const Case cases[] = {
        {kUp | kRight, {}, "walk_jump", true},
        {kUp | kRight, {280}, "walk_jump_small", true},
        {kUp | kRight, {215, 280}, "jump", false},
        {kShift | kUp | kRight, {300}, "run_salto_small", true},
        {kShift | kUp | kRight, {225, 300}, "salto", false},
        {kShift | kUp | kRight, {500}, "run_salto", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        std::vector<Sprite*> boxes;
        for (int32_t x : c.boxes)
            boxes.push_back(AddBox(x));
        StandAt(200);
        hero->Tick(c.keys);
        EXPECT_EQ(Playing(), c.animation);
        EXPECT_EQ(hero->IsJumpMoving(), c.jumpMoving);
        EXPECT_TRUE(hero->Facing());
        for (Sprite* box : boxes)
            layer->RemoveElement(box);
    }
}

TEST_F(HeroMovementTest, RespawnPutsTheHeroOnTheGroundAndRecentresTheCamera) {
    struct Case {
        int32_t view;
        int32_t x;
        int steps;
        int32_t xAfter;
        int32_t viewAfter;
    };
    const Case cases[] = {
        {0, 100, 0, 100, 0},      // at the level's start: no recentring
        {500, 400, 0, 400, 500},  // already in the middle
        {0, 420, 3, 399, 21},     // 20 to the left: three steps of 7
        {200, 100, 29, 303, 0},   // never scrolls past the level's start
        {1000, 386, 2, 400, 986},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.view) + " " + std::to_string(c.x));
        ScrollTo(c.view);
        StandAt(c.x);
        hero->SetPosition(c.x, kGround + 60);
        hero->Disable();
        hero->Respawn(true);
        EXPECT_EQ(hero->Y(), kGround);
        EXPECT_TRUE(hero->IsVisible());
        EXPECT_EQ(Playing(), "default");
        EXPECT_EQ(hero->KeyFacing(), 1);
        EXPECT_EQ(hero->IsRecentring(), c.steps > 0);
        EXPECT_EQ(hero->IsControllable(), c.steps == 0);
        int ticks = 0;
        bool lastTick = true;
        while (hero->IsRecentring() && ticks < 100) {
            lastTick = TickAfter(10, 0);
            ++ticks;
        }
        EXPECT_EQ(ticks, c.steps == 0 ? 0 : c.steps + 1);
        // The tick that ends the recentring moves nothing else.
        EXPECT_EQ(lastTick, c.steps == 0);
        EXPECT_TRUE(hero->IsControllable());
        EXPECT_EQ(hero->X(), c.xAfter);
        EXPECT_EQ(View(), c.viewAfter);
    }
}

}  // namespace
