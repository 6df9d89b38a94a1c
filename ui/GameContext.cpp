/*
 * Keeps the click sounds and the cursor working whether or not a sound system or cursors exist:
 * without them the calls do nothing. A click belongs to the sound system that made it and goes
 * when that changes, so SetSoundSystem has to come before SetClickSound1 and SetClickSound2.
 */
#include "ui/GameContext.h"

#include "audio/SoundSystem.h"
#include "graphics/CursorSet.h"
#include "resources/Config.h"

// ownBitmaps_ is not built yet when it is passed here; the other constructor only binds a
// reference to it, so bitmaps_ names this context's own cache.
GameContext::GameContext(platform::Backend& platform, Config& config)
    : GameContext(platform, config, ownBitmaps_) {}

GameContext::GameContext(platform::Backend& platform, Config& config, BitmapCache& sharedBitmaps)
    : platform_(platform), config_(config), ownBitmaps_(&config), bitmaps_(sharedBitmaps), clock_(platform) {}

GameContext::~GameContext() {
    click1_.reset();
    click2_.reset();
}

void GameContext::SelectCursor(int kind) {
    if (cursors_ != nullptr)
        cursors_->Select(kind);
}

void GameContext::ShowCursor(bool visible) {
    if (cursors_ != nullptr)
        cursors_->SetVisible(visible);
}

void GameContext::SetSoundSystem(SoundSystem* system) {
    if (system != sound_) {
        click1_.reset();
        click2_.reset();
    }
    sound_ = system;
}

std::unique_ptr<::Sound> GameContext::MakeClick(const std::string& fileName) const {
    if (sound_ == nullptr)
        return nullptr;
    auto click = sound_->CreateSound(config_.WavFolder() + fileName);
    if (click)
        click->SetVolume(config_.Volume1());
    return click;
}

void GameContext::SetClickSound1(const std::string& fileName) {
    if (sound_ != nullptr)
        click1_ = MakeClick(fileName);
}

void GameContext::SetClickSound2(const std::string& fileName) {
    if (sound_ != nullptr)
        click2_ = MakeClick(fileName);
}

void GameContext::PlayClick1() {
    PlayClick(click1_.get());
}

void GameContext::PlayClick2() {
    PlayClick(click2_.get());
}

void GameContext::PlayClick(::Sound* sound) {
    if (sound == nullptr)
        return;
    // Set again before each play, so a volume changed since the sound was made takes effect.
    sound->SetVolume(config_.Volume1());
    sound->Play(false);
}
