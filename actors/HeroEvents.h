#pragma once

#include <cstdint>

// What a hero tells the world it plays in.
class HeroEvents {
  public:
    virtual ~HeroEvents() = default;
    // The rescuer comes for a hero that lies at (x, y); fromLeft says from which side.
    virtual void SpawnHelper(int32_t targetX, int32_t y, bool fromLeft) = 0;
    virtual void SetSceneMusicVolume(int volume) = 0;
    // The hero walked near the screen's edge: the view follows.
    virtual void ScrollBy(int dx, int dy) = 0;
    // The run is over: result 1 when the level is completed, 0 when the game is lost.
    virtual void RunFinished(int result) = 0;
};
