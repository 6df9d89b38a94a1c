#pragma once

#include <cstdint>

namespace platform {
class Backend;
}

// The polled keyboard reduced to the game's KeyMask (platform/KeyMask.h); 0 while released.
class Keyboard {
  public:
    explicit Keyboard(platform::Backend& platform) : platform_(platform) {}
    uint32_t Read() const;
    void SetActive(bool active) { active_ = active; }
    bool IsActive() const { return active_; }

  private:
    platform::Backend& platform_;
    bool active_ = true;
};
