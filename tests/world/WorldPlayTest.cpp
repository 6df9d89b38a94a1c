/*
 * Plays runs of a World over small made-up levels and checks what a run does to the Hero, the
 * objects, the clock and the screen. A test loads a level with LoadWith, calls StartPlay, and then
 * drives time by hand: it sets the backend's clock and calls Update through Tick, or Draw where
 * seconds are counted. StopPlay must bring back the level as it was built, which Placements makes
 * comparable. Level objects stay in the World's list for the whole run, while spawned ones are
 * also listed as transients and leave with it. Tests that need moving animations call
 * UseMovingCast before loading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/Hero.h"
#include "actors/Opponent.h"
#include "anim/Layer.h"
#include "platform/Random.h"
#include "resources/XmlDoc.h"
#include "world/World.h"
#include "world/WorldFixture.h"

namespace {

using worldfix::LevelXml;
using worldfix::OpponentXml;
using worldfix::WorldTest;

// The defaulted comparison covers all five fields, so one changed coordinate or flag makes two
// lists of placements differ.
struct Placement {
    std::string name;
    int x;
    int y;
    bool facing;
    bool visible;
    bool operator==(const Placement&) const = default;
};

// The list order is kept, so comparing two results also shows whether a run has reordered the
// objects.
std::vector<Placement> Placements(const World& world) {
    std::vector<Placement> found;
    for (const auto& actor : world.Actors())
        found.push_back({actor->Name(), actor->X(), actor->Y(), actor->Facing(), actor->IsVisible()});
    return found;
}

// The game's generator, to know what SpawnRandomOpponent draws.
struct Draws {
    explicit Draws(uint32_t seed) : seed(seed) {}
    // The unsigned product wraps at 32 bits, and bits 16 to 30 give a number from 0 to 32767. Seed
    // 3 draws 48, 7196 and 9294 in turn.
    int Next() {
        seed = seed * 214013u + 2531011u;
        return static_cast<int>((seed >> 16) & 0x7FFF);
    }
    uint32_t seed;
};

// Still frames of man.bmp at 10 frames a second: each tick of 100 ms is a frame change.
std::string Frames(const std::string& action, int count) {
    std::string text = "<action name='" + action + "' FrameRate='10'>";
    for (int i = 0; i < count; ++i)
        text += "<frame src='man.bmp' KeyX='10' KeyY='40' BoundY='40' BoundL='20'/>";
    return text + "</action>";
}

std::string TwoFrames(const std::string& action) {
    return Frames(action, 2);
}

class WorldPlayTest : public WorldTest {
  protected:
    // SpawnHelper takes no file name; the helper it makes comes from this description, whose param
    // of 30 is the distance from the Hero that the helper test counts with.
    void SetUp() override {
        WorldTest::SetUp();
        disc.AddXml("helper1.xml", worldfix::ActorXml("helper1", "helper", 0, 30));
    }

    // A Hero whose every tick is a frame change for five seconds, and walkers that wake within 200 pixels of
    // him.
    void UseMovingCast() {
        disc.AddXml("hero.xml", "<boot name='Hero'>" + Frames("default", 50) + "</boot>");
        disc.AddXml("guard.xml", "<boot name='guard' type='moving' param='200'>" + TwoFrames("idle") +
                                     TwoFrames("attack") + "</boot>");
        // The name inside differs from the file's: tests look for "Button" with a capital, while
        // levels refer to button.xml.
        disc.AddXml("button.xml", "<boot name='Button' type='bonus'>" + TwoFrames("idle") + "</boot>");
        world = std::make_unique<World>(disc.Context(), screen.display);
    }

    // The clock moves before the update, so the update sees 100 ms gone by, one frame at 10 frames
    // a second.
    void Tick(uint32_t keys = 0) {
        disc.backend.now += 100;
        world->Update(keys);
    }
    // SeedRandom is a free function of the platform, so a seed fixed by one test would still hold
    // for the next if it were not cleared.
    void TearDown() override { platform::ClearFixedSeed(); }

    // The file is overwritten on every call, so a test may load several levels in turn under the
    // same name.
    bool LoadWith(const std::string& opponents) {
        AddLevel("level.xml", LevelXml(opponents, ""));
        return LoadLevel("level.xml");
    }
};

TEST_F(WorldPlayTest, ARunStartsAtTheStartMarkerWithTheViewAroundTheHero) {
    struct Case {
        const char* what;
        std::string opponents;
        int scrollX;
        int heroX;
    };
    // The Hero starts 55 pixels right of the marker, and the view tries to keep him at screen x
    // 400. Marker 1000 gives scene x 1055 and a view at 655. Marker 0 gives 55, where the view
    // cannot go below 0, so he stands at 55 on the screen. Without a marker he is at 50.
    const Case cases[] = {
        {"marker far in", OpponentXml("start.xml", 1000, 100), 655, 400},
        {"marker at the left edge", OpponentXml("start.xml", 0, 100), 0, 55},
        {"no marker", OpponentXml("walker.xml", 900, 100), 0, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(LoadWith(c.opponents));
        world->StartPlay("");
        ASSERT_TRUE(world->IsPlaying());
        EXPECT_EQ(world->GetScrollX(), c.scrollX);
        // The Hero's X is counted from the left edge of the view, unlike the scene positions of
        // the other actors.
        EXPECT_EQ(world->GetHero()->X(), c.heroX);
        EXPECT_EQ(world->GetHero()->Y(), 700) << "he drops in from above the screen";
        EXPECT_EQ(world->GetHero()->Energy(), 12);
        EXPECT_TRUE(world->GetHero()->IsVisible());
        // A run wakes all the objects and hands them the Hero; the start marker takes part too but
        // is hidden.
        for (const auto& actor : world->Actors()) {
            EXPECT_TRUE(actor->IsActive()) << actor->Name();
            EXPECT_EQ(actor->GetHero(), world->GetHero());
            if (actor->Kind() == Opponent::kStart) {
                EXPECT_FALSE(actor->IsVisible());
            }
        }
        world->StopPlay();
        EXPECT_FALSE(world->IsPlaying());
        // The next case must not begin from the view this one scrolled to.
        world->ResetScroll();
    }
}

TEST_F(WorldPlayTest, StartPlayWithoutASceneStaysInConstruction) {
    world->StartPlay("");
    EXPECT_FALSE(world->IsPlaying());
}

TEST_F(WorldPlayTest, AnotherHeroFileMakesANewHeroAndTheSameNameKeepsHim) {
    disc.AddXml("hero_alt.xml", worldfix::ActorXml("Alt", "hero"));
    ASSERT_TRUE(LoadWith(OpponentXml("start.xml", 100, 100)));
    const Hero* first = world->GetHero();
    world->StartPlay("hero.xml");
    // hero.xml is the file the World already has its Hero from, so the very same object must stay.
    // The old pointer is not used again once the other file has replaced him.
    EXPECT_EQ(world->GetHero(), first);
    world->StopPlay();
    world->StartPlay("hero_alt.xml");
    ASSERT_NE(world->GetHero(), nullptr);
    EXPECT_EQ(world->GetHero()->Name(), "Alt");
    EXPECT_EQ(world->GetHeroFile(), "hero_alt.xml");
    EXPECT_EQ(world->GetHero()->GetLayer(), world->GetWorkLayer());
    // Actors keep a pointer to the Hero, so a new Hero has to be handed to every one of them or
    // they would hold on to the one that is gone.
    for (const auto& actor : world->Actors())
        EXPECT_EQ(actor->GetHero(), world->GetHero());
    world->StopPlay();
    // An empty name keeps the Hero of the last run; it does not go back to hero.xml.
    world->StartPlay("");
    EXPECT_EQ(world->GetHero()->Name(), "Alt");
}

TEST_F(WorldPlayTest, StopPlayPutsEveryObjectBackWhereItWasBuilt) {
    // Six items: every draw spawns one.
    disc.AddXml("scene/Opponents4.xml",
                "<boot><item name='walker.xml'/><item name='a.xml'/><item name='b.xml'/><item name='c.xml'/>"
                "<item name='flyer.xml'/><item name='mine.xml'/></boot>");
    ASSERT_TRUE(LoadWith(OpponentXml("start.xml", 300, 100) + OpponentXml("walker.xml", 900, 100, 1) +
                         OpponentXml("bonus.xml", 1200, 100) + OpponentXml("finish.xml", 2000, 100)));
    // Settling can change heights, so it is done before the snapshot that both runs are compared
    // with.
    world->SettleBarriers();
    const std::vector<Placement> built = Placements(*world);
    ASSERT_TRUE(world->Save("before.cci"));

    world->StartPlay("");
    // What a run does to the objects: they move, turn and vanish; opponents and a helper join.
    for (const auto& actor : world->Actors()) {
        // Position, facing and visibility are all changed, so a field that StopPlay fails to
        // restore shows up in the comparison.
        actor->SetPosition(actor->X() + 37, actor->Y() + 11);
        actor->SetFacing(!actor->Facing());
        actor->SetVisible(false);
    }
    // Two opponents and one helper make the three transients expected below.
    world->SpawnRandomOpponent(1000, 100);
    world->SpawnRandomOpponent(1000, 100);
    world->SpawnHelper(400, 100, true);
    EXPECT_EQ(world->Transients().size(), 3u);
    EXPECT_EQ(world->Actors().size(), built.size() + 3);
    world->StopPlay();

    EXPECT_EQ(Placements(*world), built);
    EXPECT_TRUE(world->Transients().empty());
    EXPECT_EQ(world->GetHelper(), nullptr);
    for (const auto& actor : world->Actors())
        EXPECT_FALSE(actor->IsActive()) << actor->Name();
    // Saving before and after the run shows that no spawned object has got into the level document
    // either.
    ASSERT_TRUE(world->Save("after.cci"));
    XmlDoc before("before.cci", false, nullptr);
    XmlDoc after("after.cci", false, nullptr);
    EXPECT_EQ(before.ElementsByTagName("opponent").size(), after.ElementsByTagName("opponent").size());

    // A second run starts from the built places again.
    world->StartPlay("");
    // The marker at 300 puts the Hero at 355, less than 400, so the view stays at 0.
    EXPECT_EQ(world->GetScrollX(), 0);
    EXPECT_EQ(world->GetHero()->X(), 355);
    world->StopPlay();
    EXPECT_EQ(Placements(*world), built);
}

TEST_F(WorldPlayTest, RandomOpponentsComeFromTheScenesCatalogueBesideTheMine) {
    disc.AddXml("scene/Opponents4.xml",
                "<boot><item name='walker.xml'/><item name='a.xml'/><item name='flyer.xml'/></boot>");
    const char* names[] = {"walker", "a", "flyer"};
    ASSERT_TRUE(LoadWith(OpponentXml("start.xml", 100, 100)));
    world->StartPlay("");
    int spawned = 0;
    int refused = 0;
    // Stops as soon as both outcomes have been seen often enough. Seeds 1, 2, 4, 6 and 8 pick a
    // number past the three items, while 3, 5, 7 and 9 spawn walker, walker, a and flyer.
    for (uint32_t seed = 1; seed < 40 && (spawned < 4 || refused < 2); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Draws repeats the game's numbers in the game's order: item, side, distance. With seed 3
        // the item is 48 % 6 = 0, the walker; 7196 is even, so it goes to the right; and 9294 %
        // 200 = 94 puts it at 1000 + 250 + 94 = 1344. A draw added to or moved within
        // SpawnRandomOpponent would break these predictions.
        Draws draws(seed);
        const int k = draws.Next() % 6;
        const bool left = draws.Next() % 2 == 1;
        const int x = left ? 1000 - 250 - draws.Next() % 200 : 1000 + 250 + draws.Next() % 200;
        const size_t before = world->Actors().size();
        platform::SeedRandom(seed);
        world->SpawnRandomOpponent(1000, 123);
        // The item number is drawn from six whatever the catalogue's length, so a short catalogue
        // makes some draws spawn nothing.
        if (k >= 3) {
            EXPECT_EQ(world->Actors().size(), before) << "the catalogue has no item " << k;
            ++refused;
            continue;
        }
        ASSERT_EQ(world->Actors().size(), before + 1);
        const Opponent& made = *world->Actors().front();
        EXPECT_EQ(made.Name(), names[k]);
        EXPECT_EQ(made.X(), x);
        // An opponent on the left gets direction 0 and one on the right 1, so both face the place
        // they were spawned around.
        EXPECT_EQ(made.Dir(), left ? 0 : 1);
        EXPECT_TRUE(made.IsActive());
        EXPECT_EQ(made.GetHero(), world->GetHero());
        EXPECT_EQ(world->Transients().front(), &made);
        if (made.Kind() == Opponent::kMoving) {
            EXPECT_EQ(made.Y(), 100) << "dropped to the ground";
        }
        ++spawned;
    }
    EXPECT_GE(spawned, 4);
    EXPECT_GE(refused, 2);
}

TEST_F(WorldPlayTest, WithoutACatalogueNothingIsSpawned) {
    ASSERT_TRUE(LoadWith(OpponentXml("start.xml", 100, 100)));
    world->StartPlay("");
    const size_t before = world->Actors().size();
    world->SpawnRandomOpponent(1000, 100);
    EXPECT_EQ(world->Actors().size(), before);
    // A scene may go without a catalogue: the player is told nothing.
    EXPECT_TRUE(disc.backend.messages.empty());
}

TEST_F(WorldPlayTest, TheHelperAppearsBesideTheHeroOnHisGroundAndStopsAtHisSide) {
    struct Case {
        bool fromLeft;
        int startX;
        int target;
    };
    // The view is at 655 (start marker at 1000), the Hero at level x 1055; the helper's param is 30 and it
    // starts 48 pixels further out.
    const Case cases[] = {{true, 1055 - 30 - 48, 1055 - 30}, {false, 1055 + 30 + 48, 1055 + 30}};
    ASSERT_TRUE(LoadWith(OpponentXml("start.xml", 1000, 100) + OpponentXml("walker.xml", 1200, 100)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromLeft ? "from the left" : "from the right");
        world->StartPlay("");
        world->SpawnHelper(400, 120, c.fromLeft);
        const Opponent* helper = world->GetHelper();
        ASSERT_NE(helper, nullptr);
        // The helper goes in at the back of the list, whereas random opponents go in at the front.
        EXPECT_EQ(world->Actors().back().get(), helper);
        EXPECT_EQ(helper->Kind(), Opponent::kHelper);
        EXPECT_EQ(helper->X(), c.startX);
        EXPECT_EQ(helper->Y(), 120);
        // Once spawned, the helper's param no longer holds the distance 30 but the scene x where
        // it stops.
        EXPECT_EQ(helper->Param(), c.target);
        // Coming from the left is direction 1 here, the reverse of what a random opponent on the
        // left gets.
        EXPECT_EQ(helper->Dir(), c.fromLeft ? 1 : 0);
        EXPECT_TRUE(helper->SoundEnabled());
        world->StopPlay();
        EXPECT_EQ(world->GetHelper(), nullptr);
        // The marker and the walker remain, so the helper has left the list and a second one can
        // be spawned in the next case.
        EXPECT_EQ(world->Actors().size(), 2u);
    }
}

TEST_F(WorldPlayTest, TheSecondTimerCountsTheRunsSeconds) {
    ASSERT_TRUE(LoadWith(OpponentXml("start.xml", 100, 100)));
    disc.backend.now = 5000;
    world->StartPlay("");
    Hero& hero = *world->GetHero();
    // Seconds are compared with this starting value, so the test does not depend on what the count
    // begins at.
    const int start = hero.Seconds();
    hero.SetTimer(Hero::kFrozenTimer, 2);
    struct Step {
        uint32_t now;
        int seconds;
        int frozen;
    };
    // Exactly 1000 ms is not yet a second: 6000 still counts 0 and 6001 counts 1. The draw at 9000
    // comes 1998 ms after the one at 7002 and adds a single second. The frozen timer loses one
    // with each second counted and then stays at 0.
    const Step steps[] = {{5500, 0, 2}, {6000, 0, 2}, {6001, 1, 1}, {6900, 1, 1}, {7002, 2, 0}, {9000, 3, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE("at " + std::to_string(s.now));
        disc.backend.now = s.now;
        world->Draw(screen.surface, Rect{0, 0, 800, 600});
        EXPECT_EQ(hero.Seconds() - start, s.seconds);
        EXPECT_EQ(hero.Timer(Hero::kFrozenTimer), s.frozen);
    }
}

// Held, the clock and the mine timers stand however long the hold lasts; released, the second that was
// running when the hold began goes on where it stopped.
TEST_F(WorldPlayTest, AHeldClockStandsAndGoesOnWhereItStopped) {
    ASSERT_TRUE(LoadWith(OpponentXml("start.xml", 100, 100)));
    disc.backend.now = 5000;
    world->StartPlay("");
    Hero& hero = *world->GetHero();
    const int start = hero.Seconds();
    hero.SetTimer(Hero::kFrozenTimer, 5);
    struct Step {
        uint32_t now;
        int hold;  // -1 release, 1 hold, 0 leave
        int seconds;
    };
    // With 700 ms used up before the hold, the rest of the second ends at 20300, and since more
    // than 1000 ms are needed the count moves at 20301. The next second falls 1001 ms later, at
    // 21302. The 14300 ms under the hold count for nothing.
    const Step steps[] = {
        {5700, 1, 0},    // held 700 ms into the first second
        {9000, 0, 0},    // three seconds under a question
        {20000, -1, 0},  // released: 300 ms of that second remain
        {20250, 0, 0},  {20301, 0, 1}, {21302, 0, 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("at " + std::to_string(s.now));
        disc.backend.now = s.now;
        // The hold changes after the clock is set and before the draw, so 5700 is the moment at
        // which it begins.
        if (s.hold != 0)
            world->HoldClock(s.hold > 0);
        world->Draw(screen.surface, Rect{0, 0, 800, 600});
        EXPECT_EQ(hero.Seconds() - start, s.seconds);
        // The frozen timer starts at 5 and must fall in step with the seconds, so it stands still
        // during the hold as well.
        EXPECT_EQ(hero.Timer(Hero::kFrozenTimer), 5 - s.seconds);
    }
}

TEST_F(WorldPlayTest, TheHudIsDrawnOnlyDuringARun) {
    disc.AddBitmap("gals0.bmp", fixtures::Filled(8, 6, 'F'));
    // A picture added after SetUp is found only once the disc is opened again, and the World has
    // to be built anew over it.
    ASSERT_TRUE(disc.Open());
    world = std::make_unique<World>(disc.Context(), screen.display);  // over the disc opened again
    world = std::make_unique<World>(disc.Context(), screen.display);
    ASSERT_TRUE(LoadWith(OpponentXml("start.xml", 100, 100)));
    const Rect all{0, 0, 800, 600};
    world->Draw(screen.surface, all);
    EXPECT_NE(screen.At(799, 10), 'F');
    world->StartPlay("");
    world->Draw(screen.surface, all);
    EXPECT_EQ(screen.At(799, 10), 'F');
    // Three pictures 8 pixels wide end at the right edge, so they cover columns 776 to 799, and
    // 775 is already free.
    EXPECT_EQ(screen.At(800 - 24, 10), 'F') << "three hearts at the start";
    EXPECT_NE(screen.At(800 - 25, 10), 'F');
    world->StopPlay();
    // The surface keeps what was drawn on it, so it is cleared first; otherwise pixels from the
    // run could pass for a HUD drawn now.
    screen.surface.Fill(all, 0);
    world->Draw(screen.surface, all);
    EXPECT_NE(screen.At(799, 10), 'F');
}

TEST_F(WorldPlayTest, TheHeroIsDrawnOverTheOpponentsOnTheGround) {
    // The blocker has its own letter, because the Hero and the other actors share man.bmp and
    // could not be told apart by a pixel.
    disc.AddBitmap("front_man.bmp", fixtures::Filled(20, 40, 'Z'));
    ASSERT_TRUE(disc.Open());
    world = std::make_unique<World>(disc.Context(), screen.display);  // over the disc opened again
    disc.AddXml("hero.xml",
                "<boot name='Hero'><action name='default' FrameRate='10'>"
                "<frame src='man.bmp' KeyX='10' KeyY='40' BoundY='40' BoundL='20'/></action></boot>");
    disc.AddXml("blocker.xml",
                "<boot name='blocker' type='nomoving'><action name='idle' FrameRate='10'>"
                "<frame src='front_man.bmp' KeyX='10' KeyY='40' BoundY='40' BoundL='20'/></action></boot>");
    ASSERT_TRUE(LoadWith(OpponentXml("start.xml", 100, 100) + OpponentXml("blocker.xml", 300, 100)));
    world->StartPlay("");
    Hero& hero = *world->GetHero();
    // The marker at 100 leaves the view at 0, so screen and scene x agree and the Hero stands
    // exactly on the blocker at 300.
    hero.SetPosition(300, 100);
    // The test is about a Hero who is not marked as in front, so this has to hold before the draw
    // means anything.
    ASSERT_FALSE(hero.InFront());
    world->Draw(screen.surface, Rect{0, 0, 800, 600});
    Rect heroPlace;
    ASSERT_TRUE(hero.ScreenRect(heroPlace));
    const int x = heroPlace.left + heroPlace.Width() / 2;
    const int y = heroPlace.top + heroPlace.Height() / 2;
    EXPECT_NE(screen.At(x, y), 'Z');
    EXPECT_NE(screen.At(x, y), 0) << "the Hero is not drawn at all";
}

TEST_F(WorldPlayTest, OpponentsWakeWhenTheHeroComesWithinTheirReach) {
    UseMovingCast();
    // The view starts at 655 and the Hero at screen x 400: scene x 1055.
    struct Case {
        int distance;
        bool wakes;
    };
    // The reach is 200 pixels to either side: 199 and -150 wake a guard, 201 and -250 do not.
    const Case cases[] = {{150, true}, {199, true}, {201, false}, {400, false}, {-150, true}, {-250, false}};
    std::string opponents = OpponentXml("start.xml", 1000, 100);
    for (const Case& c : cases)
        opponents += OpponentXml("guard.xml", 1055 + c.distance, 100);
    ASSERT_TRUE(LoadWith(opponents));
    world->StartPlay("");
    for (int i = 0; i < 3; ++i)
        Tick();
    for (const Case& c : cases) {
        SCOPED_TRACE("distance " + std::to_string(c.distance));
        // The guards share one name and may have moved by now, so each is found by its HomeX, the
        // place it was built at.
        const auto found = std::find_if(world->Actors().begin(), world->Actors().end(), [&](const auto& a) {
            return a->Name() == "guard" && a->HomeX() == 1055 + c.distance;
        });
        ASSERT_NE(found, world->Actors().end());
        const Opponent& guard = **found;
        EXPECT_EQ(guard.State(), c.wakes ? OpponentState::Attacking : OpponentState::Idle);
        ASSERT_NE(guard.Current(), nullptr);
        EXPECT_EQ(guard.Current()->Name(), c.wakes ? "attack" : "idle");
    }
}

TEST_F(WorldPlayTest, NothingMovesInATickWhoseHeroUpdateReportsNothing) {
    UseMovingCast();
    // This Hero has no animation, so his update never reports a frame change.
    disc.AddXml("still_hero.xml", "<boot name='Still'/>");
    // At 1205 the guard is 150 pixels from a Hero at 1055, a distance that wakes it in the test
    // before. What holds it back here is the Hero's missing animation.
    ASSERT_TRUE(LoadWith(OpponentXml("start.xml", 1000, 100) + OpponentXml("guard.xml", 1205, 100)));
    world->StartPlay("still_hero.xml");
    ASSERT_EQ(world->GetHero()->Name(), "Still");
    for (int i = 0; i < 5; ++i)
        Tick();
    for (const auto& actor : world->Actors())
        EXPECT_EQ(actor->State(), OpponentState::Idle) << actor->Name();
}

TEST_F(WorldPlayTest, OneUsedUpObjectLeavesPerTickAndBuiltOnesComeBackAfterTheRun) {
    UseMovingCast();
    disc.AddXml("scene/Opponents4.xml",
                "<boot><item name='button.xml'/><item name='button.xml'/><item name='button.xml'/>"
                "<item name='button.xml'/><item name='button.xml'/><item name='button.xml'/></boot>");
    ASSERT_TRUE(LoadWith(OpponentXml("start.xml", 100, 100) + OpponentXml("button.xml", 1500, 100) +
                         OpponentXml("button.xml", 1700, 100)));
    const std::vector<Placement> built = Placements(*world);
    world->StartPlay("");
    // All six items are the button, so whichever number is drawn, one is spawned.
    world->SpawnRandomOpponent(1000, 100);
    ASSERT_EQ(world->Transients().size(), 1u);
    std::vector<Opponent*> used;
    for (const auto& actor : world->Actors()) {
        if (actor->Name() == "Button") {
            // Their idle animations have two frames, so objects set dying here are used up at the
            // second tick.
            actor->SetState(OpponentState::Dying);
            used.push_back(actor.get());
        }
    }
    ASSERT_EQ(used.size(), 3u);
    const Opponent* spawned = world->Transients().front();
    EXPECT_EQ(used.front(), spawned) << "spawned opponents go in at the front";

    // Every object's animation ends at its second frame change; the walk stops at the first that is used
    // up, so one goes per tick, in list order.
    for (int i = 0; i < 2; ++i)
        Tick();
    // Three are used up at the second tick but only the first in the list leaves. The spawned one
    // is gone from the World, so used[0] must not be followed from here on.
    EXPECT_EQ(world->Actors().size(), built.size());
    EXPECT_TRUE(world->Transients().empty()) << "the spawned one went first, for good";
    EXPECT_TRUE(used[1]->IsVisible());
    Tick();
    EXPECT_FALSE(used[1]->IsVisible());
    EXPECT_FALSE(used[1]->IsActive()) << "a built one rests until the run ends";
    EXPECT_TRUE(used[2]->IsVisible());
    EXPECT_TRUE(used[2]->IsActive()) << "the second built one waits for a later tick";
    Tick();
    EXPECT_FALSE(used[2]->IsActive());
    EXPECT_EQ(world->Actors().size(), built.size());

    world->StopPlay();
    // Objects that were put to rest come back visible and in their old places.
    EXPECT_EQ(Placements(*world), built);
}
TEST_F(WorldPlayTest, AShotBecomesAnExplosionAtTheFrontThatGoesWithTheRun) {
    UseMovingCast();
    // The element is left open so that the attack's second frame can add its StopFrame attribute
    // before the tag is closed.
    const std::string still = "<frame src='man.bmp' KeyX='10' KeyY='40' BoundY='40' BoundL='20'";
    disc.AddXml("gun.xml", "<boot name='gun' type='shoot' param='300'>" + TwoFrames("idle") +
                               "<action name='attack' FrameRate='10'>" + still + "/>" + still +
                               " StopFrame='true'/>" + still +
                               "/></action>"
                               "<action name='boom' FrameRate='10' X='0' Y='5' W='12' H='8'>" +
                               still + "/>" + still + "/>" + still + "/></action></boot>");
    // The gun faces left, towards the Hero 150 pixels away.
    ASSERT_TRUE(LoadWith(OpponentXml("start.xml", 1000, 100) + OpponentXml("gun.xml", 1205, 100, 1)));
    const size_t built = world->Actors().size();
    world->StartPlay("");
    Tick();
    // The loop below looks for the gun by name, since its place in the list is not fixed. The
    // pointer starts at the last actor so that it is never null, and the assertion after the loop
    // checks that the search succeeded.
    const Opponent* gun = world->Actors().back().get();
    for (const auto& actor : world->Actors()) {
        if (actor->Name() == "gun")
            gun = actor.get();
    }
    ASSERT_EQ(gun->Name(), "gun");
    EXPECT_EQ(gun->State(), OpponentState::Attacking) << "it aims";
    // The gun has begun to attack at the first tick. The second brings the attack's frame with
    // StopFrame, and by then the explosion is in the list.
    Tick();
    ASSERT_EQ(world->Actors().size(), built + 1);
    // The explosion takes the front place, the gun's x and facing, and a height 5 above the gun's
    // from the Y of the boom action. Its box is 12 wide from the W of the same action.
    const Opponent& boom = *world->Actors().front();
    EXPECT_EQ(boom.Kind(), Opponent::kBoom);
    EXPECT_TRUE(boom.IsActive());
    EXPECT_TRUE(boom.Facing());
    EXPECT_EQ(boom.X(), gun->X());
    EXPECT_EQ(boom.Y(), gun->Y() + 5);
    ASSERT_NE(boom.Current(), nullptr);
    EXPECT_EQ(boom.Current()->Name(), "boom");
    EXPECT_EQ(boom.Current()->Box().Width(), 12);
    EXPECT_EQ(boom.Current()->Box().left, 0);
    EXPECT_EQ(world->Transients().size(), 1u);

    world->StopPlay();
    EXPECT_EQ(world->Actors().size(), built);
    for (const auto& actor : world->Actors())
        EXPECT_NE(actor->Kind(), Opponent::kBoom);
}
}  // namespace
