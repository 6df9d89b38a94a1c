/*
 * Opens the platform's screen for the object's lifetime; if that fails, ShowScreen and the
 * destructor leave the platform alone.
 */
#include "graphics/Display.h"

#include "platform/Backend.h"

Display::Display(platform::Backend& platform)
    : platform_(platform), screen_(static_cast<size_t>(kWidth) * kHeight, 0) {
    ok_ = platform_.OpenScreen(kWidth, kHeight);
}

Display::~Display() {
    if (ok_)
        platform_.CloseScreen();
}

void Display::ShowScreen() {
    if (ok_)
        platform_.ShowFrame(screen_.data(), kWidth, kHeight);
}
