#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Backend.h"
#include "platform/HeadlessAudioDevice.h"
#include "platform/HeadlessScript.h"

namespace platform {

struct HeadlessOptions {
    // The virtual clock advances by this much before every tick.
    uint32_t tickMs = 16;
    // After this many ticks the run ends with a Quit event.
    std::optional<uint64_t> maxTicks;
    // When set, everything the sound device mixed is written there as a WAV file, after audioOutHeader.
    std::string audioOutPath;
    WavHeaderWriter audioOutHeader;
};

// A backend without a window: the clock is virtual, input comes from a script, frames are kept for shots and
// message boxes are answered from the script (and logged to standard error).
class HeadlessBackend : public Backend {
  public:
    HeadlessBackend(HeadlessScript script, HeadlessOptions options);

    // Runs the commands of time 0; main calls it before anything is made, so that start-up prompts find their
    // answers.
    void RunStartupCommands();

    // The game's clock wraps like any millisecond counter; the script's times do not.
    uint32_t Milliseconds() override { return static_cast<uint32_t>(clock_); }
    void Sleep(uint32_t milliseconds) override;
    bool OpenScreen(int width, int height) override;
    void CloseScreen() override {}
    void ShowFrame(const uint16_t* pixels, int width, int height) override;
    bool PollEvent(Event& event) override;
    void AfterTick(bool drewSomething) override;
    uint32_t KeyState() override;
    Point MousePosition() override { return mouse_; }
    void SetMousePosition(Point p) override { mouse_ = p; }
    void SetSystemPointerVisible(bool visible) override { pointerVisible_ = visible; }
    MessageAnswer ShowMessage(const std::string& caption, const std::string& text,
                              MessageButtons buttons) override;
    AudioDevice* Audio() override { return &audio_; }
    PadState Pad() override { return pad_; }

    uint64_t Ticks() const { return ticks_; }
    bool SystemPointerVisible() const { return pointerVisible_; }
    // What a "dump" line writes: a description of the game at that moment, made by the game itself.
    using StateReporter = std::function<std::string()>;
    void SetStateReporter(StateReporter reporter) { stateReporter_ = std::move(reporter); }

    // False when a shot or a dump could not be written (the run goes on; main reports it in the exit code).
    bool ShotsWritten() const { return shotsWritten_; }
    // False when --audio-out was given and its file could not be written in full.
    bool AudioWritten();

  private:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    void PrepareTick();
    void RunDueCommands();
    void Run(const ScriptCommand& command);
    void QueueMouse(EventKind kind, int x, int y);
    void Press(int chord);
    void QueueCharacters(const std::string& cp1251);
    void ReleaseOneCharacter();
    void TakeShot(const std::string& path);
    void WriteDump(const std::string& path);
    bool EverythingDone() const;

    HeadlessOptions options_;
    std::vector<ScriptCommand> commands_;
    size_t nextCommand_ = 0;
    uint64_t clock_ = 0;
    uint64_t ticks_ = 0;
    bool prepared_ = false;
    bool quitting_ = false;
    // The tick after which the script has nothing more to do; the next preparation ends the run.
    std::optional<uint64_t> idleSinceTick_;

    std::deque<Event> events_;
    // Button releases of clicks, due at the next tick.
    std::vector<Event> nextTickEvents_;
    std::deque<char> pendingCharacters_;
    bool characterSentThisTick_ = false;
    std::deque<MessageAnswer> answers_;
    uint32_t heldKeys_ = 0;  // one bit per key name
    PadState pad_;
    std::array<uint32_t, 32> keyBits_{};
    Point mouse_;
    bool pointerVisible_ = true;
    bool shotsWritten_ = true;
    StateReporter stateReporter_;
    std::vector<uint16_t> frame_;
    HeadlessAudioDevice audio_;
};

}  // namespace platform
