#pragma once

// What the World's source files share: fixed numbers and small helpers.

#include <cstdint>
#include <string>

#include "actors/Opponent.h"
#include "anim/SceneAnimation.h"
#include "anim/Sprite.h"
#include "platform/Cp1251.h"
#include "resources/Texts.h"
#include "screens/NameHint.h"

namespace world_detail {

constexpr const char* kScoreFile = "score.dat";
constexpr const char* kHeroFile = "hero.xml";
constexpr const char* kDeleteQuestionScript = "quest_del.SCR";
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kHeroStartX = 400;
constexpr int kHeroStartY = 100;
constexpr int kEdgeScrollStep = 3;
constexpr int kPushStep = 10;
// A walking opponent is pushed out of barriers at most this many steps: a row of barriers without end (a
// damaged level) must not hang the constructor.
constexpr int kMaxPushSteps = 1000;
constexpr int kDragRightMargin = 100;
constexpr int kMarkerLowest = 150;
constexpr int kMarkerHighest = 600;
constexpr int kFlyHigh = 180;
constexpr int kFlyLow = 90;
constexpr int kArrowCursor = 0;
constexpr int kTakeCursor = 1;
constexpr int kDeleteCursor = 4;
constexpr uint32_t kSecondMs = 1000;
constexpr int32_t kStartMarkerOffset = 55;
constexpr int32_t kHeroLeftmostStart = 50;
constexpr int32_t kHelperApproach = 48;
constexpr int kHelperNumber = 1;
constexpr int kSpawnKinds = 6;
constexpr int32_t kSpawnNear = 250;
constexpr int kSpawnSpread = 200;

// A new game and a new player are named by the hint that the name fields show greyed.
inline std::string DefaultName() {
    return NameHint();
}

inline bool IsNoSurface(int32_t distance) {
    return distance >= kNoSurface || distance <= -kNoSurface;
}

inline bool IsMarker(const Opponent& actor) {
    return actor.Kind() == Opponent::kStart || actor.Kind() == Opponent::kFinish;
}

inline bool NeverKept(const Opponent& actor) {
    return actor.Kind() == Opponent::kHelper || actor.Kind() == Opponent::kBoom;
}

// A barrier placed by the player: a solid or walk-on still picture. Scene movies of the work layer count as
// solid for the actors but are part of the scene, not of the placements.
inline bool IsPlacedBarrier(const Sprite& element) {
    const int32_t kind = element.Kind();
    if (kind != Sprite::kSolid && kind != Sprite::kWalkOn)
        return false;
    return dynamic_cast<const SceneAnimation*>(&element) == nullptr;
}

inline std::string Decimal(int32_t value) {
    return std::to_string(value);
}

}  // namespace world_detail
