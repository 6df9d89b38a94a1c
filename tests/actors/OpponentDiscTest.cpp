// The disc's own objects touched and struck by the disc's Hero: boxes and pictures meet where the art puts
// them, and each object does what its kind and param say.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "actors/Hero.h"
#include "actors/Opponent.h"
#include "anim/AnimFixtures.h"
#include "anim/Layer.h"
#include "resources/Config.h"
#include "support/BuiltDisc.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

namespace {

// The Hero and the object under test are both put on this spot, so whether they meet depends on
// the boxes and pictures in the art, not on a distance chosen by the test.
constexpr int32_t kSpotX = 400;
constexpr int32_t kSpotY = 100;

class OpponentDiscTest : public testing::Test {
  protected:
    void SetUp() override {
        // Without a built disc this gives null, and the skip leaves SetUp before config and layer
        // are set. The test body is then not run, though TearDown still is, with an empty hero.
        shared = OpenBuiltDisc(backend, dir, BW_DISC_DIR);
        if (!shared)
            GTEST_SKIP() << "no data disc at " << BW_DISC_DIR << " (build the disc target)";
        config = &shared->config;
        layer = std::make_unique<Layer>(shared->context, 100, 100, 0);
        ASSERT_FALSE(config->Cancelled());
        config->SetLevelWidth(2400);
        backend.now = 10000;
    }
    // The Hero was built with the layer's raw pointer and the shared context, so it is released
    // before either of them.
    void TearDown() override { hero.reset(); }

    // The Hero standing on the object's reference point, three hearts.
    void PlaceHero() {
        hero = std::make_unique<Hero>(shared->context, "hero.xml", kSpotX, kSpotY, layer.get());
        ASSERT_NE(hero->Current(), nullptr);
        // Reset takes only an x, so SetPosition follows it to fix both coordinates. Energy comes
        // last: 12 points are three hearts of four.
        hero->Reset(kSpotX);
        hero->SetPosition(kSpotX, kSpotY);
        hero->SetEnergy(12);
    }

    // Hands over the current Hero's raw pointer, so PlaceHero must run first wherever a touch
    // matters. The result must not outlive that Hero; the loops below keep it local to one pass.
    std::unique_ptr<Opponent> Place(const std::string& file) {
        auto opponent = std::make_unique<Opponent>(shared->context, "objects/" + file, kSpotX, kSpotY, 0,
                                                   layer.get(), "");
        opponent->SetHero(hero.get());
        opponent->SetActive(true);
        return opponent;
    }

    TempDir dir{true};
    TestBackend backend;
    fixtures::Screen screen;
    std::unique_ptr<TestContext> shared;
    Config* config = nullptr;
    std::unique_ptr<Layer> layer;
    std::unique_ptr<Hero> hero;
};

TEST_F(OpponentDiscTest, EveryObjectActsOnTheHeroWhoTouchesIt) {
    // prepare runs once the Hero and the object stand in place but before the draw; done then
    // judges both of them after a single draw.
    struct Case {
        const char* file;
        std::function<void(Hero&)> prepare;
        std::function<bool(const Hero&, Opponent&)> done;
    };
    const auto none = [](Hero&) {};
    // The Hero starts each case with 12 energy: bonus4 brings him to 16, a mine that hurts leaves
    // 11, and time.xml turns 30 seconds into 10.
    const Case cases[] = {
        {"bonus4.xml", none,
         [](const Hero& h, Opponent& o) { return h.Energy() == 16 && o.State() == OpponentState::Dying; }},
        {"bonus2.xml", [](Hero& h) { h.SetEnergy(9); },
         [](const Hero& h, Opponent& o) { return h.Energy() == 11 && o.State() == OpponentState::Dying; }},
        {"medal.xml", none, [](const Hero& h, Opponent&) { return h.Medals() == 1; }},
        {"points50.xml", none, [](const Hero& h, Opponent&) { return h.Score() == 50; }},
        {"points100.xml", none, [](const Hero& h, Opponent&) { return h.Score() == 100; }},
        {"time.xml", [](Hero& h) { h.SetSeconds(30); },
         [](const Hero& h, Opponent&) { return h.Seconds() == 10; }},
        {"mine_bomb.xml", none,
         [](const Hero& h, Opponent& o) { return h.Energy() == 11 && o.State() == OpponentState::Dying; }},
        {"mine_spike.xml", none,
         [](const Hero& h, Opponent& o) {
             return h.Energy() == 11 && o.State() == OpponentState::Attacking;
         }},
        {"mine_glue.xml", none, [](const Hero& h, Opponent&) { return h.Timer(Hero::kNoJumpTimer) == 5; }},
        {"mine_hat.xml", none, [](const Hero&, Opponent& o) { return o.TakeSpawnRequest(); }},
        {"mine_ice.xml", none, [](const Hero& h, Opponent&) { return h.Timer(Hero::kFrozenTimer) == 10; }},
        {"mine_slow.xml", none, [](const Hero& h, Opponent&) { return h.Timer(Hero::kSlowedTimer) == 5; }},
        {"kapkan.xml", none,
         [](const Hero& h, Opponent& o) {
             return o.State() == OpponentState::Dying && h.Current() && h.Current()->Name() == "break_down";
         }},
        {"zhor.xml", none,
         [](const Hero& h, Opponent& o) {
             return o.State() == OpponentState::TrapClosing && !h.IsVisible() && !h.IsControllable() &&
                    h.Energy() == 10;
         }},
        {"finish.xml", none, [](const Hero& h, Opponent&) { return h.IsFinishing(); }},
        {"bik.xml", none, [](const Hero&, Opponent& o) { return o.State() == OpponentState::Attacking; }},
        {"begun.xml", none, [](const Hero& h, Opponent&) { return h.Energy() == 11; }},
        {"super.xml", none, [](const Hero& h, Opponent&) { return h.Energy() == 10; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        PlaceHero();
        auto opponent = Place(c.file);
        ASSERT_NE(opponent->Current(), nullptr);
        c.prepare(*hero);
        // Touches are resolved inside Draw. Neither Update nor the clock runs in between, so
        // whatever done sees came from this one call.
        opponent->Draw(screen.surface);
        EXPECT_TRUE(c.done(*hero, *opponent));
    }
}

TEST_F(OpponentDiscTest, TheStrikeKillsEachKillableEnemyOfTheDiscForItsPoints) {
    const std::pair<const char*, int32_t> enemies[] = {
        {"begun.xml", 100}, {"bik.xml", 200}, {"gruasha.xml", 100}, {"ptica.xml", 150}, {"strelok.xml", 200},
    };
    for (const auto& [file, points] : enemies) {
        SCOPED_TRACE(file);
        PlaceHero();
        hero->SetPlaying(false);
        hero->SetAnimation("udar", false, false);
        ASSERT_NE(hero->Current(), nullptr);
        // Frames count from 0, so frame 7 needs at least eight of them. The extra millisecond in
        // the wait covers a division that rounds down: 7000 / 12 is 583.3, and 583 ms would fall
        // just short.
        ASSERT_GE(hero->Current()->FrameCount(), 8);
        // Frame 7 of the strike is due after 7 frame periods.
        backend.now += 7000 / hero->Current()->FrameRate() + 1;
        hero->Update();
        // Update may have moved the Hero along with his strike, so he is put back where the enemy
        // will stand.
        hero->SetPosition(kSpotX, kSpotY);
        ASSERT_TRUE(hero->IsAttacking());
        auto enemy = Place(file);
        enemy->Draw(screen.surface);
        EXPECT_EQ(enemy->State(), OpponentState::Dying);
        EXPECT_EQ(hero->Score(), points);
    }
}

// The disc names how its creatures fight; the values are the ones they had before their files said so.
TEST_F(OpponentDiscTest, TheDiscsCreaturesFightAsTheyAlwaysDid) {
    struct Case {
        const char* file;
        // The values are, in order: points, damage, special damage, cooldown, special attacker,
        // removable. So super.xml gives 400 points, costs 2 by touch and 4, a whole heart, by its
        // special attack.
        Opponent::Behaviour expected;
    };
    const Case cases[] = {
        {"begun.xml", {100, 1, 4, 3, false, false}},   {"bik.xml", {200, 1, 4, 3, false, false}},
        {"gruasha.xml", {100, 1, 4, 3, false, false}}, {"ptica.xml", {150, 1, 4, 7, false, false}},
        {"strelok.xml", {200, 1, 4, 3, false, false}}, {"super.xml", {400, 2, 4, 3, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Copied by value, because the Opponent from Place is a temporary that dies at the end of
        // this statement. No Hero is placed here, which is enough for reading settings.
        const Opponent::Behaviour got = Place(c.file)->GetBehaviour();
        EXPECT_EQ(got, c.expected);
    }
}

}  // namespace
