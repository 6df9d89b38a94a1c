/*
 * Settles at start-up where the game data and the player's files lie, then holds the shared
 * settings. The constructor works in a fixed order: the data path is found first, bmp.lib is
 * opened from it with a retry prompt, and then scr.lib and the user folders follow. The search
 * also sets installed_, which picks the user folders, so it has to run before them. Setting
 * changes stay in memory until SaveSettings compares them with the last saved copy.
 */
#include "resources/Config.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "formats/LibArchive.h"
#include "platform/Backend.h"
#include "platform/Cp1251.h"
#include "platform/Files.h"
#include "resources/Texts.h"

namespace {
constexpr size_t kDataPathLimit = 99;
}

bool AskForDataDisc(platform::Backend& platform, const std::string& triedPath, const std::string& iniFolder) {
    const std::string caption = Text("msg.attention");
    std::error_code ignored;
    std::string where = std::filesystem::absolute(
                            platform::NativePath(triedPath.empty() ? std::string(".\\") : triedPath), ignored)
                            .lexically_normal()
                            .string();
    // Normalising "/data/./" leaves "/data/", so the slash is dropped for display; the size test
    // keeps a bare "/" whole.
    if (where.size() > 1 && where.back() == '/')
        where.pop_back();
    // The message is built in code page 1251 and the stderr line in UTF-8, so where and iniFolder
    // are each converted in the opposite direction.
    const std::string text = Text("msg.disc") + "\n\n" + Text("msg.disc_where") + " " +
                             platform::Utf8ToCp1251(where) + "\n" + Text("msg.ini_where") + " " + iniFolder;
    std::fprintf(stderr, "brindlewick: no data disc (bmp.lib) in %s; cci.ini is looked for in %s\n",
                 where.c_str(), platform::Cp1251ToUtf8(iniFolder).c_str());
    std::fflush(stderr);
    return platform.ShowMessage(caption, text, platform::MessageButtons::RetryCancel) ==
           platform::MessageAnswer::Retry;
}

bool AskForDataDisc(const Config& config) {
    return AskForDataDisc(config.Platform(), config.DataPath(), platform::CurrentDirectory());
}

DiscPlaces DiscPlaces::OfThisProgram() {
    DiscPlaces places;
    const std::string folder = platform::ProgramFolder();
    // Both places stay empty here, and the disc searches skip empty places.
    if (folder.empty())
        return places;
    places.besideProgram = folder + "/disc";
    places.installed = folder + "/" + BW_INSTALLED_DATA_FROM_BIN;
    return places;
}

UserFolders FindUserFolders(bool installed) {
    UserFolders folders;
    const platform::XdgFolders xdg =
        installed ? platform::XdgFoldersFor("brindlewick") : platform::XdgFolders{};
    // Reached by a run that is not installed, whose xdg is left blank, and by an installed one
    // lacking either folder. Data and config then both fall back to the current directory rather
    // than being split.
    if (xdg.data.empty() || xdg.config.empty()) {
        const std::string here = platform::CurrentDirectory();
        folders.data = folders.config = (here.empty() ? std::string(".") : here) + "\\";
        return folders;
    }
    std::error_code ignored;
    std::filesystem::create_directories(xdg.data, ignored);
    std::filesystem::create_directories(xdg.config, ignored);
    folders.data = platform::Utf8ToCp1251(xdg.data) + "\\";
    folders.config = platform::Utf8ToCp1251(xdg.config) + "\\";
    return folders;
}

// Follows the same order as ReadDataPath and FindDisc without opening an archive or building a
// Config. A change to the search order there has to be made here too, or the two will disagree
// about which disc is used.
bool RunsInstalled(const DiscPlaces& places) {
    if (platform::FileExists("cci.ini") || platform::FileExists("bmp.lib"))
        return false;
    std::error_code ignored;
    if (!places.besideProgram.empty() &&
        std::filesystem::is_regular_file(places.besideProgram + "/bmp.lib", ignored))
        return false;
    return !places.installed.empty() &&
           std::filesystem::is_regular_file(places.installed + "/bmp.lib", ignored);
}

// savedSettings_ starts as a copy of settings, so SaveSettings writes nothing until a choice
// changes. After a cancelled prompt the user folders and gamesFolder_ stay empty, so Cancelled()
// has to be checked before they are used.
Config::Config(platform::Backend& platform, const Settings& settings, const DiscPlaces& places)
    : platform_(platform), settings_(settings), savedSettings_(settings) {
    ReadDataPath(places);
    OpenBitmapArchive();
    if (cancelled_)
        return;
    OpenScriptArchive();
    userFolders_ = FindUserFolders(installed_);
    gamesFolder_ = userFolders_.data + "GAMES\\";
}

// Defined here, where LibArchive is a complete type; the header only declares it, and unique_ptr
// cannot delete an incomplete type.
Config::~Config() = default;

void Config::ReadDataPath(const DiscPlaces& places) {
    if (platform::FileExists("cci.ini"))
        dataPath_ = platform::ReadIniString("cci.ini", "Param", "Moot", ".\\");
    else
        FindDisc(places);
    if (dataPath_.size() > kDataPathLimit)
        dataPath_.resize(kDataPathLimit);
    // An empty path from cci.ini leaves the three folders empty as well, and DataReachable then
    // looks at "." instead.
    if (dataPath_.empty())
        return;
    // The current directory is taken whole, however long: a cut path would point somewhere else.
    if (dataPath_ == "*")
        dataPath_ = platform::CurrentDirectory() + "\\";
    // The names are appended without a separator, so dataPath_ has to end in a backslash: ".\\"
    // gives ".\\scr\\".
    scrFolder_ = dataPath_ + "scr\\";
    bmpFolder_ = dataPath_ + "BMP\\";
    wavFolder_ = dataPath_ + "WAV\\";
}

// The first place holding bmp.lib; the current directory, as before, when none does.
void Config::FindDisc(const DiscPlaces& places) {
    // Set before the search so that a search without a match still leaves a usable path.
    dataPath_ = ".\\";
    if (platform::FileExists("bmp.lib"))
        return;
    std::error_code ignored;
    for (const std::string* place : {&places.besideProgram, &places.installed}) {
        if (place->empty() || !std::filesystem::is_regular_file(*place + "/bmp.lib", ignored))
            continue;
        const std::filesystem::path folder = std::filesystem::weakly_canonical(*place, ignored);
        dataPath_ = platform::Utf8ToCp1251(folder.string()) + "\\";
        // Compares addresses, not text, so the answer is right even if both places hold the same
        // string.
        installed_ = place == &places.installed;
        return;
    }
}

// Each try builds a new archive, and only one that opened is kept. There is no limit on retries:
// the loop ends on success or on a refusal, which leaves bmpArchive_ null.
void Config::OpenBitmapArchive() {
    for (;;) {
        auto archive = std::make_unique<LibArchive>("bmp.lib", dataPath_);
        if (archive->IsOk()) {
            bmpArchive_ = std::move(archive);
            return;
        }
        if (!AskForDataDisc(platform_, dataPath_, platform::CurrentDirectory())) {
            cancelled_ = true;
            return;
        }
    }
}

void Config::OpenScriptArchive() {
    auto archive = std::make_unique<LibArchive>("scr.lib", dataPath_);
    // A missing scr.lib is no error and brings no prompt; ScrArchive() then returns null, which
    // callers have to allow for.
    if (archive->IsOk())
        scrArchive_ = std::move(archive);
}

std::string Config::PictureName(const std::string& name) const {
    if (CurrentLanguage() != Language::English)
        return name;
    const std::string english = "en\\" + name;
    // The English name is looked up where the picture would be read from: the open archive, or the
    // loose BMP folder when there is none. A picture without an English version keeps its plain
    // name.
    const bool found =
        bmpArchive_ != nullptr ? bmpArchive_->Find(english) >= 0 : platform::FileExists(bmpFolder_ + english);
    return found ? english : name;
}

bool Config::DataReachable() const {
    std::error_code ignored;
    // An archive opened at start-up is reachable only while its file is still there (a disc may be taken
    // out).
    if (bmpArchive_ && bmpArchive_->IsOk() &&
        std::filesystem::is_regular_file(platform::NativePath(dataPath_ + "bmp.lib"), ignored)) {
        return true;
    }
    const std::string folder = bmpFolder_.empty() ? std::string(".") : platform::NativePath(bmpFolder_);
    return std::filesystem::is_directory(folder, ignored);
}

void Config::SetSpeedPercent(int percent) {
    const int clamped = std::clamp(percent, Settings::kMinSpeed, Settings::kMaxSpeed);
    // Rounds down to a whole step after clamping: 87 becomes 80, while 30 has already been raised
    // to 50. The lower limit is itself a multiple of the step, so rounding cannot fall below it.
    settings_.speedPercent = clamped - clamped % Settings::kSpeedStep;
}

void Config::SetLanguage(const std::string& language) {
    if (IsKnownLanguage(language))
        settings_.language = language;
}

void Config::SaveSettings() {
    if (settingsPath_.empty() || settings_ == savedSettings_)
        return;
    // The leading :: picks the free function; the member of the same name would hide it. The saved
    // copy is updated only on success, so after a failure the next call tries again.
    if (::SaveSettings(settingsPath_, settings_)) {
        savedSettings_ = settings_;
        return;
    }
    if (!saveFailureTold_)
        platform::DebugOutput("brindlewick: the settings could not be written to " + settingsPath_ + "\n");
    saveFailureTold_ = true;
}
