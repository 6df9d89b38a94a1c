/*
 * Answers the platform calls without a window, a device or a real wait, counting the frames shown
 * and keeping a clock that moves on only through Sleep.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/Backend.h"

// The platform for benchmarks: a screen that accepts frames and does nothing with them.
class BenchBackend : public platform::Backend {
  public:
    uint32_t Milliseconds() override { return now_; }
    // Returns at once and moves the clock, so Sleep(70) makes Milliseconds() read 70 more; the
    // unsigned addition wraps past the 32-bit maximum.
    void Sleep(uint32_t milliseconds) override { now_ += milliseconds; }
    bool OpenScreen(int, int) override { return true; }
    void CloseScreen() override {}
    void ShowFrame(const uint16_t*, int, int) override { ++framesShown; }
    bool PollEvent(platform::Event&) override { return false; }
    void AfterTick(bool) override {}
    uint32_t KeyState() override { return 0; }
    Point MousePosition() override { return Point{}; }
    void SetSystemPointerVisible(bool) override {}
    platform::MessageAnswer ShowMessage(const std::string&, const std::string&,
                                        platform::MessageButtons) override {
        return platform::MessageAnswer::Cancel;
    }

    int framesShown = 0;

  private:
    uint32_t now_ = 0;
};
