#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "anim/Sprite.h"

class AnmMovie;
class GameContext;

namespace platform {
class GameClock;
}

// A layer element that shows a looping movie at twelve frames per second, optionally pausing on its last
// frame for a random while after each pass. A movie that does not open leaves an element that draws nothing.
class SceneAnimation : public Sprite {
  public:
    static constexpr int32_t kFramesPerSecond = 12;

    SceneAnimation(GameContext& context, const std::string& movieName, int32_t x, int32_t y, int32_t offX,
                   int32_t offY, bool random);
    ~SceneAnimation() override;

    void Update() override;

    bool HasMovie() const { return movie_ != nullptr; }
    bool IsPaused() const { return paused_; }
    bool IsRandom() const { return random_; }

  private:
    platform::GameClock& clock_;
    std::unique_ptr<AnmMovie> movie_;
    uint32_t startTime_ = 0;
    uint32_t pauseStart_ = 0;
    bool paused_ = false;
    bool random_;
};
