/*
 * Opens the platform's screen, passes it the pixel buffer on request and closes it at the end, the
 * last two only if opening succeeded.
 */
#include "graphics/Display.h"

#include "platform/Backend.h"

Display::Display(int /*mode: always full screen*/) : screen_(static_cast<size_t>(kWidth) * kHeight, 0) {
    ok_ = platform::HasPlatform() && platform::ThePlatform().OpenScreen(kWidth, kHeight);
}

Display::~Display() {
    if (ok_ && platform::HasPlatform())
        platform::ThePlatform().CloseScreen();
}

void Display::ShowScreen() {
    if (ok_ && platform::HasPlatform())
        platform::ThePlatform().ShowFrame(screen_.data(), kWidth, kHeight);
}
