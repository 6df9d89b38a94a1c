/*
 * Turns the player's settings into ini text and back, and loads and saves that text. LoadSettings
 * reads the file and hands it to ParseSettings, where inih calls StoreValue for each name and
 * value; SaveSettings goes the other way through FormatSettings. A refused text gives all the
 * defaults, while an accepted text that lacks a key keeps the default for that key alone. The
 * ranges checked in StoreValue and those applied in FormatSettings must stay in step, or a saved
 * file would be refused at the next start.
 */
#include "resources/Settings.h"

#include <ini.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <sstream>

#include "platform/Files.h"
#include "resources/Config.h"

namespace {

constexpr const char* kFileName = "settings.ini";
constexpr const char* kLanguages[] = {"ru", "en"};
// Far more than the game ever writes; anything larger is not its file.
constexpr int64_t kLargestFile = 64 * 1024;

// The whole text must be one number within low and high, both included. from_chars accepts a minus
// but no plus and no leading space, reports overflow through ec, and leaves ptr short of the end
// for text such as "50%".
std::optional<int> ParseInt(std::string_view text, int low, int high) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    if (text == "yes" || text == "true" || text == "1")
        return true;
    if (text == "no" || text == "false" || text == "0")
        return false;
    return std::nullopt;
}

// Writes out only on success, so a refused value leaves the earlier one in place. The result also
// serves as inih's 1 or 0 in StoreValue.
bool StoreInt(std::string_view text, int low, int high, int& out) {
    const std::optional<int> value = ParseInt(text, low, high);
    if (value)
        out = *value;
    return value.has_value();
}

bool StoreBool(std::string_view text, bool& out) {
    const std::optional<bool> value = ParseBool(text);
    if (value)
        out = *value;
    return value.has_value();
}

// The number goes into a local first, because one within the range can still miss the step: 70 is
// stored, while 75 leaves a remainder of 5 and is refused with out unchanged.
bool StoreSpeed(std::string_view text, int& out) {
    int speed = 0;
    if (!StoreInt(text, Settings::kMinSpeed, Settings::kMaxSpeed, speed) || speed % Settings::kSpeedStep != 0)
        return false;
    out = speed;
    return true;
}

// inih's handler: 0 marks the line as an error.
int StoreValue(void* user, const char* section, const char* name, const char* value) {
    // The pointer is the Settings object that ParseSettings passes to ini_parse_string.
    Settings& s = *static_cast<Settings*>(user);
    const std::string_view where(section);
    const std::string_view key(name);
    const std::string_view text(value);
    if (where == "sound" && key == "menu_volume")
        return StoreInt(text, Settings::kMinVolume, Settings::kMaxVolume, s.volume1);
    if (where == "sound" && key == "game_volume")
        return StoreInt(text, Settings::kMinVolume, Settings::kMaxVolume, s.volume2);
    if (where == "screen" && key == "fullscreen")
        return StoreBool(text, s.fullScreen);
    if (where == "game" && key == "language") {
        if (!IsKnownLanguage(text))
            return 0;
        s.language = std::string(text);
        return 1;
    }
    if (where == "assist" && key == "speed_percent")
        return StoreSpeed(text, s.speedPercent);
    if (where == "assist" && key == "no_damage")
        return StoreBool(text, s.noDamage);
    return 1;
}

// A game path as this system writes it, for messages.
std::string ShownPath(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

}  // namespace

bool IsKnownLanguage(std::string_view text) {
    for (const char* language : kLanguages) {
        if (text == language)
            return true;
    }
    return false;
}

std::string ConfigFolder() {
    return FindUserFolders(RunsInstalled()).config;
}

std::string SettingsPath() {
    return ConfigFolder() + kFileName;
}

SettingsParse ParseSettings(std::string_view text) {
    SettingsParse result;
    // inih stops at a zero byte and would take the rest of a damaged file as missing.
    if (text.find('\0') != std::string_view::npos) {
        result.error = "it holds binary data";
        return result;
    }
    // Filled apart from result: inih stores the good lines even when another one is bad, and those
    // must not reach the caller beside an error.
    Settings read;
    // ini_parse_string needs a string that ends in a zero, which a string_view does not promise.
    const std::string copy(text);
    const int badLine = ini_parse_string(copy.c_str(), StoreValue, &read);
    if (badLine != 0) {
        result.error = "line " + std::to_string(badLine) + " holds no setting the game can use";
        return result;
    }
    result.settings = read;
    return result;
}

// Only what ParseSettings takes back: a value out of its range is written as the nearest one in it.
std::string FormatSettings(const Settings& s) {
    auto yesNo = [](bool value) { return value ? "yes" : "no"; };
    auto volume = [](int v) { return std::clamp(v, Settings::kMinVolume, Settings::kMaxVolume); };
    // Clamped first, then cut down to a multiple of the step by integer division: 87 gives 80 and
    // 30 gives 50. An 87 written as it is would make ParseSettings refuse the whole file.
    const int speed = std::clamp(s.speedPercent, Settings::kMinSpeed, Settings::kMaxSpeed) /
                      Settings::kSpeedStep * Settings::kSpeedStep;
    const std::string language = IsKnownLanguage(s.language) ? s.language : Settings{}.language;
    std::ostringstream text;
    text << "; Brindlewick keeps the player's choices here; it rewrites this file when they change.\n"
         << "[sound]\n"
         << "menu_volume = " << volume(s.volume1) << "\n"
         << "game_volume = " << volume(s.volume2) << "\n"
         << "\n[screen]\n"
         << "fullscreen = " << yesNo(s.fullScreen) << "\n"
         << "\n[game]\n"
         << "language = " << language << "\n"
         << "\n[assist]\n"
         << "speed_percent = " << speed << "\n"
         << "no_damage = " << yesNo(s.noDamage) << "\n";
    return text.str();
}

Settings LoadSettings(const std::string& path) {
    platform::File file = platform::File::OpenRead(path);
    if (!file.IsOpen())
        return Settings{};
    const int64_t length = file.Length();
    std::string text;
    SettingsParse parse;
    // Tested before the resize, so that a huge file is not taken into memory and a negative length
    // does not turn into an enormous size.
    if (length < 0 || length > kLargestFile) {
        parse.error = "it is not a small text file";
    } else {
        text.resize(static_cast<size_t>(length));
        if (file.Read(text.data(), text.size()) != text.size())
            parse.error = "it could not be read";
        else
            parse = ParseSettings(text);
    }
    // In each failing branch parse.settings still holds the defaults, so the return below needs no
    // case of its own.
    if (!parse.error.empty())
        platform::DebugOutput("brindlewick: " + ShownPath(path) + " is ignored, " + parse.error + "\n");
    return parse.settings;
}

bool SaveSettings(const std::string& path, const Settings& settings) {
    const std::string text = FormatSettings(settings);
    return platform::WriteFileAtomically(path, text.data(), text.size());
}
