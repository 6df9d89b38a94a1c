/*
 * Asks the backend for the key state only while the keyboard is active.
 */
#include "input/Keyboard.h"

#include "platform/Backend.h"

uint32_t Keyboard::Read() const {
    if (!active_)
        return 0;
    return platform_.KeyState();
}
