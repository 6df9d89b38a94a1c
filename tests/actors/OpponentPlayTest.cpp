// Opponents and items in a run: the end rule, the kill rule, touches of every item kind and mine code, the
// catcher and the super trap, and the positional sound arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "actors/Hero.h"
#include "actors/Opponent.h"
#include "anim/AnimFixtures.h"
#include "anim/Layer.h"
#include "platform/Random.h"

namespace {

using S = OpponentState;
using fixtures::Filled;

// One frame of the 20x30 opaque picture, anchored at its bottom middle.
std::string Action(const std::string& name, const std::string& extra = "", int frames = 1,
                   const std::string& frameExtra = "") {
    // extra goes into the action element and frameExtra into each of its frames; both must begin
    // with a space. At FrameRate 10 a frame lasts 100 ms, the unit behind the clock steps in these
    // tests.
    std::string text = "<action name='" + name + "' FrameRate='10'" + extra + ">";
    for (int i = 0; i < frames; ++i)
        text += "<frame src='solid.bmp' KeyX='10' KeyY='30'" + frameExtra + "/>";
    return text + "</action>";
}

// As large as the 20x30 picture. An action written without it has no box, which the tests use for
// opponents that must not be struck or collected.
const std::string kBox = " X='0' Y='0' W='20' H='30'";

// settings: more root attributes, such as " points='250'".
std::string Description(const std::string& name, const std::string& type, int param, bool withDeath,
                        bool boxed = true, const std::string& settings = "") {
    const std::string box = boxed ? kBox : "";
    std::string text = "<boot name='" + name + "' type='" + type + "' param='" + std::to_string(param) +
                       "' depth='100'" + settings + ">";
    // Each description carries the same set of animations whatever its type, so one builder serves
    // all the kinds. Only "death" is optional, because having it changes the outcome: a "Begun"
    // costs 1 energy by touch with it and 2 without.
    for (const char* animation :
         {"idle", "attack", "attackdead", "wait", "start", "loop", "end", "walk", "help"})
        text += Action(animation, box);
    if (withDeath)
        text += Action("death", box);
    return text + "</boot>";
}

// Every action has one frame except "udar", which has eight because the strike counts on frame 7,
// the last one.
std::string HeroDescription() {
    std::string text = "<boot name='Hero'>";
    for (const char* animation : {"default", "break_down", "finish", "umer", "sit", "up", "rescue_help"})
        text += Action(animation);
    text += Action("udar", "", 8);
    return text + "</boot>";
}

class OpponentPlayTest : public testing::Test {
  protected:
    void SetUp() override {
        disc.AddBitmap("solid.bmp", Filled(20, 30, 'H'));
        disc.AddXml("hero.xml", HeroDescription());
        disc.AddMovie("super.anm", {Filled(20, 30, 'H'), Filled(20, 30, 'H'), Filled(20, 30, 'H')});
        ASSERT_TRUE(disc.Open());
        layer = std::make_unique<Layer>(disc.Context(), 100, 100, 0);
        disc.GetConfig().SetLevelWidth(2400);
        ResetHero();
    }

    // A fresh Hero standing on the opponents' spot, three hearts, controllable.
    void ResetHero() {
        disc.backend.now += 1000;
        // This replaces the Hero object. An opponent made earlier still holds the pointer to the
        // old one and needs SetHero again before its next Draw or Update; the loops avoid that by
        // making their opponent after this call.
        hero = std::make_unique<Hero>(disc.Context(), "hero.xml", 100, 50, layer.get());
        hero->Reset(100);
        hero->SetPosition(100, 50);
        hero->SetEnergy(12);
    }

    // Builds an active opponent on the Hero's own spot, so that its first Draw is already a touch.
    // The counter gives each description a file name of its own (o1.xml, o2.xml), so that no case
    // reads the description of another.
    std::unique_ptr<Opponent> Make(const std::string& type, int param = 0, bool withDeath = false,
                                   const std::string& name = "Thing", int dir = 0, bool boxed = true,
                                   const std::string& settings = "") {
        const std::string file = "o" + std::to_string(++made) + ".xml";
        disc.AddXml(file, Description(name, type, param, withDeath, boxed, settings));
        auto opponent = std::make_unique<Opponent>(disc.Context(), file, 100, 50, dir, layer.get(), "");
        opponent->SetHero(hero.get());
        opponent->SetActive(true);
        return opponent;
    }

    // Puts an opponent straight into a chosen moment of its life. Animation and state are set
    // separately, and the end rule depends on both, so they have to be given as a matching pair.
    // The direction it already faces is kept.
    static void Play(Opponent& opponent, const std::string& animation, OpponentState state) {
        opponent.SetPlaying(false);
        opponent.SetAnimation(animation, opponent.Dir() != 0, false);
        opponent.SetState(state);
    }

    // Lets the one-frame animation run out and updates once.
    bool RunOut(Opponent& opponent) {
        // 150 ms is past the end of a single 100 ms frame but short of a second one, so exactly
        // one animation end is handled. The result is that of Update, where true for a finished
        // object means that it goes for good.
        disc.backend.now += 150;
        return opponent.Update();
    }

    // Brings the Hero to the hitting frame: 700 ms are seven frames of 100 ms, which lands on
    // frame 7. The opponents are not updated here; the strike reaches them in their next Draw,
    // which must come before the Hero is updated again.
    void Attack() {
        hero->SetPlaying(false);
        hero->SetAnimation("udar", false, false);
        disc.backend.now += 700;
        hero->Update();
        hero->SetPosition(100, 50);
        ASSERT_TRUE(hero->IsAttacking());
    }

    // Gives an empty name when no animation is set, so a failed expectation prints a mismatch
    // instead of crashing on a null pointer.
    static std::string CurrentName(const Actor& actor) {
        return actor.Current() ? actor.Current()->Name() : "";
    }

    fixtures::DataDisc disc;
    fixtures::Screen screen;
    std::unique_ptr<Layer> layer;
    // Declared after the disc and the layer it was built with, so it is destroyed before them. The
    // opponents are locals of the test bodies and go earlier still.
    std::unique_ptr<Hero> hero;
    int made = 0;
};

TEST_F(OpponentPlayTest, TheEndOfAnAnimationMovesEachKindOn) {
    struct Case {
        const char* type;
        const char* name;
        bool withDeath;
        const char* animation;
        OpponentState state;
        OpponentState stateAfter;
        const char* animationAfter;
        bool visibleAfter;
        // What Update returns, which is separate from visibility: a killed "Bik" is hidden but
        // returns false, while a "points" item named "Button" returns true and stays visible.
        bool result;
    };
    // Each row handles one animation end, so longer chains are split over rows: a shooter goes
    // from "attack" to "wait" in one and from "wait" to "idle" in the next.
    const Case cases[] = {
        {"nomoving", "Bik", true, "attack", S::Attacking, S::Idle, "idle", true, false},
        {"fly", "Ptica", true, "attack", S::Attacking, S::Idle, "idle", true, false},
        {"suspended", "Thing", false, "attack", S::Attacking, S::Idle, "idle", true, false},
        {"nomoving", "Bik", true, "idle", S::Idle, S::Idle, "idle", true, false},
        {"moving", "Begun", false, "attack", S::Attacking, S::Attacking, "attack", true, false},
        {"moving", "Super", false, "attackdead", S::SpecialAttack, S::Attacking, "attack", true, false},
        {"mina", "Thing", false, "attack", S::Attacking, S::Idle, "idle", true, false},
        {"shoot", "Strelok", true, "attack", S::Attacking, S::Waiting, "wait", true, false},
        {"shoot", "Strelok", true, "wait", S::Waiting, S::Idle, "idle", true, false},
        {"helper", "help", false, "help", S::HelperRescuing, S::HelperLeaving, "walk", true, false},
        {"super", "Trap", false, "start", S::TrapClosing, S::TrapHolding, "loop", true, false},
        // Killed or picked: hidden for the rest of the run, kept in the list.
        {"nomoving", "Bik", true, "death", S::Dying, S::Dying, "death", false, false},
        {"bonus", "Thing", true, "death", S::Dying, S::Dying, "death", false, false},
        // A "Button" goes for good when it is one of the item kinds, stays on its last frame otherwise.
        {"bonus", "Button", true, "death", S::Dying, S::Dying, "death", false, true},
        {"suspended", "Button", true, "death", S::Dying, S::Dying, "death", false, true},
        {"points", "Button", true, "death", S::Dying, S::Dying, "death", true, true},
        {"boom", "Thing", false, "idle", S::Idle, S::Idle, "idle", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.name + " " + c.animation);
        auto opponent = Make(c.type, 0, c.withDeath, c.name);
        Play(*opponent, c.animation, c.state);
        EXPECT_EQ(RunOut(*opponent), c.result);
        EXPECT_EQ(opponent->State(), c.stateAfter);
        EXPECT_EQ(CurrentName(*opponent), c.animationAfter);
        EXPECT_EQ(opponent->IsVisible(), c.visibleAfter);
    }
}

TEST_F(OpponentPlayTest, AnOpponentLeavingTheLevelTurnsOrVanishes) {
    struct Case {
        const char* type;
        int32_t x;
        int dir;
        bool visibleAfter;
        int dirAfter;
        const char* animationAfter;
    };
    // The level is 2400 wide, so -5 and 2405 lie just outside its two ends. Direction 0 heads for
    // higher x and 1 for lower. The flyer at -5 turns when it faces 1, but with 0 it is already on
    // its way back in and keeps its animation. A standing enemy is hidden, while the helper may
    // walk on past the edge.
    const Case cases[] = {
        {"fly", -5, 1, true, 0, "idle"},      {"moving", 2405, 0, true, 1, "attack"},
        {"fly", -5, 0, true, 0, "walk"},      {"nomoving", -5, 0, false, 0, "walk"},
        {"helper", 2405, 0, true, 0, "walk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.x));
        auto opponent = Make(c.type, 1000, false, "Thing", c.dir);
        Play(*opponent, "walk", S::Idle);
        opponent->SetPosition(c.x, 50);
        disc.backend.now += 150;
        opponent->Update();
        EXPECT_EQ(opponent->IsVisible(), c.visibleAfter);
        EXPECT_EQ(opponent->Dir(), c.dirAfter);
        EXPECT_EQ(CurrentName(*opponent), c.animationAfter);
    }
}

TEST_F(OpponentPlayTest, TheStrikeKillsKillableOpponentsForTheirPoints) {
    struct Case {
        const char* type;
        const char* name;
        bool withDeath;
        OpponentState state;
        bool boxed;
        bool killed;
        int32_t points;
    };
    // The last three rows must survive. "Super" can be killed during its special attack but not
    // during its ordinary one, the catcher is not killed although it has a "death", and an
    // opponent without a box cannot be hit. The bonus shows that a kill may be worth no points.
    const Case cases[] = {
        {"nomoving", "Bik", true, S::Idle, true, true, 200},
        {"moving", "Begun", true, S::Attacking, true, true, 100},
        {"fly", "Ptica", true, S::Idle, true, true, 150},
        {"shoot", "Strelok", true, S::Idle, true, true, 200},
        {"moving", "Gruasha", true, S::Attacking, true, true, 100},
        {"moving", "Super", true, S::SpecialAttack, true, true, 400},
        {"bonus", "Thing", true, S::Idle, true, true, 0},
        {"moving", "Super", true, S::Attacking, true, false, 0},
        {"catcher", "Trap", true, S::Idle, true, false, 0},
        {"nomoving", "Bik", true, S::Idle, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.name + " " + StateName(c.state));
        ResetHero();
        auto opponent = Make(c.type, 0, c.withDeath, c.name, 0, c.boxed);
        // Only the state changes here and the animation stays as it was. That does not affect the
        // hit, because Description gives the same box to all its animations.
        opponent->SetState(c.state);
        Attack();
        opponent->Draw(screen.surface);
        // A kill needs both the state and the "death" animation. The two are joined into one
        // value, so a surviving row passes as soon as either is missing.
        EXPECT_EQ(opponent->State() == S::Dying && CurrentName(*opponent) == "death", c.killed);
        EXPECT_EQ(hero->Score(), c.points);
        EXPECT_EQ(hero->HitDone(), c.killed);
    }
}

// Both opponents stand on the Hero's spot, so the order of drawing decides who takes the strike. A
// second kill would raise the score from 200 to 300. The second one also stays Idle, although a
// plain touch would have started its attack, so a strike that is used up does not turn into a
// touch.
TEST_F(OpponentPlayTest, OneStrikeKillsOneOpponentAndTouchesNoOther) {
    auto first = Make("nomoving", 0, true, "Bik");
    auto second = Make("nomoving", 0, true, "Begun");
    Attack();
    first->Draw(screen.surface);
    second->Draw(screen.surface);
    EXPECT_EQ(first->State(), S::Dying);
    EXPECT_EQ(second->State(), S::Idle);
    EXPECT_EQ(CurrentName(*second), "idle");
    EXPECT_EQ(hero->Score(), 200);
    EXPECT_EQ(hero->Energy(), 12);
}

TEST_F(OpponentPlayTest, TheStruckOpponentFlashesWhiteForAMoment) {
    auto opponent = Make("nomoving", 0, true, "Bik");
    Rect place;
    ASSERT_TRUE(opponent->PictureRect(place));
    const Point middle{place.left + place.Width() / 2, place.top + place.Height() / 2};
    // This draw is also a touch and starts the opponent's attack. The two pixels can still be
    // compared, because all the animations show the same solid picture.
    opponent->Draw(screen.surface);
    const uint16_t plain = screen.surface.PixelAt(middle.x, middle.y);
    EXPECT_FALSE(opponent->IsFlashing());
    Attack();
    opponent->Draw(screen.surface);
    ASSERT_EQ(opponent->State(), S::Dying);
    EXPECT_TRUE(opponent->IsFlashing());
    const uint16_t flashed = screen.surface.PixelAt(middle.x, middle.y);
    // The lowest and the highest five bits of the 16-bit pixel are compared apart. Compared as one
    // number, a rise in the high bits could hide a fall in the low ones.
    EXPECT_GT(flashed & 0x1f, plain & 0x1f) << "not lighter";
    EXPECT_GT(flashed >> 11, plain >> 11) << "not lighter";
    // The clock moves by exactly the length of the flash, so this also fixes the boundary: at
    // kHitFlashMs the flash is already over.
    disc.backend.now += Opponent::kHitFlashMs;
    EXPECT_FALSE(opponent->IsFlashing());
}

TEST_F(OpponentPlayTest, TouchingAnEnemyStrikesOrHurtsByItsKind) {
    struct Case {
        const char* type;
        const char* name;
        bool withDeath;
        OpponentState state;
        int32_t energyAfter;
        OpponentState stateAfter;
    };
    // The Hero starts with 12, so 11 means a cost of 1. "Begun" costs 2 when it has no "death".
    // The shooter hurts by touch while Idle and does not change its state, unlike the standing and
    // flying kinds, which have to begin their strike first.
    const Case cases[] = {
        // The first touch of a standing enemy only starts its strike; once it strikes it hurts.
        {"nomoving", "Bik", true, S::Idle, 12, S::Attacking},
        {"nomoving", "Bik", true, S::Attacking, 11, S::Attacking},
        {"fly", "Ptica", true, S::Idle, 12, S::Attacking},
        {"moving", "Begun", true, S::Attacking, 11, S::Attacking},
        {"moving", "Begun", false, S::Attacking, 10, S::Attacking},
        {"shoot", "Strelok", true, S::Idle, 11, S::Idle},
        // The rescuer never hurts the Hero it comes to help.
        {"helper", "help", false, S::HelperComing, 12, S::HelperComing},
        {"unknown", "Thing", false, S::Idle, 11, S::Idle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + StateName(c.state));
        ResetHero();
        auto opponent = Make(c.type, 0, c.withDeath, c.name);
        if (std::string(c.type) == "helper" || std::string(c.type) == "unknown")
            Play(*opponent, "walk", c.state);
        // For the two kinds above this repeats what Play has set. For the others it changes the
        // state alone and leaves the animation they were made with.
        opponent->SetState(c.state);
        opponent->Draw(screen.surface);
        EXPECT_EQ(hero->Energy(), c.energyAfter);
        EXPECT_EQ(opponent->State(), c.stateAfter);
    }
}

TEST_F(OpponentPlayTest, ASuperHitsForAWholeHeartOnlyAfterTheStopFrameOfItsSpecialAttack) {
    // The extra stop frame of a special attack is that of its movie.
    disc.AddXml("super.xml",
                "<boot name='Super' type='moving' param='0'>" + Action("idle", kBox) +
                    "<action name='attackdead' FrameRate='10'" + kBox +
                    "><anm src='super.anm' KeyX='10' KeyY='30' NStopFrame='1'/></action></boot>");
    Opponent super(disc.Context(), "super.xml", 100, 50, 0, layer.get(), "");
    super.SetHero(hero.get());
    super.SetActive(true);
    Play(super, "attackdead", S::SpecialAttack);
    // Each step is a wait and the energy expected after it. The movie runs at 100 ms a frame with
    // stop frame 1, so the steps show frames 0, 1 and 2. Frame 1, the stop frame itself, does no
    // harm yet; frame 2 takes four points, 12 to 8.
    const std::pair<uint32_t, int32_t> steps[] = {{0, 12}, {100, 12}, {100, 8}};
    for (const auto& [wait, energy] : steps) {
        disc.backend.now += wait;
        super.Update();
        super.Draw(screen.surface);
        EXPECT_EQ(hero->Energy(), energy) << "at frame " << super.FrameIndex();
    }
}

TEST_F(OpponentPlayTest, TouchedItemsGiveTheirEffectAndArePicked) {
    struct Case {
        const char* type;
        int param;
        int32_t energy;
        int32_t seconds;
        int32_t energyAfter;
        int32_t secondsAfter;
        int32_t scoreAfter;
        int32_t medalsAfter;
        bool picked;
    };
    // A bonus of 2 leaves 8, two whole hearts, unchanged and is picked all the same, while 9
    // becomes 11. A bonus of 10 on 15 stops at 20 and is not picked. Time is taken off and stops
    // at zero: 12 - 20 gives 0, 12 - 5 gives 7.
    const Case cases[] = {
        {"bonus", 2, 8, 0, 8, 0, 0, 0, true},    {"bonus", 2, 9, 0, 11, 0, 0, 0, true},
        {"bonus", 4, 12, 0, 16, 0, 0, 0, true},  {"bonus", 10, 15, 0, 20, 0, 0, 0, false},
        {"medal", 0, 12, 0, 12, 0, 0, 1, true},  {"points", 50, 12, 0, 12, 0, 50, 0, true},
        {"time", 20, 12, 12, 12, 0, 0, 0, true}, {"time", 5, 12, 12, 12, 7, 0, 0, true},
        {"start", 0, 12, 0, 12, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.param));
        ResetHero();
        hero->SetEnergy(c.energy);
        hero->SetSeconds(c.seconds);
        auto item = Make(c.type, c.param, true);
        item->Draw(screen.surface);
        EXPECT_EQ(hero->Energy(), c.energyAfter);
        EXPECT_EQ(hero->Seconds(), c.secondsAfter);
        EXPECT_EQ(hero->Score(), c.scoreAfter);
        EXPECT_EQ(hero->Medals(), c.medalsAfter);
        EXPECT_EQ(item->State() == S::Dying, c.picked);
        // A picked item gives nothing more while its "death" plays.
        item->Draw(screen.surface);
        EXPECT_EQ(hero->Score(), c.scoreAfter);
        EXPECT_EQ(hero->Medals(), c.medalsAfter);
        // "death" has one frame, so a single run-out ends it, and the picked item must then be
        // hidden.
        if (c.picked) {
            RunOut(*item);
            EXPECT_FALSE(item->IsVisible());
        }
    }
}

TEST_F(OpponentPlayTest, AnItemWithoutABoxOrOffTheScreenIsNeverCollected) {
    auto unboxed = Make("medal", 0, true, "Thing", 0, false);
    unboxed->Draw(screen.surface);
    EXPECT_EQ(hero->Medals(), 0);
    auto far = Make("medal", 0, true);
    // The Hero is moved along with the medal, so the two still overlap and being off the screen is
    // all that keeps it from being collected.
    far->SetPosition(1000, 50);
    hero->SetPosition(1000, 50);
    far->Draw(screen.surface);
    EXPECT_EQ(hero->Medals(), 0);
    auto inactive = Make("medal", 0, true);
    inactive->SetActive(false);
    // Back on the spot where Make puts its opponents. Without this the medal would be missed
    // because of the distance, and the inactive flag would not be tested.
    hero->SetPosition(100, 50);
    inactive->Draw(screen.surface);
    EXPECT_EQ(hero->Medals(), 0);
}

TEST_F(OpponentPlayTest, EachMineCodeActsOnTheHero) {
    struct Case {
        // The hundreds are the mine's code and the last two digits its amount: 205 is code 2 with
        // 5 seconds, 410 is code 4 with 10. Code 1 hurts, 3 asks for a spawn, and 2, 4 and 5 each
        // set a timer. The 9 in 905 does nothing to the Hero, yet the mine still goes off.
        int param;
        int32_t energyAfter;
        int timer;  // -1: none of the three
        int32_t timerValue;
        bool spawn;
    };
    // The Hero blinks from an earlier hit: only the hurting mine's hit is forced through.
    const Case cases[] = {
        {100, 10, -1, 0, false}, {205, 11, 0, 5, false}, {312, 11, -1, 0, true},
        {410, 11, 1, 10, false}, {505, 11, 2, 5, false}, {905, 11, -1, 0, false},
    };
    for (const bool withDeath : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.param) + (withDeath ? " with death" : ""));
            ResetHero();
            // Takes 12 down to 11 and leaves the Hero blinking. Of the mines, only code 1 must
            // then lower the energy further, to 10.
            hero->Hit(false, 1, false);
            ASSERT_EQ(hero->Energy(), 11);
            auto mine = Make(withDeath ? "mina2" : "mina", c.param, withDeath);
            mine->Draw(screen.surface);
            EXPECT_EQ(hero->Energy(), c.energyAfter);
            // All three timers are read in each case, so a mine that sets the wrong one fails as
            // well. With -1 no index matches and all of them must be 0.
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(hero->Timer(i), i == c.timer ? c.timerValue : 0) << "timer " << i;
            EXPECT_EQ(mine->TakeSpawnRequest(), c.spawn);
            EXPECT_EQ(mine->State(), withDeath ? S::Dying : S::Attacking);
            EXPECT_EQ(CurrentName(*mine), withDeath ? "death" : "attack");
        }
    }
}

TEST_F(OpponentPlayTest, AMineActsOncePerTouchAndRestsAfterItsEffect) {
    // Code 3 for 2 seconds: it rests 2 + 2 seconds after it acted.
    auto mine = Make("mina", 302);
    mine->Draw(screen.surface);
    EXPECT_TRUE(mine->TakeSpawnRequest());
    // The first request has been taken above, so a true here could only come from the mine acting
    // a second time. The three draws bring the clock to 300 ms after the effect.
    for (int frame = 1; frame < 4; ++frame) {
        disc.backend.now += 100;
        mine->Draw(screen.surface);
        EXPECT_FALSE(mine->TakeSpawnRequest()) << "the same touch acted again at frame " << frame;
    }
    const Point onMine{hero->X(), hero->Y()};
    hero->SetPosition(600, 50);
    // The mine learns that the Hero has left only when it is drawn while he is away. Without this
    // draw his return would count as the same touch.
    mine->Draw(screen.surface);
    EXPECT_FALSE(mine->MineTouching());
    // A new touch while the mine rests does nothing, and it is the touch that goes on afterwards.
    hero->SetPosition(onMine.x, onMine.y);
    disc.backend.now += 3000;
    mine->Draw(screen.surface);
    EXPECT_FALSE(mine->TakeSpawnRequest());
    // The rest lasts 4000 ms from the effect. The previous draw came at 300 + 3000 = 3300 ms,
    // inside it; this one comes at 5300 ms, after it. The Hero has not stepped off in between, so
    // the mine must still do nothing.
    disc.backend.now += 2000;
    mine->Draw(screen.surface);
    EXPECT_FALSE(mine->TakeSpawnRequest()) << "still the touch that began while it rested";
    hero->SetPosition(600, 50);
    mine->Draw(screen.surface);
    hero->SetPosition(onMine.x, onMine.y);
    mine->Draw(screen.surface);
    EXPECT_TRUE(mine->TakeSpawnRequest()) << "a fresh touch after the rest";
    RunOut(*mine);
    EXPECT_EQ(mine->State(), S::Idle);
    EXPECT_EQ(CurrentName(*mine), "idle");
}

TEST_F(OpponentPlayTest, ATimedMineNeverRenewsAnEffectThatStillRuns) {
    struct Case {
        int32_t param;
        int timer;
    };
    // Each param is paired with the index of the timer that its code sets. The timer starts at 1,
    // so a renewed effect would show at once as 5, 10 or 3, the last two digits of the param.
    const Case cases[] = {{205, 0}, {410, 1}, {503, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        ResetHero();
        hero->SetTimer(c.timer, 1);
        auto mine = Make("mina", c.param);
        mine->Draw(screen.surface);
        EXPECT_EQ(hero->Timer(c.timer), 1) << "a frozen Hero is frozen again";
        EXPECT_EQ(CurrentName(*mine), "idle") << "the mine went off without acting";
        // Once the effect has run out the same mine may act on a fresh touch.
        hero->SecondTick();
        // The touch that was refused still counts as a touch, so the Hero has to step off, with a
        // draw to register it, before the mine may act. The tick before this has run the timer
        // down from 1 to 0.
        hero->SetPosition(600, 50);
        mine->Draw(screen.surface);
        hero->SetPosition(100, 50);
        mine->Draw(screen.surface);
        EXPECT_EQ(hero->Timer(c.timer), c.param % 100);
    }
}

TEST_F(OpponentPlayTest, TheCatcherCatchesAndCostsAHeartWhenItsCatchEnds) {
    auto catcher = Make("catcher", 0, true, "Trap");
    hero->SetPosition(105, 50);
    catcher->Draw(screen.surface);
    // The catcher uses the Dying state and its "death" animation for the catch itself. Unlike a
    // killed enemy it returns to Idle afterwards and stays visible, so Dying alone does not mean
    // that an opponent is finished.
    EXPECT_EQ(catcher->State(), S::Dying);
    EXPECT_EQ(CurrentName(*catcher), "death");
    EXPECT_EQ(CurrentName(*hero), "break_down");
    // Pulled under the catcher's middle.
    EXPECT_EQ(hero->X(), 100);
    // Caught once: further frames change nothing.
    catcher->Draw(screen.surface);
    EXPECT_EQ(hero->Energy(), 12);
    // The heart is taken when the catch animation ends, not when it begins: the energy is still 12
    // before this call and 8 after it.
    EXPECT_FALSE(RunOut(*catcher));
    EXPECT_EQ(hero->Energy(), 8);
    EXPECT_EQ(catcher->State(), S::Idle);
    EXPECT_EQ(CurrentName(*catcher), "idle");
    EXPECT_TRUE(catcher->IsVisible());
}

TEST_F(OpponentPlayTest, TheSuperTrapSwallowsAndReleasesTheHero) {
    layer->SetScroll(100, 0);
    auto trap = Make("super", 40, false, "Trap", 1);
    // The trap's x is a place in the level and the Hero's a place on the screen. With a scroll of
    // 100 the trap at 600 appears at 500, which is where the Hero is put. Facing 1, it pulls him
    // 40 pixels, its param, to lower x: 500 - 40 = 460.
    trap->SetPosition(600, 50);
    hero->SetPosition(500, 50);
    trap->Draw(screen.surface);
    EXPECT_EQ(trap->State(), S::TrapClosing);
    EXPECT_EQ(CurrentName(*trap), "start");
    EXPECT_EQ(hero->X(), 460);
    EXPECT_EQ(hero->Energy(), 10);
    EXPECT_FALSE(hero->IsDying());
    EXPECT_FALSE(hero->IsVisible());
    EXPECT_FALSE(hero->IsControllable());
    RunOut(*trap);
    EXPECT_EQ(trap->State(), S::TrapHolding);
    EXPECT_EQ(CurrentName(*trap), "loop");
    // The trap holds the Hero for a random number of loops. The fixed seed makes the run
    // repeatable, and the limit of 100 keeps a trap that fails to open from hanging the test; the
    // assertion after the loop then reports it.
    platform::SeedRandom(7);
    int loops = 0;
    while (trap->State() == S::TrapHolding && loops < 100) {
        EXPECT_FALSE(hero->IsVisible());
        RunOut(*trap);
        ++loops;
    }
    ASSERT_EQ(trap->State(), S::TrapOpening);
    EXPECT_EQ(CurrentName(*trap), "end");
    // The Hero stays hidden through the opening as well. He is shown again only when "end" has run
    // out and the trap is back in Idle.
    EXPECT_FALSE(hero->IsVisible());
    RunOut(*trap);
    EXPECT_EQ(trap->State(), S::Idle);
    EXPECT_EQ(CurrentName(*trap), "idle");
    EXPECT_TRUE(hero->IsVisible());
    EXPECT_TRUE(hero->Facing());
}

TEST_F(OpponentPlayTest, AShooterFiresOnlyAtAHeroInFrontWithinReach) {
    disc.AddXml("shooter.xml", "<boot name='Strelok' type='shoot' param='150'>" + Action("idle", kBox) +
                                   Action("attack", kBox, 2, " StopFrame='true'") + Action("wait", kBox) +
                                   Action("boom", " X='5' Y='7' W='4' H='4'") + "</boot>");
    // Direction 1 looks towards lower x and 0 towards higher, with a reach of 150. From 300, a
    // Hero at 200 is 100 away and in front for direction 1, but behind for 0. At 100 he is 200
    // away and too far; at 449 he is 149 away, just inside.
    struct Case {
        int dir;
        int32_t heroX;
        bool fires;
    };
    // The shooter's picture is centred on x 300.
    const Case cases[] = {
        {1, 200, true}, {1, 400, false}, {0, 400, true}, {0, 200, false}, {1, 100, false}, {0, 449, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dir) + " " + std::to_string(c.heroX));
        Opponent shooter(disc.Context(), "shooter.xml", 300, 50, c.dir, layer.get(), "");
        shooter.SetHero(hero.get());
        shooter.SetActive(true);
        hero->SetPosition(c.heroX, 50);
        disc.backend.now += 150;
        // For a shooter true means that a shot has been fired, not that it should be removed.
        EXPECT_EQ(shooter.Update(), c.fires);
        EXPECT_EQ(shooter.State(), c.fires ? S::Attacking : S::Idle);
        Animation* boom = nullptr;
        Point launch;
        int32_t dir = -1;
        ASSERT_EQ(shooter.TakeShot(boom, launch, dir), c.fires);
        if (c.fires) {
            // The shot is the shooter's own "boom" animation, passed on as the same pointer.
            EXPECT_EQ(boom, shooter.BoomAnimation());
            // The launch point is the shooter's position plus the corner of the "boom" box, X 5
            // and Y 7, with x mirrored for direction 1: 300 - 5 = 295 or 300 + 5 = 305, and 50 + 7
            // = 57.
            EXPECT_EQ(launch.x, c.dir != 0 ? 295 : 305);
            EXPECT_EQ(launch.y, 57);
            EXPECT_EQ(dir, c.dir);
            // Taking the shot clears it, so one attack cannot launch two.
            EXPECT_FALSE(shooter.TakeShot(boom, launch, dir));
        }
    }
}

TEST_F(OpponentPlayTest, AWalkerChasesTheHeroWithinReachAndTurnsBackAtTheEdgeOfItsPatch) {
    // Each frame of its attack walks 10 pixels forward.
    disc.AddXml("walker.xml", "<boot name='Begun' type='moving' param='100'>" + Action("idle", kBox) +
                                  Action("attack", kBox, 4, " MoveX='-10'") + "</boot>");
    Opponent walker(disc.Context(), "walker.xml", 300, 50, 0, layer.get(), "");
    walker.SetHero(hero.get());
    walker.SetActive(true);
    // 50 pixels from the walker on its lower side. That is within its reach of 100, so it must
    // turn from direction 0 to 1 and start its attack, which is also its walk.
    hero->SetPosition(250, 50);
    disc.backend.now += 150;
    walker.Update();
    EXPECT_EQ(walker.State(), S::Attacking);
    EXPECT_EQ(walker.Dir(), 1);
    EXPECT_EQ(CurrentName(walker), "attack");
    // Away from the Hero it keeps patrolling within 100 pixels of home, never idle again.
    hero->SetPosition(2000, 50);
    int32_t lowest = walker.X();
    int32_t highest = walker.X();
    bool turned = false;
    // Sixty frames of 10 pixels are 600 pixels of walking. A full round of the patch, 200 pixels
    // wide, takes 400, so both edges are reached.
    for (int tick = 0; tick < 60; ++tick) {
        disc.backend.now += 100;
        walker.Update();
        lowest = std::min(lowest, walker.X());
        highest = std::max(highest, walker.X());
        turned = turned || walker.Dir() == 0;
        EXPECT_EQ(walker.State(), S::Attacking);
    }
    EXPECT_TRUE(turned);
    // The 10 allows for the one step that may carry the walker over the edge before it turns. The
    // tighter limits below, 220 and 380, make sure that it really crosses the patch instead of
    // turning on the spot.
    EXPECT_GE(lowest, 300 - 100 - 10);
    EXPECT_LE(highest, 300 + 100 + 10);
    EXPECT_LT(lowest, 220);
    EXPECT_GT(highest, 380);
}

TEST_F(OpponentPlayTest, AWalkerTurnsAtACatchersHiddenObstacle) {
    // The walker is not told about the catcher; making one in the same context and layer is enough
    // to block its way. The variable therefore has to stay alive for the whole test, though it is
    // not used again.
    auto catcher = Make("catcher", 0, false, "Trap");
    disc.AddXml("walker.xml", "<boot name='Begun' type='moving' param='1000'>" + Action("idle") +
                                  Action("attack", "", 4, " MoveX='-10'") + "</boot>");
    Opponent walker(disc.Context(), "walker.xml", 40, 50, 0, layer.get(), "");
    walker.SetHero(hero.get());
    walker.SetActive(true);
    // 1960 pixels from the walker, beyond its reach of 1000, so chasing the Hero cannot be what
    // turns it. The edge of its patch is just as far out of the way.
    hero->SetPosition(2000, 50);
    Play(walker, "attack", S::Attacking);
    int ticks = 0;
    // From 40 the walker goes 10 pixels a frame towards the catcher at 100, whose 20-pixel picture
    // begins at 90. Twenty ticks would take it well past that point, so the limit ends the loop
    // only if no turn happens.
    while (walker.Dir() == 0 && ticks++ < 20) {
        disc.backend.now += 100;
        walker.Update();
        EXPECT_LE(walker.X(), 90);
    }
    EXPECT_EQ(walker.Dir(), 1);
    EXPECT_EQ(CurrentName(walker), "attack");
    disc.backend.now += 100;
    walker.Update();
    disc.backend.now += 100;
    walker.Update();
    EXPECT_LT(walker.X(), 90);
}

TEST_F(OpponentPlayTest, AFlyerFliesToAndFroAroundItsHome) {
    disc.AddXml("flyer.xml", "<boot name='Ptica' type='fly' param='50'>" +
                                 Action("idle", kBox, 3, " MoveX='-10'") + Action("attack", kBox) +
                                 "</boot>");
    Opponent flyer(disc.Context(), "flyer.xml", 300, 200, 0, layer.get(), "");
    flyer.SetHero(hero.get());
    flyer.SetActive(true);
    hero->SetPosition(2000, 50);
    int32_t lowest = flyer.X();
    int32_t highest = flyer.X();
    int turns = 0;
    int32_t dir = flyer.Dir();
    // Forty frames of 10 pixels make 400. The first turn comes about 50 pixels from home and the
    // next ones about 100 apart, which gives some four turns; asking for three leaves room for
    // frames spent on turning.
    for (int tick = 0; tick < 40; ++tick) {
        disc.backend.now += 100;
        flyer.Update();
        lowest = std::min(lowest, flyer.X());
        highest = std::max(highest, flyer.X());
        turns += flyer.Dir() != dir ? 1 : 0;
        dir = flyer.Dir();
        // Unlike the walker, the flyer patrols in Idle and moves by its "idle" animation.
        EXPECT_EQ(flyer.State(), S::Idle);
        EXPECT_EQ(CurrentName(flyer), "idle");
    }
    EXPECT_GE(turns, 3);
    EXPECT_GE(lowest, 300 - 50 - 10);
    EXPECT_LE(highest, 300 + 50 + 10);
}

TEST_F(OpponentPlayTest, TheHelperWalksPastItsTargetRescuesTheHeroAndGoesBackOffTheScreen) {
    // Coming from the left it is mirrored and walks right, 50 pixels a frame.
    disc.AddXml("helper.xml", "<boot name='rescue_help' type='helper' param='300'>" +
                                  Action("walk", "", 1, " MoveX='50'") +
                                  Action("help", " X='2' W='1' H='1'", 3) + "</boot>");
    // MoveX is mirrored along with the picture: in direction 1 a positive value moves to higher x,
    // in direction 0 to lower. The same 50 thus brings the helper in from the left and later takes
    // it back out.
    Opponent helper(disc.Context(), "helper.xml", -50, 250, 1, layer.get(), "");
    helper.SetHero(hero.get());
    Play(helper, "walk", S::HelperComing);
    // The helper was not activated by SetActive, unlike the other opponents here, and must count
    // as active even so, while it is still left of the level.
    EXPECT_TRUE(helper.IsActive());
    int ticks = 0;
    while (helper.State() == S::HelperComing && ticks++ < 20) {
        disc.backend.now += 100;
        EXPECT_FALSE(helper.Update());
    }
    ASSERT_EQ(helper.State(), S::HelperRescuing);
    EXPECT_EQ(CurrentName(helper), "help");
    // The steps of 50 from -50 pass through 300 exactly. The helper stops only once it is beyond
    // its target, so it takes one more step, to 350.
    EXPECT_EQ(helper.X(), 350);
    // The Hero's part starts at frame 2 of "help", the same number as the X in that action. One
    // frame earlier he must still show "default".
    const std::pair<int32_t, const char*> frames[] = {{1, "default"}, {2, "rescue_help"}};
    for (const auto& [frame, heroAnimation] : frames) {
        disc.backend.now += 100;
        helper.Update();
        EXPECT_EQ(helper.FrameIndex(), frame);
        EXPECT_EQ(CurrentName(*hero), heroAnimation);
    }
    disc.backend.now += 100;
    helper.Update();
    EXPECT_EQ(helper.State(), S::HelperLeaving);
    EXPECT_EQ(CurrentName(helper), "walk");
    EXPECT_EQ(helper.Dir(), 0) << "it turns round to leave the way it came";
    bool gone = false;
    // From 350 it takes eight steps of 50 to reach -50, so twenty ticks are ample. Update answers
    // true only once the helper is off the screen, and that ends the loop.
    for (ticks = 0; ticks < 20 && !gone; ++ticks) {
        disc.backend.now += 100;
        gone = helper.Update();
    }
    EXPECT_TRUE(gone);
    EXPECT_FALSE(helper.IsVisible());
    EXPECT_LT(helper.X(), 0);
}

TEST_F(OpponentPlayTest, SoundIsQuieterAndPannedByTheDistanceFromTheScreenMiddle) {
    struct Case {
        int32_t x;
        int32_t offset;
        int32_t volume;
        int32_t reach;
        int32_t volumeAfter;
        int32_t pan;
        bool audible;
    };
    // The middle of the screen is offset + 400. With a reach, pan is 5000 * distance / reach: 550
    // is 150 away, so 150 / 300 gives 2500. At 700 the sound is just audible and at 701 it is not.
    // With a reach of 0 there is no such limit and no pan. Volume loses 10 for each pixel beyond
    // 400 from the middle: at 1000 that is 200 * 10 = 2000. It does not go below -10000.
    const Case cases[] = {
        {550, 0, 0, 300, 0, 2500, true},        {250, 0, 0, 300, 0, -2500, true},
        {701, 0, 0, 300, 0, 0, false},          {700, 0, -100, 300, -100, 5000, true},
        {1000, 600, 0, 300, 0, 0, true},        {1000, 0, 0, 0, -2000, 0, true},
        {-200, 0, -500, 0, -2500, 0, true},     {400 + 1000000, 0, 0, 0, -10000, 0, true},
        {2000, 0, 0, 2000, -10000, 4000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.offset));
        const Opponent::SoundPlace place = Opponent::PlaceSound(c.x, c.offset, c.volume, c.reach);
        EXPECT_EQ(place.audible, c.audible);
        EXPECT_EQ(place.volume, c.volumeAfter);
        // The pan of a sound that is not heard has no meaning, so the 0 in that row is not
        // compared.
        if (c.audible) {
            EXPECT_EQ(place.pan, c.pan);
        }
    }
}

TEST_F(OpponentPlayTest, TheDescriptionSetsPointsDamageAndCooldownOverTheDefaultsOfKindAndName) {
    struct Case {
        const char* name;
        const char* type;
        bool withDeath;
        const char* settings;
        Opponent::Behaviour expected;
    };
    // The values are points, damage, special damage, cooldown, special, removable. In the last row
    // -40 becomes 0, 999 becomes kMaxEnergy, "x" reads as 0 and a special of 7 counts as true;
    // special damage is not given and keeps its default of 4. A bonus named "Button" is removable
    // by itself, while the "points" item has to ask for it.
    const Case cases[] = {
        // Files without the settings play as they always did.
        {"Bik", "nomoving", true, "", {200, 1, 4, 3, false, false}},
        {"Ptica", "fly", true, "", {150, 1, 4, 7, false, false}},
        {"Begun", "moving", true, "", {100, 1, 4, 3, false, false}},
        {"Begun", "moving", false, "", {100, 2, 4, 3, false, false}},
        {"Super", "moving", true, "", {400, 2, 4, 3, true, false}},
        {"Button", "bonus", true, "", {0, 1, 4, 3, false, true}},
        // Set in the file, they win over the name.
        {"Komar", "fly", true, " points='250' damage='3' cooldown='5'", {250, 3, 4, 5, false, false}},
        {"Bik", "nomoving", true, " points='5' special='1' specialdamage='8'", {5, 1, 8, 3, true, false}},
        {"Thing", "points", true, " removable='1'", {0, 1, 4, 3, false, true}},
        // Out of range: the nearest allowed value; no number reads as 0.
        {"Thing",
         "nomoving",
         true,
         " points='-40' damage='999' cooldown='x' special='7'",
         {0, Hero::kMaxEnergy, 4, 0, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + c.settings);
        const auto opponent = Make(c.type, 0, c.withDeath, c.name, 0, true, c.settings);
        const Opponent::Behaviour& got = opponent->GetBehaviour();
        EXPECT_EQ(got, c.expected);
        // A special attacker can be killed only during its special attack.
        EXPECT_EQ(opponent->HasDeath(), c.withDeath && !c.expected.special);
    }
}

// A creature that exists only as data: a new name flying like "fly", with its own points, damage and rest.
TEST_F(OpponentPlayTest, ANewOpponentDescribedOnlyInDataPlaysByItsSettings) {
    auto gnat = Make("fly", 0, true, "Komar", 0, true, " points='250' damage='3' cooldown='2'");
    gnat->Draw(screen.surface);
    EXPECT_EQ(gnat->State(), S::Attacking) << "the first touch starts its strike";
    EXPECT_EQ(hero->Energy(), 12);
    // The state is Attacking now, so the same contact costs its damage of 3: 12 - 3 = 9.
    gnat->Draw(screen.surface);
    EXPECT_EQ(hero->Energy(), 9) << "its strike costs what its file says";

    // Back at rest after the strike, two loops pass before a touch strikes again.
    ResetHero();
    // ResetHero has replaced the object the gnat was pointing at. The new Hero has full energy and
    // carries nothing over from the last hit.
    gnat->SetHero(hero.get());
    EXPECT_FALSE(RunOut(*gnat));
    ASSERT_EQ(gnat->State(), S::Idle);
    // The cooldown counts runs of the idle animation, not seconds. Each pass draws first, to show
    // that a touch is still ignored, and then ends one run; after two of them the next touch
    // starts the strike.
    for (int loop = 0; loop < 2; ++loop) {
        gnat->Draw(screen.surface);
        EXPECT_EQ(gnat->State(), S::Idle) << "loop " << loop;
        RunOut(*gnat);
    }
    gnat->Draw(screen.surface);
    EXPECT_EQ(gnat->State(), S::Attacking);

    ResetHero();
    gnat->SetHero(hero.get());
    // The last draw left the gnat attacking, so it is put back to rest before the Hero strikes it.
    Play(*gnat, "idle", S::Idle);
    Attack();
    gnat->Draw(screen.surface);
    EXPECT_EQ(gnat->State(), S::Dying);
    EXPECT_EQ(hero->Score(), 250);
}

TEST_F(OpponentPlayTest, KillPointsGoByTheRootName) {
    // The name must match exactly, including its capital letter: "Bik" is worth 200 and "bik"
    // nothing. An unknown or empty name gives 0.
    const std::pair<const char*, int32_t> cases[] = {
        {"Begun", 100},   {"Bik", 200},   {"Gruasha", 100}, {"Ptica", 150},
        {"Strelok", 200}, {"Super", 400}, {"bik", 0},       {"", 0},
    };
    for (const auto& [name, points] : cases)
        EXPECT_EQ(Opponent::KillPoints(name), points) << name;
}

}  // namespace
