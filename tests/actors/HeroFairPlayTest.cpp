// What keeps play fair for the Hero: a lost heart puts him out of reach of what cost it and safe for a
// while, a run starts with him standing, the strike starts at once, and a blocked walk stands still.
#include <gtest/gtest.h>

#include "HeroFixture.h"
#include "anim/Segment.h"

namespace {

using herotest::HeroTestBase;
using herotest::kGround;

constexpr uint32_t kRight = 0x08;
constexpr uint32_t kSpace = 0x20;
constexpr int32_t kBodyHalf = 10;  // the fixture's 20-pixel picture, which is also its body

class HeroFairPlayTest : public HeroTestBase {};

TEST_F(HeroFairPlayTest, AHeartLostToAnOpponentPutsHimOutOfItsReachAheadOfHim) {
    struct Case {
        int32_t facing;
        bool boxAhead;
    };
    // The box, once added, stays: its case goes last.
    const Case cases[] = {{1, false}, {0, false}, {1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.facing) + (c.boxAhead ? " with a box" : ""));
        layer->SetScroll(0, 0);
        StandAt(200);
        hero->SetKeyFacing(c.facing);
        if (c.boxAhead)
            AddBox(380);
        // The opponent covers level columns 190 to 230; the Hero stands at 200.
        hero->NoteDanger(190, 230);
        hero->LoseHeart();
        EXPECT_EQ(hero->Energy(), 8);
        const int32_t x = layer->GetOffsetX() + hero->X();
        if (c.facing == 0) {
            EXPECT_LE(x + kBodyHalf, 190 - Hero::kSafeDistance);
            EXPECT_EQ(hero->Y(), kGround);
        } else {
            EXPECT_GE(x - kBodyHalf, 230 + Hero::kSafeDistance);
            // Put down on the box's top or beside it, never in it.
            const bool onTop = hero->Y() == kGround + 40;
            EXPECT_TRUE(onTop || hero->Y() == kGround) << hero->Y();
            if (!onTop && c.boxAhead) {
                EXPECT_TRUE(x - kBodyHalf >= 420 || x + kBodyHalf <= 380) << x;
            }
        }
        EXPECT_TRUE(hero->IsSafe());
    }
}

TEST_F(HeroFairPlayTest, AfterALostHeartNothingHurtsHimForTwoSeconds) {
    hero->NoteDanger(190, 230);
    hero->LoseHeart();
    hero->Hit(false, 1, true);
    EXPECT_EQ(hero->Energy(), 8) << "a forced hit landed while he was safe";
    TickAfter(Hero::kSafeBlinkMs + 1, 0);
    EXPECT_FALSE(hero->IsSafe());
    hero->Hit(false, 1, true);
    EXPECT_EQ(hero->Energy(), 7);
    // An ordinary hit's blinking is no shield against a forced one.
    hero->Hit(false, 1, true);
    EXPECT_EQ(hero->Energy(), 6);
}

TEST_F(HeroFairPlayTest, ARunStartsWithHisFeetOnWhatIsUnderHim) {
    hero->Reset(200);
    ASSERT_EQ(hero->Y(), 700);
    hero->StandOnGround();
    EXPECT_EQ(hero->Y(), kGround);
    AddBox(190);
    hero->Reset(200);
    hero->StandOnGround();
    EXPECT_EQ(hero->Y(), kGround + 40);
}

TEST_F(HeroFairPlayTest, TheStrikeCutsIntoAWalkAtOnce) {
    hero->Tick(kRight);
    TickAfter(110, kRight);
    ASSERT_EQ(Playing(), "walk");
    ASSERT_LT(hero->FrameIndex(), 3) << "the fixture's walk stops only at its last frame";
    TickAfter(10, kSpace);
    EXPECT_EQ(Playing(), "udar");
    EXPECT_FALSE(hero->PendingSet());
}

TEST_F(HeroFairPlayTest, WalkingIntoABarrierHeStandsInsteadOfWalkingOnTheSpot) {
    AddBox(300);
    StandAt(285);
    hero->Tick(kRight);
    for (int i = 0; i < 10; ++i)
        TickAfter(100, kRight);
    EXPECT_LE(hero->X() + kBodyHalf, 300 + 5);
    EXPECT_EQ(Playing(), "default");
    EXPECT_EQ(hero->KeyFacing(), 1);
}

}  // namespace
