#include "actors/OpponentKinds.h"

namespace opponent_kinds {

namespace {

using S = OpponentState;

constexpr EndStep kRestAfterStrike{S::Attacking, S::Idle, "idle", false};

constexpr KindTraits Kind(int32_t kind, const char* type, Pursuit pursuit, EdgeRule edge, TouchEffect touch) {
    return KindTraits{
        kind, type, pursuit, edge, touch, StartRule::Rest, EndRule::Steps, S::Idle, "idle", false, false,
        1,    1,    3,       {},   0};
}

constexpr KindTraits WithSteps(KindTraits traits, EndStep first) {
    traits.steps[0] = first;
    traits.stepCount = 1;
    return traits;
}

constexpr KindTraits WithSteps(KindTraits traits, EndStep first, EndStep second) {
    traits = WithSteps(traits, first);
    traits.steps[1] = second;
    traits.stepCount = 2;
    return traits;
}

constexpr KindTraits Deleted(KindTraits traits) {
    traits.deletedAfterDeath = true;
    return traits;
}

constexpr KindTraits CoolingDown(KindTraits traits, int32_t cooldown) {
    traits.coolsDown = true;
    traits.cooldown = cooldown;
    return traits;
}

constexpr KindTraits TurningBack(KindTraits traits, OpponentState state, const char* animation) {
    traits.edge = EdgeRule::TurnBack;
    traits.edgeState = state;
    traits.edgeAnimation = animation;
    return traits;
}

constexpr KindTraits Starting(KindTraits traits, StartRule start, EndRule end) {
    traits.start = start;
    traits.end = end;
    return traits;
}

constexpr KindTraits HurtingWithoutDeath(KindTraits traits, int32_t damage) {
    traits.damageWithoutDeath = damage;
    return traits;
}

using P = Pursuit;
using E = EdgeRule;
using T = TouchEffect;

const KindTraits kKinds[] = {
    Deleted(WithSteps(Kind(Opponent::kMina, "mina", P::None, E::Vanish, T::Mine), kRestAfterStrike)),
    Deleted(WithSteps(Kind(Opponent::kMina2, "mina2", P::None, E::Vanish, T::Mine), kRestAfterStrike)),
    HurtingWithoutDeath(TurningBack(WithSteps(Kind(Opponent::kMoving, "moving", P::Chase, E::Vanish, T::Hurt),
                                              EndStep{S::SpecialAttack, S::Attacking, "attack", false}),
                                    S::Attacking, "attack"),
                        2),
    CoolingDown(
        WithSteps(Kind(Opponent::kNoMoving, "nomoving", P::None, E::Vanish, T::Awaken), kRestAfterStrike), 3),
    WithSteps(Kind(Opponent::kShoot, "shoot", P::Guard, E::Vanish, T::Hurt),
              EndStep{S::Waiting, S::Idle, "idle", false}, EndStep{S::Attacking, S::Waiting, "wait", false}),
    Starting(Kind(Opponent::kBoom, "boom", P::None, E::Vanish, T::Hurt), StartRule::Nothing, EndRule::Vanish),
    Deleted(CoolingDown(
        TurningBack(WithSteps(Kind(Opponent::kFly, "fly", P::Patrol, E::Vanish, T::Awaken), kRestAfterStrike),
                    S::Idle, "idle"),
        7)),
    Deleted(CoolingDown(
        WithSteps(Kind(Opponent::kSuspended, "suspended", P::None, E::Vanish, T::Awaken), kRestAfterStrike),
        3)),
    Deleted(Kind(Opponent::kBonus, "bonus", P::None, E::Vanish, T::Heal)),
    Deleted(Kind(Opponent::kMedal, "medal", P::None, E::Vanish, T::Medal)),
    Kind(Opponent::kPoints, "points", P::None, E::Vanish, T::Score),
    Kind(Opponent::kTime, "time", P::None, E::Vanish, T::Time),
    Starting(WithSteps(Kind(Opponent::kHelper, "helper", P::Rescue, E::Ignore, T::Nothing),
                       EndStep{S::HelperRescuing, S::HelperLeaving, "walk", true}),
             StartRule::Arrive, EndRule::Steps),
    Kind(Opponent::kCatcher, "catcher", P::None, E::Vanish, T::Catch),
    Starting(Kind(Opponent::kSuper, "super", P::None, E::Vanish, T::Swallow), StartRule::Rest,
             EndRule::TrapSequence),
    Kind(Opponent::kStart, "start", P::None, E::Vanish, T::Nothing),
    Kind(Opponent::kFinish, "finish", P::None, E::Vanish, T::Finish),
};

const KindTraits kInert = Starting(Kind(Opponent::kUnknown, "unknown", P::None, E::Vanish, T::Hurt),
                                   StartRule::Nothing, EndRule::Steps);

}  // namespace

const KindTraits& TraitsOf(int32_t kind) {
    for (const KindTraits& traits : kKinds) {
        if (traits.kind == kind)
            return traits;
    }
    return kInert;
}

int32_t KindOfType(const std::string& type) {
    for (const KindTraits& traits : kKinds) {
        if (type == traits.type)
            return traits.kind;
    }
    return Opponent::kUnknown;
}

}  // namespace opponent_kinds
