/*
 * Passes on the platform's key state, or 0 when inactive or platformless.
 */
#include "input/Keyboard.h"

#include "platform/Backend.h"

Keyboard::Keyboard() = default;

uint32_t Keyboard::Read() const {
    if (!active_ || !platform::HasPlatform())
        return 0;
    return platform::ThePlatform().KeyState();
}
