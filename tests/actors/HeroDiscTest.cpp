// Both of the disc's heroes under the movement rules: they drop in and land on the ground, walk, run and
// jump back down to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "actors/Hero.h"
#include "anim/Layer.h"
#include "resources/Config.h"
#include "support/BuiltDisc.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

namespace {

constexpr int32_t kGround = 100;
constexpr uint32_t kRight = 0x08;
constexpr uint32_t kUp = 0x10;
constexpr uint32_t kShift = 0x80;

// Each run takes one description name from GetParam, builds a flat level over the real disc data
// and drives the Hero by ticks on the test clock. Those pictures and steps come from the disc, so
// the checks use wide bounds rather than exact positions.
class HeroDiscTest : public testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        // With no disc data the result is null and the test is skipped. The body then does not
        // run, but gtest still calls TearDown, with hero still null.
        shared = OpenBuiltDisc(backend, dir, BW_DISC_DIR);
        if (!shared)
            GTEST_SKIP() << "no data disc at " << BW_DISC_DIR << " (build the disc target)";
        config = &shared->config;
        layer = std::make_unique<Layer>(shared->context, 100, 100, 0);
        ASSERT_FALSE(config->Cancelled());
        config->SetLevelWidth(2400);
        backend.now = 10000;
        layer->AddBound(0, kGround, 2400);
        layer->SetScroll(0, 0);
        hero = std::make_unique<Hero>(shared->context, GetParam(), 0, 0, layer.get());
        ASSERT_NE(hero->Current(), nullptr);
        hero->SetEnergy(12);
        hero->Reset(300);
    }
    // The Hero was given a bare pointer to the layer, so he goes while it still exists. After a
    // skipped SetUp this reset does nothing.
    void TearDown() override { hero.reset(); }

    // Ticks every 70 ms (about 14 frames a second) for the given time; the highest point reached.
    int32_t Hold(uint32_t keys, uint32_t ms) {
        int32_t highest = hero->Y();
        // The time is rounded up to whole ticks: 300 ms gives 5 ticks and 350 ms on the clock.
        for (uint32_t t = 0; t < ms; t += 70) {
            backend.now += 70;
            hero->Tick(keys);
            highest = std::max(highest, hero->Y());
        }
        return highest;
    }

    std::string Playing() const { return hero->Current() ? hero->Current()->Name() : std::string(); }

    TempDir dir{true};
    TestBackend backend;
    std::unique_ptr<Layer> layer;
    std::unique_ptr<TestContext> shared;
    Config* config = nullptr;
    std::unique_ptr<Hero> hero;
};

TEST_P(HeroDiscTest, DropsInLandsWalksRunsAndJumpsBackToTheGround) {
    Hold(0, 4000);
    EXPECT_EQ(hero->Y(), kGround);
    EXPECT_FALSE(hero->IsFalling());
    EXPECT_EQ(Playing(), "default");

    Hold(kRight, 2000);
    EXPECT_EQ(Playing(), "walk");
    // X is a screen position, so the scroll is added to get the place in the level; 300 is where
    // Reset put him.
    const int32_t walked = hero->X() + layer->GetOffsetX() - 300;
    EXPECT_GT(walked, 20);
    EXPECT_EQ(hero->Y(), kGround);

    Hold(kShift | kRight, 2000);
    const int32_t ran = hero->X() + layer->GetOffsetX() - 300 - walked;
    EXPECT_GT(ran, walked);

    Hold(0, 1000);
    // The peak may come while the key is held or after it is let go, so the higher of the two
    // holds counts.
    const int32_t rise = Hold(kUp, 300);
    const int32_t top = std::max(rise, Hold(0, 3000));
    EXPECT_GT(top, kGround + 20);
    EXPECT_EQ(hero->Y(), kGround);
    EXPECT_FALSE(hero->IsFalling());
}

INSTANTIATE_TEST_SUITE_P(BothHeroes, HeroDiscTest, testing::Values("hero.xml", "hero_alt.xml"));

}  // namespace
