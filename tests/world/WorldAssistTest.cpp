// A run takes the assist mode chosen in the settings when it starts, and gives the clock back when it ends.
#include <gtest/gtest.h>

#include "actors/Hero.h"
#include "anim/FrameClock.h"
#include "world/World.h"
#include "world/WorldFixture.h"

namespace {

using worldfix::LevelXml;
using worldfix::OpponentXml;

// The level holds the start marker alone, so a run has a place to begin and nothing in it that
// could change the clock or the Hero.
class WorldAssistTest : public worldfix::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        AddLevel("level.xml", LevelXml(OpponentXml("start.xml", 100, 100), ""));
        ASSERT_TRUE(LoadLevel("level.xml"));
    }
    // A failed assertion can end a test with its run still going; the clock then goes back to 100
    // here. Only the disc is touched, so this also works after a test has reset world.
    void TearDown() override { disc.Context().Clock().SetSpeed(100); }
    Config& config() { return disc.GetConfig(); }
};

TEST_F(WorldAssistTest, ARunSlowsAndSparesTheHeroAsChosenUntilItEnds) {
    config().SetSpeedPercent(60);
    config().SetNoDamage(true);
    EXPECT_EQ(disc.Context().Clock().Speed(), 100) << "the constructor runs at full speed";
    EXPECT_EQ(world->ActiveAssist().speedPercent, 60) << "what the next run takes";
    world->StartPlay("");
    EXPECT_EQ(disc.Context().Clock().Speed(), 60);
    EXPECT_TRUE(world->GetHero()->NoDamage());
    config().SetSpeedPercent(90);
    // With no run on, ActiveAssist follows the settings; during a run it answers 60 though the
    // settings already say 90. After StopPlay it reads 90.
    EXPECT_EQ(world->ActiveAssist().speedPercent, 60) << "a run keeps what it started with";
    EXPECT_TRUE(world->ActiveAssist().noDamage);
    world->StopPlay();
    EXPECT_EQ(disc.Context().Clock().Speed(), 100);
    EXPECT_EQ(world->ActiveAssist().speedPercent, 90);

    config().SetSpeedPercent(100);
    config().SetNoDamage(false);
    world->StartPlay("");
    EXPECT_EQ(disc.Context().Clock().Speed(), 100);
    EXPECT_FALSE(world->GetHero()->NoDamage());
    world->StopPlay();
}

TEST_F(WorldAssistTest, TheRunsClockCountsSlowedSeconds) {
    config().SetSpeedPercent(50);
    disc.backend.now = 5000;
    world->StartPlay("");
    Hero& hero = *world->GetHero();
    // The count moves once more than 1000 game milliseconds have passed. At half speed 7000 is
    // exactly 1000, so the first second falls at 7100 (1050); 9000 is 2000, still short of a
    // second one.
    for (uint32_t at = 5100; at <= 9000; at += 100) {
        disc.backend.now = at;
        world->Draw(screen.surface, Rect{0, 0, 800, 600});
    }
    EXPECT_EQ(hero.Seconds(), 1) << "four seconds at half speed are two of the game (three at full speed)";
    world->StopPlay();
}

TEST_F(WorldAssistTest, AWorldDestroyedInARunLeavesTheClockAtFullSpeed) {
    config().SetSpeedPercent(50);
    world->StartPlay("");
    // No StopPlay comes first: the World's destructor has to give the clock back, and the clock,
    // reached through the disc, outlives it.
    world.reset();
    EXPECT_EQ(disc.Context().Clock().Speed(), 100);
}

}  // namespace
