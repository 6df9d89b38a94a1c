/*
 * Keeps a constant table of opponent traits and finds a row in it by kind code or by type text.
 * KindOfType turns a text such as "boom" into a code, and TraitsOf turns a code into the row that
 * the behaviour code reads. Both scan the table from the top and have a fallback for input that
 * matches no row, so a caller needs no separate test for failure.
 */
#include "actors/OpponentKinds.h"

namespace opponent_kinds {

namespace {

using S = OpponentState;

// Shared by the rows whose strike ends in rest. Those rows have no step out of Idle, so "idle"
// then loops until something starts another strike.
constexpr EndStep kRestAfterStrike{S::Attacking, S::Idle, "idle", false};

using P = Pursuit;
using E = EdgeRule;
using T = TouchEffect;
using G = Grounding;

// A field that a row leaves out keeps its default from KindTraits: "medal" names no edge, so it
// vanishes past a level edge, and "suspended" keeps a cooldown of 3 where "fly" sets 7. Fields
// must stand in the order KindTraits declares them, or the initializers do not compile.
constexpr KindTraits kKinds[] = {
    {.kind = Opponent::kMina,
     .type = "mina",
     .touch = T::Mine,
     .deletedAfterDeath = true,
     .steps = {kRestAfterStrike},
     .grounding = G::NearestSurface},
    {.kind = Opponent::kMina2,
     .type = "mina2",
     .touch = T::Mine,
     .deletedAfterDeath = true,
     .steps = {kRestAfterStrike},
     .grounding = G::InsideLevel},
    {.kind = Opponent::kMoving,
     .type = "moving",
     .pursuit = P::Chase,
     .edge = E::TurnBack,
     .edgeState = S::Attacking,
     .edgeAnimation = "attack",
     .damageWithoutDeath = 2,
     .steps = {EndStep{S::SpecialAttack, S::Attacking, "attack", false}},
     .grounding = G::Walker},
    {.kind = Opponent::kNoMoving,
     .type = "nomoving",
     .touch = T::Awaken,
     .coolsDown = true,
     .steps = {kRestAfterStrike},
     .grounding = G::NearestSurface},
    {.kind = Opponent::kShoot,
     .type = "shoot",
     .pursuit = P::Guard,
     .steps = {EndStep{S::Waiting, S::Idle, "idle", false}, EndStep{S::Attacking, S::Waiting, "wait", false}},
     .grounding = G::NearestSurface},
    {.kind = Opponent::kBoom,
     .type = "boom",
     .start = StartRule::Nothing,
     .end = EndRule::Vanish,
     .grounding = G::NearestSurface},
    {.kind = Opponent::kFly,
     .type = "fly",
     .pursuit = P::Patrol,
     .edge = E::TurnBack,
     .touch = T::Awaken,
     .deletedAfterDeath = true,
     .coolsDown = true,
     .cooldown = 7,
     .steps = {kRestAfterStrike},
     .grounding = G::Hover},
    {.kind = Opponent::kSuspended,
     .type = "suspended",
     .touch = T::Awaken,
     .deletedAfterDeath = true,
     .coolsDown = true,
     .steps = {kRestAfterStrike},
     .grounding = G::Hover},
    {.kind = Opponent::kBonus,
     .type = "bonus",
     .touch = T::Heal,
     .deletedAfterDeath = true,
     .grounding = G::InsideLevel},
    {.kind = Opponent::kMedal, .type = "medal", .touch = T::Medal, .deletedAfterDeath = true},
    {.kind = Opponent::kPoints, .type = "points", .touch = T::Score},
    {.kind = Opponent::kTime, .type = "time", .touch = T::Time},
    {.kind = Opponent::kHelper,
     .type = "helper",
     .pursuit = P::Rescue,
     .edge = E::Ignore,
     .touch = T::Nothing,
     .start = StartRule::Arrive,
     .steps = {EndStep{S::HelperRescuing, S::HelperLeaving, "walk", true}},
     .grounding = G::NearestSurface},
    {.kind = Opponent::kCatcher,
     .type = "catcher",
     .touch = T::Catch,
     .grounding = G::Walker,
     .carriesOthers = true},
    {.kind = Opponent::kSuper,
     .type = "super",
     .touch = T::Swallow,
     .end = EndRule::TrapSequence,
     .grounding = G::Walker},
    {.kind = Opponent::kStart, .type = "start", .touch = T::Nothing},
    {.kind = Opponent::kFinish, .type = "finish", .touch = T::Finish},
};

// A type that names no kind: nothing starts it, and a touch hurts.
constexpr KindTraits kInert{.start = StartRule::Nothing};

}  // namespace

// The reference points at static data, so it may be kept for as long as the program runs.
const KindTraits& TraitsOf(int32_t kind) {
    for (const KindTraits& traits : kKinds) {
        if (traits.kind == kind)
            return traits;
    }
    return kInert;
}

// The whole text must match, case included: "mina" does not find the "mina2" row, and an empty
// text finds none.
int32_t KindOfType(const std::string& type) {
    for (const KindTraits& traits : kKinds) {
        if (type == traits.type)
            return traits.kind;
    }
    return Opponent::kUnknown;
}

}  // namespace opponent_kinds
