#pragma once

#include <cstdint>
#include <functional>

class Surface;
class World;

// The progress of a long level load, on the screen while the World builds the level: once a load has taken
// half a second, the loading bar is drawn over what the back buffer shows and presented through the usual
// present path, a few times a second, until the level is built. Short loads show nothing.
class LoadingScreen {
  public:
    static constexpr uint32_t kQuietMs = 500;
    static constexpr uint32_t kFrameGapMs = 100;

    // Milliseconds of the clock that times loads; the platform's unless given.
    using Clock = std::function<uint32_t()>;

    // Watches the World's loads from now on, until it is destroyed.
    LoadingScreen(World& world, Surface& backBuffer, Clock clock = nullptr);
    ~LoadingScreen();
    LoadingScreen(const LoadingScreen&) = delete;
    LoadingScreen& operator=(const LoadingScreen&) = delete;

    // The frames shown during loads so far.
    int FramesShown() const { return framesShown_; }

  private:
    void Watch(int64_t done, int64_t total);

    World& world_;
    Surface& backBuffer_;
    Clock clock_;
    uint32_t startMs_ = 0;
    uint32_t lastFrameMs_ = 0;
    bool shownThisLoad_ = false;
    int framesShown_ = 0;
};
