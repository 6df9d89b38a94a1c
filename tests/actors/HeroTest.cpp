// The Hero's tallies, hits and hearts, the frame clock, the key table and the death sequence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeroFixture.h"
#include "actors/HeroEvents.h"

namespace {

using herotest::HeroTestBase;
using herotest::kGround;

// One bit for each key, joined with |: kShift | kUp | kRight is 0x80 + 0x10 + 0x08 = 0x98, which a
// trace prints as 152.
constexpr uint32_t kDown = 0x02;
constexpr uint32_t kLeft = 0x04;
constexpr uint32_t kRight = 0x08;
constexpr uint32_t kUp = 0x10;
constexpr uint32_t kSpace = 0x20;
constexpr uint32_t kShift = 0x80;

// Every test starts from the base's SetUp: standing at 200 with 12 energy, which is three hearts
// of four points. Time moves only when a test changes disc.backend.now, so limits can be checked
// to the millisecond.
class HeroTest : public HeroTestBase {};

// What the Hero tells the World he plays in.
struct RecordedEvents : HeroEvents {
    void SpawnHelper(int32_t, int32_t, bool) override { ++helpers; }
    void SetSceneMusicVolume(int volume) override { volumes.push_back(volume); }
    void ScrollBy(int dx, int) override { scrolls.push_back(dx); }
    void RunFinished(int result) override { results.push_back(result); }

    int helpers = 0;
    std::vector<int> volumes;
    std::vector<int> scrolls;
    // Kept in the order told, so both a repeated report and a wrong result show: 1 is a run won, 0
    // a run lost.
    std::vector<int> results;
};

// A run's end reaches the World once, however long the finish plays; a new run may end again.
TEST_F(HeroTest, TheEndOfARunIsToldOnceThroughItsEvents) {
    // A finish of two frames without a stop plays on and on.
    std::string looping = herotest::HeroDescription();
    // This must match the text inside the description exactly. If it did not, find would return
    // npos and replace would throw.
    const std::string still = herotest::Action("finish", 1);
    looping.replace(looping.find(still), still.size(), herotest::Action("finish", 2, 0, 0, false));
    disc.AddXml("looping.xml", looping);
    // The description is read when a Hero is built, so the fixture's Hero is replaced by one made
    // from the changed text, on the same layer.
    hero = std::make_unique<Hero>(disc.Context(), "looping.xml", 0, 0, layer.get());
    StandAt(200);
    RecordedEvents events;
    hero->SetEvents(&events);
    // Taking 3 from 2 leaves nothing, which ends the run instead of starting the death and rescue.
    const auto loseTheLastEnergy = [this] {
        hero->SetEnergy(2);
        hero->Hit(false, 3, false);
    };
    // Eight steps of 100 ms take a two-frame finish at ten frames a second through about four
    // rounds, giving a repeated report plenty of chances to appear.
    const auto playOn = [this] {
        for (int i = 0; i < 8; ++i) {
            disc.backend.now += 100;
            hero->Update();
        }
    };
    hero->StartFinish();
    playOn();
    EXPECT_EQ(Playing(), "finish");
    EXPECT_EQ(events.results, std::vector<int>{1}) << "won, and told once";
    // The new run is what allows a second report; without it the Hero would still be finishing and
    // would ignore the hit.
    StandAt(200);
    loseTheLastEnergy();
    playOn();
    EXPECT_EQ(events.results, (std::vector<int>{1, 0})) << "the next run is lost";
    // The events object is local to this test while the Hero lives until TearDown, so he must let
    // go of it before it is destroyed.
    hero->SetEvents(nullptr);
    StandAt(200);
    loseTheLastEnergy();  // a Hero outside any World tells no one
    EXPECT_EQ(events.results.size(), 2u);
}

TEST_F(HeroTest, AddEnergyFillsHalfHeartsAndCapsAtFiveHearts) {
    struct Case {
        int32_t energy;
        int32_t v;
        int32_t after;
        bool taken;
    };
    // Adding 2 fills no further than the end of a started heart: 11 + 2 stops at 12, and 12 stays
    // 12 yet still counts as taken. Adding 4 may cross into the next heart, as 3 + 4 = 7 does. A
    // larger gift that would pass 20 is cut to 20 and returns false, as 18 + 4 does, while 19 + 2
    // ends at 20 and returns true.
    const Case cases[] = {
        {9, 2, 11, true},    {11, 2, 12, true}, {12, 2, 12, true},  {10, 2, 12, true},
        {15, 10, 20, false}, {19, 2, 20, true}, {18, 4, 20, false}, {3, 4, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.energy) + " + " + std::to_string(c.v));
        hero->SetEnergy(c.energy);
        EXPECT_EQ(hero->AddEnergy(c.v), c.taken);
        EXPECT_EQ(hero->Energy(), c.after);
    }
}

TEST_F(HeroTest, HitsCostAHeartOnlyWhenAStartedHeartIsLost) {
    struct Case {
        int32_t energy;
        bool nonLethal;
        int32_t damage;
        bool dying;
        uint32_t blinkMs;
    };
    // Hearts count rounded up, four points each. From 10 to 9 there are still three, but 9 to 8
    // leaves two, so a lethal hit starts the death; so does 12 to 8. The same losses from a
    // non-lethal hit only blink. A deadly hit blinks for 500 ms, the others for 2000.
    const Case cases[] = {
        {12, false, 1, false, 2000}, {11, false, 1, false, 2000}, {10, false, 1, false, 2000},
        {9, false, 1, true, 500},    {9, true, 1, false, 2000},   {12, false, 4, true, 500},
        {12, true, 4, false, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.energy) + (c.nonLethal ? " non-lethal" : " lethal") + " -" +
                     std::to_string(c.damage));
        // A new run clears the blinking and dying of the row before, which would otherwise make
        // him ignore this hit.
        StandAt(200);
        hero->SetEnergy(c.energy);
        hero->Hit(c.nonLethal, c.damage, false);
        EXPECT_EQ(hero->Energy(), c.energy - c.damage);
        EXPECT_EQ(hero->IsDying(), c.dying);
        EXPECT_TRUE(hero->IsBlinking());
        EXPECT_FALSE(hero->IsFinishing());
        // The blink runs out exactly at its end.
        disc.backend.now += c.blinkMs - 1;
        hero->Update();
        EXPECT_TRUE(hero->IsBlinking());
        disc.backend.now += 1;
        hero->Update();
        EXPECT_FALSE(hero->IsBlinking());
        EXPECT_TRUE(hero->IsVisible());
    }
}

TEST_F(HeroTest, BlinkingIgnoresHitsUnlessForcedAndDyingIgnoresAll) {
    hero->Hit(false, 1, false);
    // He is still blinking from the first hit, so this one is ignored and only one point is gone.
    hero->Hit(false, 1, false);
    EXPECT_EQ(hero->Energy(), 11);
    // Forced, this hit lands in spite of the blinking: 11 - 2 = 9.
    hero->Hit(true, 2, true);
    EXPECT_EQ(hero->Energy(), 9);

    StandAt(200);
    hero->SetEnergy(9);
    hero->Hit(false, 1, false);
    ASSERT_TRUE(hero->IsDying());
    // Dying is stronger than force: the energy stays at the 8 left by the deadly hit.
    hero->Hit(false, 1, true);
    EXPECT_EQ(hero->Energy(), 8);
}

TEST_F(HeroTest, TheBlinkShowsAHundredAndOneOfEveryTwoHundredMilliseconds) {
    const uint32_t start = disc.backend.now;
    hero->Hit(false, 1, false);  // blinks until start + 2000
    // The rows fit a count on the time left: he shows when the remainder by 200 is at most 100. At
    // 1699 there are 301 ms left, remainder 101, hidden; at 1700, 300 left, remainder 100, shown;
    // at 1801, 199 left, hidden again. Remainders 0 to 100 make the hundred and one.
    const struct {
        uint32_t at;
        bool visible;
    } steps[] = {{1699, false}, {1700, true}, {1800, true}, {1801, false}, {1899, false}, {1900, true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.at);
        disc.backend.now = start + step.at;
        hero->Update();
        EXPECT_EQ(hero->IsVisible(), step.visible);
    }
}

TEST_F(HeroTest, LosingTheLastEnergyEndsTheRun) {
    hero->SetEnergy(2);
    // The loss is larger than what he has; the energy stops at 0 and does not go to -1.
    hero->Hit(false, 3, false);
    EXPECT_TRUE(hero->IsFinishing());
    EXPECT_FALSE(hero->IsDying());
    EXPECT_EQ(hero->Energy(), 0);
    // A finishing Hero takes no further hits.
    hero->SetEnergy(5);
    hero->Hit(false, 1, true);
    EXPECT_EQ(hero->Energy(), 5);
}

TEST_F(HeroTest, LoseHeartDropsToTheHeartBelow) {
    const struct {
        int32_t energy;
        int32_t after;
        // The energy falls to the next multiple of four below it, so a full heart costs four
        // points (12 to 8) but a started one only what is in it (10 to 8, 5 to 4). Reaching 0 ends
        // the run.
        bool lost;
    } cases[] = {{12, 8, false}, {10, 8, false}, {5, 4, false}, {4, 0, true}, {3, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.energy);
        StandAt(200);
        hero->SetEnergy(c.energy);
        hero->LoseHeart();
        EXPECT_EQ(hero->Energy(), c.after);
        EXPECT_EQ(hero->IsFinishing(), c.lost);
    }
}

TEST_F(HeroTest, SecondTickCountsTimeAndRunsTheTimersDown) {
    hero->SetTimer(Hero::kNoJumpTimer, 2);
    hero->SetTimer(Hero::kSlowedTimer, 1);
    // Index 3 lies past the last timer, so the value is dropped and reading it gives 0. Had it
    // been stored, three seconds would have left 6.
    hero->SetTimer(3, 9);
    hero->SecondTick();
    hero->SecondTick();
    hero->SecondTick();
    EXPECT_EQ(hero->Seconds(), 3);
    // Three seconds pass over a timer of 2, so it must stop at 0 and not go below. TimerStart
    // still gives the 2 it was set to.
    EXPECT_EQ(hero->Timer(Hero::kNoJumpTimer), 0);
    EXPECT_EQ(hero->Timer(Hero::kFrozenTimer), 0);
    EXPECT_EQ(hero->Timer(Hero::kSlowedTimer), 0);
    EXPECT_EQ(hero->TimerStart(Hero::kNoJumpTimer), 2);
    EXPECT_EQ(hero->Timer(3), 0);
    EXPECT_EQ(hero->TimerStart(-1), 0);
}

TEST_F(HeroTest, TheFrameClockShowsFramesByElapsedTime) {
    hero->SetAnimation("udar", false, false);
    const uint32_t start = hero->StartTime();
    const struct {
        uint32_t at;
        bool changed;
        int32_t frame;
    } steps[] = {{50, false, 0},  {79, false, 0}, {80, true, 1},
                 {150, false, 1}, {180, true, 2}, {590, true, 6}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.at);
        disc.backend.now = start + step.at;
        EXPECT_EQ(hero->Update(), step.changed);
        EXPECT_EQ(hero->FrameIndex(), step.frame);
    }
    // By the same sum 720 / 100 is 7, the last of the strike's eight frames, and he still counts
    // as attacking there.
    disc.backend.now = start + 700;
    hero->Update();
    EXPECT_TRUE(hero->IsAttacking());
}

TEST_F(HeroTest, SlowedTheHeroRunsAtHalfRateButTheWorldKeepsPace) {
    hero->SetTimer(Hero::kSlowedTimer, 5);
    hero->SetAnimation("udar", false, false);
    const uint32_t start = hero->StartTime();
    const struct {
        uint32_t at;
        bool reported;
        int32_t frame;
    } steps[] = {{100, false, 0}, {170, true, 1}, {200, true, 1}, {290, false, 1}, {370, true, 2}};
    // The frames fit the usual sum with the elapsed time halved: at 170, (85 + 20) / 100 is frame
    // 1; at 290, (145 + 20) / 100 is still 1; at 370, (185 + 20) / 100 is 2. At 200 Update reports
    // true though the frame stays 1, so while he is slowed its result does not mean that his
    // picture changed.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.at);
        disc.backend.now = start + step.at;
        EXPECT_EQ(hero->Update(), step.reported);
        EXPECT_EQ(hero->FrameIndex(), step.frame);
    }
}

TEST_F(HeroTest, AHeldHeroStandsStillButLetsTheWorldMove) {
    hero->SetAnimation("udar", false, false);
    hero->Disable();
    // At the normal rate 200 ms would bring frame 2. Held, he keeps frame 0 and ignores the keys,
    // but the tick still returns true so that the rest can go on.
    EXPECT_TRUE(TickAfter(200, kSpace | kLeft));
    EXPECT_EQ(hero->FrameIndex(), 0);
    EXPECT_FALSE(hero->IsVisible());
}

TEST_F(HeroTest, KeysChooseTheAnimationFacingAndMovement) {
    struct Case {
        uint32_t keys;
        const char* animation;
        int32_t keyFacing;
        bool moving;
    };
    // The Hero starts facing right and moving, so unchanged values show.
    const Case cases[] = {
        {0, "default", 1, true},
        {kDown, "down", 1, false},
        {kLeft, "walk", 0, true},
        {kRight, "walk", 1, true},
        {kDown | kLeft, "walk_down", 0, false},
        {kShift | kDown | kRight, "walk_down", 1, false},
        {kUp, "jump", 1, false},
        {kUp | kLeft, "walk_jump", 0, true},
        {kSpace, "udar", 1, false},
        {kSpace | kLeft, "udar", 0, true},
        {kShift, "default", 1, true},
        {kShift | kLeft, "run", 0, true},
        {kShift | kUp, "salto", 1, false},
        {kShift | kUp | kRight, "run_salto", 1, true},
        {kLeft | kRight, "landing", 1, true},
        {kSpace | kUp, "landing", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        StandAt(200);
        hero->SetKeyFacing(1);
        // This tick is what sets him moving; SetKeyFacing alone would not, and the rows that
        // expect no movement would then prove nothing.
        hero->Tick(kRight);
        ASSERT_TRUE(hero->IsMoving());
        hero->SetPlaying(false);
        // The key table picks "landing" in none of the rows, so finding it afterwards means that
        // the keys matched nothing, as with left and right together or strike and jump together.
        // Playing is switched off before, to let it in at once, and after, so that the tick under
        // test may replace it.
        hero->SetAnimation("landing", true, false);
        hero->SetPlaying(false);
        hero->MarkHitDone();
        hero->Tick(c.keys);
        EXPECT_EQ(Playing(), c.animation);
        EXPECT_EQ(hero->KeyFacing(), c.keyFacing);
        EXPECT_EQ(hero->Facing(), c.keyFacing == 1);
        EXPECT_EQ(hero->IsMoving(), c.moving);
        // The mark was set just before the tick; starting a strike clears it, and the other
        // choices leave it alone.
        EXPECT_EQ(hero->HitDone(), std::string(c.animation) != "udar");
    }
}

TEST_F(HeroTest, TimersBlockJumpingAndFreeze) {
    hero->SetTimer(Hero::kNoJumpTimer, 3);
    hero->Tick(kUp | kLeft);
    // Only the jump is taken out of the keys; the left key still makes him walk.
    EXPECT_EQ(Playing(), "walk");

    StandAt(200);
    hero->SetTimer(Hero::kFrozenTimer, 3);
    // Starting from another animation shows that the freeze itself brings "default", even with the
    // run keys held.
    hero->SetAnimation("down", false, false);
    hero->SetPlaying(false);
    hero->Tick(kShift | kLeft);
    EXPECT_EQ(Playing(), "default");
}

TEST_F(HeroTest, ARequestWaitsForTheNextStopFrame) {
    hero->Tick(kLeft);
    ASSERT_EQ(Playing(), "walk");
    // Frames 1 and 2 of the walk pass; the jump waits for frame 3, the stop frame.
    EXPECT_TRUE(TickAfter(100, kUp));
    EXPECT_TRUE(TickAfter(100, kUp));
    EXPECT_EQ(Playing(), "walk");
    EXPECT_EQ(hero->PendingName(), "jump");
    // This tick reaches the stop frame, and the waiting jump replaces the walk within the same
    // tick.
    EXPECT_TRUE(TickAfter(100, kUp));
    EXPECT_EQ(Playing(), "jump");
    // The jump goes back to standing when it ends, and the Hero is on the ground again.
    TickAfter(100, 0);
    TickAfter(100, 0);
    EXPECT_EQ(Playing(), "default");
    // The jump's two frames move him 10 up and 10 down, so he ends at the height where he started.
    EXPECT_EQ(hero->Y(), kGround);
}

TEST_F(HeroTest, AnIdleAnimationStartsAfterSevenSecondsWithoutKeys) {
    hero->Tick(0);
    TickAfter(7000, 0);
    EXPECT_FALSE(hero->IsIdling());
    // The wait must be longer than 7000 ms; exactly 7000 is not enough.
    TickAfter(1, 0);
    EXPECT_TRUE(hero->IsIdling());
    // The idle animation is queued behind "default"; it starts at the default's end.
    TickAfter(100, 0);
    // Any of the idle animations may be picked, so only the start of the name is compared.
    EXPECT_EQ(Playing().rfind("idle", 0), 0u) << Playing();
    TickAfter(100, 0);
    EXPECT_EQ(Playing(), "default");
    EXPECT_FALSE(hero->IsIdling());
}

TEST_F(HeroTest, TheDeathSequenceEndsInTheRescue) {
    hero->Tick(0);
    hero->Hit(false, 1, false);
    hero->Hit(false, 4, true);  // the forced hit drops a started heart: 11 to 7
    // Two hearts remain at 7, so this is a death to be rescued from and not the end of the run.
    ASSERT_TRUE(hero->IsDying());
    // Keys do nothing while dying; the next end of "default" starts "umer".
    TickAfter(100, kLeft);
    EXPECT_EQ(Playing(), "umer");
    EXPECT_TRUE(hero->DeathStarted());
    TickAfter(100, kLeft);
    EXPECT_EQ(Playing(), "sit");
    TickAfter(100, 0);
    // He goes on sitting, however many ticks pass here, until the rescue is started from outside.
    EXPECT_EQ(Playing(), "sit");
    hero->StartOnce("rescue_help");
    EXPECT_EQ(Playing(), "rescue_help");
    // Asking again while it plays changes nothing: the next tick goes on to "up" and not to a
    // second rescue.
    hero->StartOnce("rescue_help");
    TickAfter(100, 0);
    EXPECT_EQ(Playing(), "up");
    TickAfter(100, 0);
    EXPECT_EQ(Playing(), "default");
    EXPECT_FALSE(hero->IsDying());
    EXPECT_FALSE(hero->DeathStarted());
    // Once "default" is back the keys work again, and holding left makes him walk.
    TickAfter(100, kLeft);
    TickAfter(400, kLeft);
    EXPECT_EQ(Playing(), "walk");
}

TEST_F(HeroTest, TheFinishQueuesBehindTheWalk) {
    hero->Tick(kLeft);
    hero->StartFinish();
    // He counts as finishing from the request on, although the walk still plays until its stop
    // frame, 300 ms after it began.
    EXPECT_TRUE(hero->IsFinishing());
    EXPECT_EQ(Playing(), "walk");
    TickAfter(300, kLeft);
    EXPECT_EQ(Playing(), "finish");
    hero->Hit(false, 8, true);
    // Even a forced hit worth two hearts takes nothing once the run is finishing.
    EXPECT_EQ(hero->Energy(), 12);
}

TEST_F(HeroTest, BreakDownInterruptsAndGivesBackTheStand) {
    hero->Tick(kLeft);
    hero->StartBreakDown();
    // Unlike the finish, this does not wait for the walk's stop frame but cuts in at once.
    EXPECT_EQ(Playing(), "break_down");
    TickAfter(100, 0);
    EXPECT_EQ(Playing(), "default");
}

TEST_F(HeroTest, TheBodyRectFollowsTheBoxInBothFacings) {
    const struct {
        bool mirrored;
        Rect body;
    } cases[] = {
        // Screen rectangle: left 190, top 600 - 100 - 40 = 460, 20 wide. Box x 2..12, y 5..25.
        {false, Rect{192, 465, 202, 485}},
        {true, Rect{198, 465, 208, 485}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mirrored);
        hero->SetPlaying(false);
        hero->SetAnimation("boxed", c.mirrored, false);
        const Rect body = hero->BodyRect();
        EXPECT_EQ(body.left, c.body.left);
        EXPECT_EQ(body.top, c.body.top);
        EXPECT_EQ(body.right, c.body.right);
        EXPECT_EQ(body.bottom, c.body.bottom);
    }
    // Without a box the whole picture counts.
    hero->SetPlaying(false);
    hero->SetAnimation("default", false, false);
    const Rect whole = hero->BodyRect();
    EXPECT_EQ(whole.left, 190);
    EXPECT_EQ(whole.right, 210);
    EXPECT_EQ(whole.bottom, 500);
}

}  // namespace
