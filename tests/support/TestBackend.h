#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Backend.h"

// A backend for unit tests: a clock the test moves, queued events and message-box answers, a record of
// every message box shown and of the last frame.
class TestBackend : public platform::Backend {
  public:
    TestBackend();
    ~TestBackend() override;

    uint32_t Milliseconds() override { return now; }
    void Sleep(uint32_t milliseconds) override { now += milliseconds; }
    bool OpenScreen(int width, int height) override;
    void CloseScreen() override {}
    void ShowFrame(const uint16_t* pixels, int width, int height) override;
    bool PollEvent(platform::Event& event) override;
    void AfterTick(bool drewSomething) override;
    uint32_t KeyState() override { return keys; }
    Point MousePosition() override { return mouse; }
    void SetSystemPointerVisible(bool visible) override { pointerVisible = visible; }
    platform::MessageAnswer ShowMessage(const std::string& caption, const std::string& text,
                                        platform::MessageButtons buttons) override;

    struct ShownMessage {
        std::string caption;  // code page 1251
        std::string text;
        platform::MessageButtons buttons;
    };

    std::optional<bool> FullScreen() override { return fullScreen; }

    uint32_t now = 0;
    uint32_t keys = 0;
    // None: a backend without screen modes.
    std::optional<bool> fullScreen;
    Point mouse;
    bool pointerVisible = true;
    bool screenOpens = true;
    std::deque<platform::Event> events;
    std::deque<platform::MessageAnswer> answers;  // empty: Cancel, or Ok for an Ok-only box
    std::vector<ShownMessage> messages;
    // Called before each message box is answered (a test can make the missing disc appear here).
    std::function<void(const ShownMessage&)> onMessage;
    std::vector<uint16_t> frame;
    int framesShown = 0;
    int ticks = 0;
};
