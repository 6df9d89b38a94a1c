/*
 * Plays the platform's part in tests without a real screen or message box. What the tested code
 * shows is recorded in public fields, while events and answers queued by the test are taken from
 * the front, oldest first.
 */
#include "support/TestBackend.h"

TestBackend::TestBackend() = default;

TestBackend::~TestBackend() = default;

bool TestBackend::OpenScreen(int width, int height) {
    if (!screenOpens)
        return false;
    frame.assign(static_cast<size_t>(width) * height, 0);
    return true;
}

void TestBackend::ShowFrame(const uint16_t* pixels, int width, int height) {
    frame.assign(pixels, pixels + static_cast<size_t>(width) * height);
    ++framesShown;
}

bool TestBackend::PollEvent(platform::Event& event) {
    if (events.empty())
        return false;
    event = events.front();
    events.pop_front();
    return true;
}

void TestBackend::AfterTick(bool) {
    ++ticks;
}

platform::MessageAnswer TestBackend::ShowMessage(const std::string& caption, const std::string& text,
                                                 platform::MessageButtons buttons) {
    messages.push_back({caption, text, buttons});
    // Runs after the box is recorded but before the answers are looked at, so the hook can still
    // queue the answer to this very box.
    if (onMessage)
        onMessage(messages.back());
    if (!answers.empty()) {
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    return buttons == platform::MessageButtons::Ok ? platform::MessageAnswer::Ok
                                                   : platform::MessageAnswer::Cancel;
}
