#pragma once

#include <memory>
#include <string>

#include "graphics/Bitmap.h"
#include "platform/GameClock.h"
#include "ui/WindowTree.h"

class Config;
class CursorSet;
class Sound;
class SoundSystem;

namespace platform {
class Backend;
}

// The objects the parts of the game share, made in main once the backend is chosen and handed down by
// reference: the machine, where the data lies, the shared pictures, the game clock, the sound system and
// the click sounds, the drawn cursor and the window tree's shared state. A simulated run makes one of its
// own over its own clock.
class GameContext {
  public:
    GameContext(platform::Backend& platform, Config& config);
    // A context sharing the pictures of another one over the same Config (a simulated run's).
    GameContext(platform::Backend& platform, Config& config, BitmapCache& sharedBitmaps);
    ~GameContext();
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    platform::Backend& Platform() const { return platform_; }
    Config& GetConfig() const { return config_; }
    BitmapCache& Bitmaps() { return bitmaps_; }
    platform::GameClock& Clock() { return clock_; }
    WindowTree& Windows() { return windows_; }

    // None until the application makes the cursors, and in a simulated run.
    CursorSet* Cursors() const { return cursors_; }
    void SetCursors(CursorSet* cursors) { cursors_ = cursors; }
    // Selects the cursor kind, or does nothing without cursors.
    void SelectCursor(int kind);
    void ShowCursor(bool visible);

    // None until the application makes it, and in a simulated run.
    SoundSystem* Sound() const { return sound_; }
    // Also drops the click sounds made by the previous system: the application clears it (nullptr) before
    // it destroys its sound system, so no sound outlives its device.
    void SetSoundSystem(SoundSystem* system);
    void SetClickSound1(const std::string& fileName);
    void SetClickSound2(const std::string& fileName);
    void PlayClick1();
    void PlayClick2();

  private:
    std::unique_ptr<::Sound> MakeClick(const std::string& fileName) const;
    void PlayClick(::Sound* sound);

    platform::Backend& platform_;
    Config& config_;
    BitmapCache ownBitmaps_;
    BitmapCache& bitmaps_;
    platform::GameClock clock_;
    WindowTree windows_;
    CursorSet* cursors_ = nullptr;
    SoundSystem* sound_ = nullptr;
    std::unique_ptr<::Sound> click1_;
    std::unique_ptr<::Sound> click2_;
};
