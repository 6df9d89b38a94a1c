#pragma once

#include <cstdint>

// The polled keyboard reduced to the game's KeyMask (platform/KeyMask.h); 0 while released.
class Keyboard {
  public:
    Keyboard();
    uint32_t Read() const;
    void SetActive(bool active) { active_ = active; }
    bool IsActive() const { return active_; }

  private:
    bool active_ = true;
};
