#pragma once

#include <cstdint>
#include <vector>

namespace platform {
class Backend;
}

// The screen: opened through the platform at 800x600, 16-bit 5:6:5. It keeps the picture the player sees
// (what was last presented) and the dirty flag that tells whether anything was drawn since the last frame.
class Display {
  public:
    explicit Display(platform::Backend& platform);
    ~Display();

    bool IsOk() const { return ok_; }
    bool IsDirty() const { return dirty_; }
    void SetDirty(bool dirty) { dirty_ = dirty; }

    int Width() const { return kWidth; }
    int Height() const { return kHeight; }
    // The visible picture, rows top-down, kWidth pixels per row.
    uint16_t* ScreenPixels() { return screen_.data(); }
    const uint16_t* ScreenPixels() const { return screen_.data(); }
    // Hands the visible picture to the platform.
    void ShowScreen();

    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

  private:
    platform::Backend& platform_;
    std::vector<uint16_t> screen_;
    bool ok_ = false;
    bool dirty_ = false;
};
