#pragma once

#include <string>
#include <string_view>

// What the player chose on the settings screens and the screen mode, kept between runs in one ini file.
struct Settings {
    static constexpr int kMinVolume = -5000;
    static constexpr int kMaxVolume = 0;
    static constexpr int kMinSpeed = 50;
    static constexpr int kMaxSpeed = 100;
    static constexpr int kSpeedStep = 10;

    // Hundredths of a decibel, as the Config keeps them.
    int volume1 = -1000;
    int volume2 = -1200;
    bool fullScreen = true;
    std::string language = "ru";
    // Assist mode: how fast a run goes, and whether opponents and mines may take hearts.
    int speedPercent = 100;
    bool noDamage = false;

    bool operator==(const Settings&) const = default;
};

// "ru" or "en", the languages the game has texts for.
bool IsKnownLanguage(std::string_view language);

// The one folder that holds the player's configuration, ending in a separator.
std::string ConfigFolder();
// The settings file in that folder.
std::string SettingsPath();

struct SettingsParse {
    Settings settings;
    // Empty when the text was read; otherwise why it was refused, and settings keeps the defaults.
    std::string error;
};

// Unknown sections and keys are skipped (a later version may add some); a line that is no ini line or a
// known key with a value out of its range refuses the whole text.
SettingsParse ParseSettings(std::string_view text);
// Values out of their range are written as the nearest ones in it, so the file always reads back.
std::string FormatSettings(const Settings& settings);

// A missing file gives the defaults quietly; a damaged one gives them with one line on standard error.
Settings LoadSettings(const std::string& path);
// False when the file could not be written.
bool SaveSettings(const std::string& path, const Settings& settings);
