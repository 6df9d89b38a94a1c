/*
 * Plays a movie as a layer element by handing the movie's current bitmap to the sprite base. The
 * constructor opens the movie, and Update turns clock time into a frame number, sets it and
 * refreshes the picture. If the name is refused or loading fails, no movie is kept and Update does
 * nothing.
 */
#include "anim/SceneAnimation.h"

#include "anim/DataName.h"
#include "anim/FrameClock.h"
#include "graphics/AnmMovie.h"
#include "platform/Random.h"
#include "ui/GameContext.h"

SceneAnimation::SceneAnimation(GameContext& context, const std::string& movieName, int32_t x, int32_t y,
                               int32_t offX, int32_t offY, bool random)
    : Sprite(x, y, offX, offY, kSolid), clock_(context.Clock()), random_(random) {
    // Set before any picture is, so the base never releases the movie's bitmap to a cache.
    SetPictureBorrowed(true);
    if (!anim::AcceptDataName(movieName, "movie"))
        return;
    movie_ = std::make_unique<AnmMovie>(movieName, true, &context.GetConfig());
    if (!movie_->IsLoaded()) {
        movie_.reset();
        return;
    }
    const uint32_t now = clock_.Now();
    startTime_ = now;
    movie_->SetFrame(0);
    SetPicture(movie_->GetBitmap());
    paused_ = false;
    platform::SeedRandom(static_cast<uint32_t>(platform::Random() % 9));
    if (random_) {
        pauseStart_ = now;
        paused_ = true;
    }
}

SceneAnimation::~SceneAnimation() {
    // The picture is the movie's; forget it before the movie goes.
    SetPicture(nullptr);
}

void SceneAnimation::Update() {
    if (!movie_)
        return;
    const uint32_t now = clock_.Now();
    if (paused_) {
        // Whole seconds are compared with a fresh draw modulo 200 on each paused update; 7350 ms
        // counts as 7.
        const uint32_t seconds = (now - pauseStart_) / 1000;
        const uint32_t release = static_cast<uint32_t>(platform::Random() % 200);
        if (seconds != release)
            return;
        paused_ = false;
    }
    int32_t frame = anim::ClockFrame(now, startTime_, kFramesPerSecond);
    const int32_t count = movie_->FrameCount();
    // The start time stands still during a pause, so a long one ends past the count and restarts
    // at frame 0.
    if (frame > count) {
        frame = 0;
        startTime_ = now;
    }
    if (frame == count && random_) {
        pauseStart_ = now;
        paused_ = true;
    }
    movie_->SetFrame(frame);
    SetPicture(movie_->GetBitmap());
}
