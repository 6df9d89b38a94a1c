#include "resources/Config.h"

#include <algorithm>
#include <filesystem>

#include "audio/SoundSystem.h"
#include "graphics/Bitmap.h"
#include "platform/Backend.h"
#include "platform/Cp1251.h"
#include "platform/Files.h"
#include "resources/LibArchive.h"

Config* TheConfig = nullptr;

namespace {
constexpr size_t kDataPathLimit = 99;
}

bool AskForDataDisc() {
    if (!platform::HasPlatform())
        return false;
    const std::string caption = platform::Utf8ToCp1251("Внимание");
    const std::string text =
        platform::Utf8ToCp1251("Вставьте диск с игрой \"Бриндлвик\"  и нажмите 'Повтор'");
    return platform::ThePlatform().ShowMessage(caption, text, platform::MessageButtons::RetryCancel) ==
           platform::MessageAnswer::Retry;
}

Config::Config(const Settings& settings)
    : bitmapCache_(std::make_unique<BitmapCache>()), settings_(settings), savedSettings_(settings) {
    ReadDataPath();
    OpenBitmapArchive();
    if (cancelled_)
        return;
    OpenScriptArchive();
    gamesFolder_ = platform::CurrentDirectory() + "\\GAMES\\";
}

Config::~Config() {
    clickSound1_.reset();
    clickSound2_.reset();
    bmpArchive_.reset();
    scrArchive_.reset();
    bitmapCache_.reset();
}

void Config::ReadDataPath() {
    dataPath_ = platform::ReadIniString("cci.ini", "Param", "Moot", ".\\");
    if (dataPath_.size() > kDataPathLimit)
        dataPath_.resize(kDataPathLimit);
    if (dataPath_.empty())
        return;
    // The current directory is taken whole, however long: a cut path would point somewhere else.
    if (dataPath_ == "*")
        dataPath_ = platform::CurrentDirectory() + "\\";
    scrFolder_ = dataPath_ + "scr\\";
    bmpFolder_ = dataPath_ + "BMP\\";
    wavFolder_ = dataPath_ + "WAV\\";
}

void Config::OpenBitmapArchive() {
    for (;;) {
        auto archive = std::make_unique<LibArchive>("bmp.lib", dataPath_);
        if (archive->IsOk()) {
            bmpArchive_ = std::move(archive);
            return;
        }
        if (!AskForDataDisc()) {
            cancelled_ = true;
            return;
        }
    }
}

void Config::OpenScriptArchive() {
    auto archive = std::make_unique<LibArchive>("scr.lib", dataPath_);
    if (archive->IsOk())
        scrArchive_ = std::move(archive);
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
    settings_.speedPercent = clamped - clamped % Settings::kSpeedStep;
}

void Config::SetLanguage(const std::string& language) {
    if (IsKnownLanguage(language))
        settings_.language = language;
}

void Config::SaveSettings() {
    if (settingsPath_.empty() || settings_ == savedSettings_)
        return;
    if (::SaveSettings(settingsPath_, settings_)) {
        savedSettings_ = settings_;
        return;
    }
    if (!saveFailureTold_)
        platform::DebugOutput("brindlewick: the settings could not be written to " + settingsPath_ + "\n");
    saveFailureTold_ = true;
}

void Config::SetSoundSystem(SoundSystem* system) {
    if (system != soundSystem_) {
        clickSound1_.reset();
        clickSound2_.reset();
    }
    soundSystem_ = system;
}

void Config::SetClickSound1(const std::string& fileName) {
    if (soundSystem_ == nullptr)
        return;
    clickSound1_ = soundSystem_->CreateSound(wavFolder_ + fileName);
    if (clickSound1_)
        clickSound1_->SetVolume(settings_.volume1);
}

void Config::SetClickSound2(const std::string& fileName) {
    if (soundSystem_ == nullptr)
        return;
    clickSound2_ = soundSystem_->CreateSound(wavFolder_ + fileName);
    if (clickSound2_)
        clickSound2_->SetVolume(settings_.volume1);
}

void Config::PlayClick1() {
    PlayClick(clickSound1_.get());
}

void Config::PlayClick2() {
    PlayClick(clickSound2_.get());
}

void Config::PlayClick(Sound* sound) {
    if (sound == nullptr)
        return;
    sound->SetVolume(settings_.volume1);
    sound->Play(false);
}
