#pragma once

#include <memory>
#include <string>

#include "resources/Settings.h"

class BitmapCache;
class LibArchive;
class Sound;
class SoundSystem;

// Where the data lies and the few settings every part of the game shares. Made first thing in main, once
// the platform backend exists; reached as TheConfig.
class Config {
  public:
    // Reads cci.ini in the current directory and opens the archives, asking for the data disc until bmp.lib
    // opens or the player cancels. The volumes and the other choices start as settings says.
    explicit Config(const Settings& settings = Settings{});
    ~Config();

    // The player cancelled the data-disc prompt: the program ends at once.
    bool Cancelled() const { return cancelled_; }

    const std::string& DataPath() const { return dataPath_; }
    std::string ScrFolder() const { return scrFolder_; }
    std::string BmpFolder() const { return bmpFolder_; }
    std::string WavFolder() const { return wavFolder_; }
    std::string GamesFolder() const { return gamesFolder_; }

    BitmapCache& Bitmaps() { return *bitmapCache_; }
    LibArchive* BmpArchive() { return bmpArchive_.get(); }
    LibArchive* ScrArchive() { return scrArchive_.get(); }
    // True when bmp.lib or, without it, the BMP folder can be reached: a missing file inside a present disc
    // is then a damaged level rather than a missing disc.
    bool DataReachable() const;

    int LevelWidth() const { return levelWidth_; }
    void SetLevelWidth(int width) { levelWidth_ = width; }
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }

    int Volume1() const { return settings_.volume1; }
    int Volume2() const { return settings_.volume2; }
    void SetVolume1(int volume) { settings_.volume1 = volume; }
    void SetVolume2(int volume) { settings_.volume2 = volume; }

    // The player's choices, volumes included. Setters only store; SaveSettings writes them.
    const Settings& CurrentSettings() const { return settings_; }
    void SetFullScreen(bool fullScreen) { settings_.fullScreen = fullScreen; }
    // A language the game has no texts for is not taken.
    void SetLanguage(const std::string& language);
    // Clamped to 50..100 in steps of 10.
    void SetSpeedPercent(int percent);
    void SetNoDamage(bool noDamage) { settings_.noDamage = noDamage; }
    // Where SaveSettings writes; empty (the default) keeps the choices in memory only.
    void KeepSettingsIn(const std::string& path) { settingsPath_ = path; }
    // Writes the choices when they differ from what was last read or written; says once on standard error
    // when the file cannot be written.
    void SaveSettings();

    SoundSystem* GetSoundSystem() const { return soundSystem_; }
    // Also drops the click sounds made by the previous system: the GameApp clears it (nullptr) before it
    // destroys its sound system, so no sound outlives its device.
    void SetSoundSystem(SoundSystem* system);
    void SetClickSound1(const std::string& fileName);
    void SetClickSound2(const std::string& fileName);
    void PlayClick1();
    void PlayClick2();

  private:
    void ReadDataPath();
    void OpenBitmapArchive();
    void OpenScriptArchive();
    void PlayClick(Sound* sound);

    SoundSystem* soundSystem_ = nullptr;
    std::unique_ptr<BitmapCache> bitmapCache_;
    std::string scrFolder_, bmpFolder_, wavFolder_, gamesFolder_;
    int levelWidth_ = 0;
    int screenWidth_ = 800;
    int screenHeight_ = 600;
    Settings settings_;
    Settings savedSettings_;
    std::string settingsPath_;
    bool saveFailureTold_ = false;
    std::unique_ptr<Sound> clickSound1_;
    std::unique_ptr<Sound> clickSound2_;
    std::unique_ptr<LibArchive> bmpArchive_;
    std::unique_ptr<LibArchive> scrArchive_;
    std::string dataPath_;
    bool cancelled_ = false;
};

extern Config* TheConfig;

// The data-disc prompt: caption "Внимание", Retry and Cancel. Returns true for Retry.
bool AskForDataDisc();
