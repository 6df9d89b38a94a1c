// The assist mode as the Hero feels it: a slowed clock moves him less in the same time, and with no damage
// nothing takes his hearts.
#include <gtest/gtest.h>

#include <string>

#include "HeroFixture.h"
#include "anim/FrameClock.h"

namespace {

using herotest::HeroTestBase;

constexpr uint32_t kRight = 0x08;

class HeroAssistTest : public HeroTestBase {
  protected:
    void TearDown() override {
        disc.Context().Clock().SetSpeed(100);
        HeroTestBase::TearDown();
    }

    // Where he stands in the level after walking right for ms at the given speed.
    int32_t WalkedFor(uint32_t ms, int speedPercent) {
        StandAt(200);
        disc.Context().Clock().SetSpeed(speedPercent);
        const int32_t start = hero->X() + layer->GetOffsetX();
        for (uint32_t passed = 0; passed < ms; passed += 20)
            TickAfter(20, kRight);
        disc.Context().Clock().SetSpeed(100);
        return hero->X() + layer->GetOffsetX() - start;
    }
};

TEST_F(HeroAssistTest, AtHalfSpeedHeWalksHalfAsFarInTheSameTime) {
    const int32_t full = WalkedFor(4000, 100);
    ASSERT_GT(full, 100) << "he did not walk";
    // Slowed, he walks about as far as at full speed in the game time that passed; the frames of the finer
    // slowed ticks change at slightly other moments, so a few steps of 5 pixels may differ.
    const int32_t half = WalkedFor(4000, 50);
    EXPECT_NEAR(half, WalkedFor(2000, 100), 20);
    EXPECT_LT(half, full * 6 / 10);
    EXPECT_NEAR(WalkedFor(4000, 70), WalkedFor(2800, 100), 20);
}

TEST_F(HeroAssistTest, WithNoDamageHitsFlashButTakeNothing) {
    struct Case {
        const char* what;
        bool nonLethal;
        int32_t damage;
        bool force;
    };
    const Case cases[] = {
        {"an opponent's blow", false, 2, false}, {"a whole heart", false, 4, false},
        {"a mine's forced hit", false, 1, true}, {"swallowed", true, 2, true},
        {"more than he has", false, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StandAt(200);
        hero->SetNoDamage(true);
        hero->Hit(c.nonLethal, c.damage, c.force);
        EXPECT_EQ(hero->Energy(), 12);
        EXPECT_FALSE(hero->IsDying());
        EXPECT_FALSE(hero->IsFinishing()) << "the run goes on";
        EXPECT_TRUE(hero->IsBlinking()) << "the hit still shows";
    }
    StandAt(200);
    hero->LoseHeart();
    EXPECT_EQ(hero->Energy(), 12) << "the catcher's heart";
    EXPECT_TRUE(hero->IsBlinking()) << "spared, he flashes";
    hero->SetNoDamage(false);
    hero->LoseHeart();
    EXPECT_EQ(hero->Energy(), 8) << "off again, hearts are lost";
}

TEST_F(HeroAssistTest, WithNoDamageMineEffectsOnlyShowForASecond) {
    StandAt(200);
    hero->SetNoDamage(true);
    for (int timer = 0; timer < 3; ++timer) {
        hero->SetTimer(timer, 10);
        EXPECT_EQ(hero->Timer(timer), 1) << "timer " << timer;
    }
    hero->SecondTick();
    for (int timer = 0; timer < 3; ++timer)
        EXPECT_EQ(hero->Timer(timer), 0) << "timer " << timer << " still runs";
    hero->SetNoDamage(false);
    hero->SetTimer(Hero::kFrozenTimer, 10);
    EXPECT_EQ(hero->Timer(Hero::kFrozenTimer), 10) << "off again, the whole effect";
}

}  // namespace
