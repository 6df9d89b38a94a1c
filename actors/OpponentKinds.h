#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "actors/Opponent.h"

// What each kind of opponent does, as data that the behaviour code reads instead of asking which kind it is.
// A new opponent that walks, flies or shoots like an existing one names that kind's type in its description
// and sets its own points and damage there.
namespace opponent_kinds {

// How it goes after the Hero from frame to frame.
enum class Pursuit {
    None,
    Patrol,  // drifts within param pixels of home ("fly")
    Guard,   // shoots at a Hero in front of it and nearer than param ("shoot")
    Chase,   // runs at a Hero nearer than param, then to and fro within param of home ("moving")
    Rescue,  // walks to the fallen Hero, helps him up and walks off (the helper)
};

// What a level edge does to it.
enum class EdgeRule { Vanish, Ignore, TurnBack };

// What its touch does to the Hero.
enum class TouchEffect {
    Hurt,     // a hit at once
    Awaken,   // the first touch starts its strike, later ones hit
    Heal,     // energy, picked when it helps
    Medal,    // a medal, picked
    Score,    // points, picked
    Time,     // seconds off the clock, picked
    Mine,     // the mine's effect, once per touch
    Catch,    // holds the Hero and takes a heart
    Swallow,  // the super trap
    Finish,   // ends the level
    Nothing,
};

// Reset's start: at rest in "idle", arriving (the helper), or nothing (projectiles, unknown types).
enum class StartRule { Rest, Arrive, Nothing };

// What the end of its animation does in one state: it goes on in another with another animation.
struct EndStep {
    OpponentState from = OpponentState::Idle;
    OpponentState to = OpponentState::Idle;
    const char* animation = nullptr;  // none: no step
    bool turns = false;
};

// The end of an animation in a state without a step loops it; a projectile vanishes instead, and the super
// trap lets its captive go by chance.
enum class EndRule { Steps, Vanish, TrapSequence };

// How the constructor settles it on the level when it is placed or the level is loaded.
enum class Grounding {
    None,            // stays where it was put
    NearestSurface,  // onto the surface nearest its feet, above or below
    InsideLevel,     // only kept from above the level's top
    Walker,          // down onto the ground under it, then out of any barrier
    Hover,           // at a flying height over the ground under it
};

struct KindTraits {
    int32_t kind = Opponent::kUnknown;
    const char* type = "unknown";
    Pursuit pursuit = Pursuit::None;
    EdgeRule edge = EdgeRule::Vanish;
    TouchEffect touch = TouchEffect::Hurt;
    StartRule start = StartRule::Rest;
    EndRule end = EndRule::Steps;
    // TurnBack: the state and animation it turns round in.
    OpponentState edgeState = OpponentState::Idle;
    const char* edgeAnimation = "idle";
    // When it is removable, the end of its death deletes it from the World.
    bool deletedAfterDeath = false;
    // Each loop outside its strike counts the cooldown of an Awaken touch down.
    bool coolsDown = false;
    // Behaviour defaults for descriptions that do not set them.
    int32_t damage = 1;              // a touch's cost when the description has a "death"
    int32_t damageWithoutDeath = 1;  // and when it cannot be killed
    int32_t cooldown = 3;
    std::array<EndStep, 2> steps{};
    Grounding grounding = Grounding::None;
    // Its hidden obstacle is ground for others: placing it settles what stands on it again.
    bool carriesOthers = false;
};

// The traits of a kind code; those of an inert object for kUnknown or any code that names no kind.
const KindTraits& TraitsOf(int32_t kind);
// The kind a type text names; kUnknown for none.
int32_t KindOfType(const std::string& type);

}  // namespace opponent_kinds
