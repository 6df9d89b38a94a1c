/*
 * Registers itself with the World as load watcher and, on each progress report, decides by the
 * clock whether to draw and present a frame.
 */
#include "world/LoadingScreen.h"

#include <utility>

#include "graphics/Surface.h"
#include "platform/Backend.h"
#include "ui/GameContext.h"
#include "world/World.h"

LoadingScreen::LoadingScreen(World& world, Surface& backBuffer, Clock clock)
    : world_(world), backBuffer_(backBuffer), clock_(std::move(clock)) {
    if (!clock_)
        clock_ = [&world] { return world.Context().Platform().Milliseconds(); };
    world_.SetLoadWatcher([this](int64_t done, int64_t total) { Watch(done, total); });
}

LoadingScreen::~LoadingScreen() {
    world_.SetLoadWatcher(nullptr);
}

void LoadingScreen::Watch(int64_t done, int64_t total) {
    const uint32_t now = clock_();
    // A report of zero marks the start of a load and resets its timing.
    if (done == 0) {
        startMs_ = now;
        shownThisLoad_ = false;
        return;
    }
    // Unsigned subtraction stays right when the millisecond counter wraps.
    if (now - startMs_ < kQuietMs)
        return;
    // The last step is shown too, so that the bar is seen full rather than stopping short.
    const bool last = done >= total;
    // A first frame never waits for the gap.
    if (shownThisLoad_ && !last && now - lastFrameMs_ < kFrameGapMs)
        return;
    lastFrameMs_ = now;
    shownThisLoad_ = true;
    world_.DrawLoadProgress(backBuffer_, done, total);
    backBuffer_.Present(0, 0, Rect{0, 0, backBuffer_.Width(), backBuffer_.Height()});
    ++framesShown_;
}
