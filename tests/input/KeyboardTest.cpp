/*
 * Sets the backend's key mask by hand and checks that Keyboard returns it whole while active and
 * zero while inactive.
 */
#include "input/Keyboard.h"

#include <gtest/gtest.h>

#include "platform/KeyMask.h"
#include "support/TestBackend.h"

namespace {

TEST(Keyboard, ReadsThePolledMaskOnlyWhileActive) {
    TestBackend backend;
    Keyboard keyboard(backend);
    backend.keys = keymask::kShift | keymask::kRight | keymask::kEscape;
    EXPECT_EQ(keyboard.Read(), keymask::kShift | keymask::kRight | keymask::kEscape);

    keyboard.SetActive(false);
    EXPECT_EQ(keyboard.Read(), 0u);
    // Deactivating twice must not call for two activations: the single one below has to bring the
    // keys back.
    keyboard.SetActive(false);
    keyboard.SetActive(true);  // released and acquired again, as after the pause dialog
    EXPECT_EQ(keyboard.Read(), keymask::kShift | keymask::kRight | keymask::kEscape);
    backend.keys = 0;
    EXPECT_EQ(keyboard.Read(), 0u);
}

}  // namespace
