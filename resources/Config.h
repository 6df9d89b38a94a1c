#pragma once

#include <memory>
#include <string>

#include "resources/Settings.h"

class LibArchive;

namespace platform {
class Backend;
}

// Where the data disc may lie when no cci.ini names it: beside the program (the build tree keeps it in
// disc/ next to the executable) and the installed data folder. Native paths, UTF-8; empty ones are skipped.
struct DiscPlaces {
    std::string besideProgram;
    std::string installed;
    // The places of the running program.
    static DiscPlaces OfThisProgram();
};

// Where the player's own files go: saved games, the score table and the autosave under data, the settings
// under config. Game paths ending in a backslash.
struct UserFolders {
    std::string data;
    std::string config;
};
// An installed game keeps them in the per-user folders ($XDG_DATA_HOME/brindlewick,
// $XDG_CONFIG_HOME/brindlewick), made when missing; any other run keeps them in the current directory.
UserFolders FindUserFolders(bool installed);
// True when this run takes the installed disc: no cci.ini or disc in the current directory, none beside the
// program, one in the installed data folder.
bool RunsInstalled(const DiscPlaces& places = DiscPlaces::OfThisProgram());

// Where the data lies and the few settings every part of the game shares. Made first thing in main, once
// the platform backend exists, and handed down with the game's context.
class Config {
  public:
    // Reads cci.ini in the current directory and opens the archives, asking for the data disc until bmp.lib
    // opens or the player cancels. Without a cci.ini the disc is looked for in the current directory, then
    // at places. The volumes and the other choices start as settings says.
    explicit Config(platform::Backend& platform, const Settings& settings = Settings{},
                    const DiscPlaces& places = DiscPlaces::OfThisProgram());
    ~Config();

    // The player cancelled the data-disc prompt: the program ends at once.
    bool Cancelled() const { return cancelled_; }

    const std::string& DataPath() const { return dataPath_; }
    std::string ScrFolder() const { return scrFolder_; }
    std::string BmpFolder() const { return bmpFolder_; }
    std::string WavFolder() const { return wavFolder_; }
    std::string GamesFolder() const { return gamesFolder_; }
    // The name under which a picture or movie is read: its English version (under en\\ on the disc) when
    // the game plays in English and the disc has one, else the name itself.
    std::string PictureName(const std::string& name) const;
    // The disc came from the installed data folder.
    bool Installed() const { return installed_; }
    const UserFolders& Folders() const { return userFolders_; }
    // A file of the player's kept beside the saved games (the score table, the autosave).
    std::string UserFile(const std::string& name) const { return userFolders_.data + name; }

    // The machine the data-disc prompt and the loaders' messages go to.
    platform::Backend& Platform() const { return platform_; }
    LibArchive* BmpArchive() const { return bmpArchive_.get(); }
    LibArchive* ScrArchive() const { return scrArchive_.get(); }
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

  private:
    void ReadDataPath(const DiscPlaces& places);
    void FindDisc(const DiscPlaces& places);
    void OpenBitmapArchive();
    void OpenScriptArchive();
    platform::Backend& platform_;
    std::string scrFolder_, bmpFolder_, wavFolder_, gamesFolder_;
    int levelWidth_ = 0;
    int screenWidth_ = 800;
    int screenHeight_ = 600;
    Settings settings_;
    Settings savedSettings_;
    std::string settingsPath_;
    bool saveFailureTold_ = false;
    std::unique_ptr<LibArchive> bmpArchive_;
    std::unique_ptr<LibArchive> scrArchive_;
    std::string dataPath_;
    bool cancelled_ = false;
    bool installed_ = false;
    UserFolders userFolders_;
};

// The data-disc prompt: caption "Внимание", Retry and Cancel, naming the folder searched and where cci.ini
// is looked for (game paths); the same goes to standard error in one line. Returns true for Retry.
bool AskForDataDisc(platform::Backend& platform, const std::string& triedPath, const std::string& iniFolder);
// The same for the Config's data path.
bool AskForDataDisc(const Config& config);
