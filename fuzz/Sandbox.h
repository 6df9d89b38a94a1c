#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "formats/LibArchive.h"
#include "graphics/Display.h"
#include "graphics/Surface.h"
#include "platform/Backend.h"
#include "platform/HeadlessAudioDevice.h"
#include "resources/Config.h"
#include "ui/GameContext.h"

// The world a fuzz input is read in: a backend that answers every question with Cancel, a scratch folder
// that is the current directory (cci.ini, score.dat, GAMES), and data discs made of the real one (when there
// is one) plus a few small pictures of our own, with one entry replaced by the input.
namespace fuzzing {

// A backend with a clock that moves only when slept on; every message box is answered Cancel (Ok when that
// is the only button), so that a missing or damaged file never waits for a player.
class QuietBackend : public platform::Backend {
  public:
    uint32_t Milliseconds() override { return now; }
    void Sleep(uint32_t milliseconds) override { now += milliseconds; }
    bool OpenScreen(int, int) override { return true; }
    void CloseScreen() override {}
    void ShowFrame(const uint16_t*, int, int) override {}
    bool PollEvent(platform::Event&) override { return false; }
    void AfterTick(bool) override {}
    uint32_t KeyState() override { return keys; }
    Point MousePosition() override { return mouse; }
    void SetSystemPointerVisible(bool) override {}
    platform::MessageAnswer ShowMessage(const std::string&, const std::string&,
                                        platform::MessageButtons buttons) override;
    platform::AudioDevice* Audio() override { return &audio; }

    uint32_t now = 0;
    uint32_t keys = 0;
    Point mouse;
    platform::HeadlessAudioDevice audio;
};

// The small pictures every disc of the sandbox holds, whatever the real disc is.
constexpr const char* kPictureName = "fuzz/picture.bmp";
constexpr const char* kMaskName = "fuzz/mask.bmp";
// A level of the sandbox's scr.lib that descriptions are placed into.
constexpr const char* kLevelName = "fuzz/level.xml";
extern const char kLevelText[];

// An 8-bit BMP file: index 0 is pure blue (the transparent colour of scripts and scenes), the others a ramp;
// a diagonal band of index 0 runs through an otherwise opaque picture.
std::vector<uint8_t> SmallPicture(int width, int height);

class Sandbox {
  public:
    // The process-wide sandbox; made on first use over the disc given to SetDisc (or none).
    static Sandbox& Get();
    static void SetDisc(const std::string& folder);

    QuietBackend& Backend() { return backend_; }
    const std::filesystem::path& Root() const { return root_; }
    // The scratch folder that is the current directory.
    std::filesystem::path RunFolder() const { return root_ / "run"; }
    // Writes a file of the run folder.
    void WriteRunFile(const std::string& name, const uint8_t* data, size_t size) const;
    bool HasRealDisc() const { return !discFolder_.empty(); }

  private:
    Sandbox();
    friend class Session;

    std::filesystem::path root_;
    std::string discFolder_;
    QuietBackend backend_;
    std::vector<LibEntry> scripts_;
    std::vector<LibEntry> pictures_;
    // scr.lib of the full disc holds only the real scripts (no replaced entry).
    bool plainScripts_ = false;
};

// One input's data disc, Config and game context. The replaced entry is put first in its
// archive, where it wins over an entry of the same name; in the movie disc bmp.lib holds only the small
// pictures and the replaced entry, so that it can be rewritten for every input.
class Session {
  public:
    struct Replacement {
        std::string name;
        const uint8_t* data = nullptr;
        size_t size = 0;
    };
    enum class Archive { Scripts, Pictures };

    Session();
    Session(Archive archive, const Replacement& replacement);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool IsOk() const { return config_ && !config_->Cancelled(); }
    Config& GetConfig() { return *config_; }
    GameContext& Context() { return *context_; }
    Display& GetDisplay() { return display_; }
    Surface& GetSurface() { return surface_; }

  private:
    void Open(const std::string& discFolder);

    Display display_;
    Surface surface_;
    std::unique_ptr<Config> config_;
    std::unique_ptr<GameContext> context_;
};

// A check of a property every input must keep; a broken one is reported like a crash.
void Require(bool condition, const char* what);

}  // namespace fuzzing
