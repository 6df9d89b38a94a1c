/*
 * Plays a script into the game on a virtual clock. PollEvent drives it: once the queue is empty
 * and the last tick has ended, PrepareTick moves the clock, hands over events held back and runs
 * the commands now due, which queue events or change the key, pad and answer state. The caller
 * polls until it gets false, runs its tick and calls AfterTick; without that call no further tick
 * is prepared. Once quitting_ is set, the queue is emptied and every later poll gives Quit.
 */
#include "platform/HeadlessBackend.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <fstream>

#include "platform/Cp1251.h"
#include "platform/KeyNames.h"
#include "platform/PngWriter.h"

namespace platform {
namespace {

bool Fits(MessageAnswer answer, MessageButtons buttons) {
    return buttons == MessageButtons::Ok ? answer == MessageAnswer::Ok : answer != MessageAnswer::Ok;
}

// The log has one line per box, so line breaks inside a text become spaces.
std::string OneLine(const std::string& cp1251) {
    std::string text = Cp1251ToUtf8(cp1251);
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text;
}

}  // namespace

HeadlessBackend::HeadlessBackend(HeadlessScript script, HeadlessOptions options)
    : options_(options), commands_(script.Commands()), frame_(static_cast<size_t>(kWidth) * kHeight, 0) {
    if (!options_.audioOutPath.empty())
        audio_.WriteTo(options_.audioOutPath, options_.audioOutHeader);
}

void HeadlessBackend::Sleep(uint32_t milliseconds) {
    // Runs no commands: those that fall due during the sleep run at the next PrepareTick.
    clock_ += milliseconds;
    audio_.AdvanceTo(clock_);
}

bool HeadlessBackend::AudioWritten() {
    audio_.CloseOutput();
    return audio_.WriteOk();
}

void HeadlessBackend::RunStartupCommands() {
    while (!quitting_ && nextCommand_ < commands_.size() && commands_[nextCommand_].at == 0) {
        Run(commands_[nextCommand_++]);
    }
}

bool HeadlessBackend::OpenScreen(int width, int height) {
    return width > 0 && height > 0;
}

void HeadlessBackend::ShowFrame(const uint16_t* pixels, int width, int height) {
    if (pixels == nullptr || width <= 0 || height <= 0)
        return;
    const int rows = std::min(height, kHeight);
    const int columns = std::min(width, kWidth);
    for (int y = 0; y < rows; ++y) {
        // A smaller frame overwrites only the top left part of the kept picture; the rest stays as
        // it was.
        std::copy_n(pixels + static_cast<size_t>(y) * width, columns,
                    frame_.begin() + static_cast<size_t>(y) * kWidth);
    }
}

bool HeadlessBackend::PollEvent(Event& event) {
    if (!quitting_ && events_.empty()) {
        const bool ticksUsedUp = options_.maxTicks && ticks_ >= *options_.maxTicks;
        // The tick in which the script finished is still played: if that was noted with ticks_ at
        // 5, the run ends once AfterTick has made it 6.
        const bool scriptDone = idleSinceTick_ && ticks_ > *idleSinceTick_;
        if (ticksUsedUp || scriptDone) {
            quitting_ = true;
        } else if (!prepared_) {
            PrepareTick();
        }
    }
    if (!events_.empty()) {
        event = events_.front();
        events_.pop_front();
        return true;
    }
    if (quitting_) {
        event = Event{EventKind::Quit, 0, 0, 0};
        return true;
    }
    return false;
}

void HeadlessBackend::AfterTick(bool) {
    ++ticks_;
    prepared_ = false;
}

uint32_t HeadlessBackend::KeyState() {
    uint32_t mask = 0;
    // Clearing the lowest set bit visits each held key once. Two key names may stand for the same
    // bit of the mask, which then stays set until both are released.
    for (uint32_t held = heldKeys_; held != 0; held &= held - 1)
        mask |= keyBits_[std::countr_zero(held)];
    return mask;
}

MessageAnswer HeadlessBackend::ShowMessage(const std::string& caption, const std::string& text,
                                           MessageButtons buttons) {
    MessageAnswer answer = buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    if (!answers_.empty()) {
        // An answer the box has no button for gives the box's default, so a script cannot make it impossible.
        if (Fits(answers_.front(), buttons))
            answer = answers_.front();
        // Taken off even when it did not fit, so later answers stay matched to their boxes.
        answers_.pop_front();
    }
    std::fprintf(stderr, "message box: %s: %s -> %s\n", OneLine(caption).c_str(), OneLine(text).c_str(),
                 MessageAnswerName(answer));
    std::fflush(stderr);
    return answer;
}

void HeadlessBackend::PrepareTick() {
    // With 16 ms ticks and no Sleep, a command for time 100 runs at 112, in the seventh tick.
    clock_ += options_.tickMs;
    audio_.AdvanceTo(clock_);
    characterSentThisTick_ = false;
    // Comes before RunDueCommands so that a click's release precedes any new press. The list must
    // be cleared by then too, because a new click adds its own release to it.
    for (const Event& event : nextTickEvents_)
        events_.push_back(event);
    nextTickEvents_.clear();
    ReleaseOneCharacter();
    RunDueCommands();
    prepared_ = true;
    if (!idleSinceTick_ && EverythingDone())
        idleSinceTick_ = ticks_;
}

void HeadlessBackend::RunDueCommands() {
    while (!quitting_ && nextCommand_ < commands_.size() && commands_[nextCommand_].at <= clock_) {
        Run(commands_[nextCommand_++]);
    }
}

void HeadlessBackend::Run(const ScriptCommand& command) {
    switch (command.action) {
        case ScriptAction::Move:
            QueueMouse(EventKind::MouseMove, command.x, command.y);
            break;
        case ScriptAction::Down:
            QueueMouse(EventKind::MouseDown, command.x, command.y);
            break;
        case ScriptAction::Up:
            QueueMouse(EventKind::MouseUp, command.x, command.y);
            break;
        case ScriptAction::Click:
            QueueMouse(EventKind::MouseMove, command.x, command.y);
            QueueMouse(EventKind::MouseDown, command.x, command.y);
            // Held back so that the button stays down for a tick instead of being pressed and
            // released in the same one.
            nextTickEvents_.push_back(Event{EventKind::MouseUp, command.x, command.y, 0});
            break;
        case ScriptAction::Char:
            QueueCharacters(std::string(1, static_cast<char>(command.code)));
            break;
        case ScriptAction::Type:
            QueueCharacters(command.text);
            break;
        case ScriptAction::Key: {
            // keyId must have exactly one bit set; for zero, countr_zero gives 32, one past the
            // end of keyBits_.
            const int index = std::countr_zero(command.keyId);
            keyBits_[index] = command.keyBit;
            heldKeys_ = command.keyDown ? heldKeys_ | command.keyId : heldKeys_ & ~command.keyId;
            break;
        }
        case ScriptAction::Shot:
            // Saves the frame last given to ShowFrame, so effects of this tick's commands are not
            // in it yet.
            TakeShot(command.text);
            break;
        case ScriptAction::Dump:
            WriteDump(command.text);
            break;
        case ScriptAction::Answer:
            answers_.push_back(command.answer);
            break;
        case ScriptAction::Activate:
            events_.push_back(Event{EventKind::Activate, 0, 0, command.code});
            break;
        case ScriptAction::Pad: {
            const uint32_t bit = PadState::Bit(static_cast<PadButton>(command.code));
            pad_.buttons = command.keyDown ? pad_.buttons | bit : pad_.buttons & ~bit;
            break;
        }
        case ScriptAction::Axis:
            pad_.axes[static_cast<size_t>(command.code)] = command.axisValue;
            break;
        case ScriptAction::Close:
            events_.push_back(Event{EventKind::Close, 0, 0, 0});
            break;
        case ScriptAction::Press:
            Press(command.code);
            break;
        case ScriptAction::Wheel:
            events_.push_back(Event{EventKind::Wheel, mouse_.x, mouse_.y, command.code});
            break;
        case ScriptAction::Quit:
            events_.push_back(Event{EventKind::Quit, 0, 0, 0});
            // Commands after this one no longer run, but events already queued are still
            // delivered.
            quitting_ = true;
            break;
    }
}

void HeadlessBackend::QueueMouse(EventKind kind, int x, int y) {
    // Set when queued, not when delivered: after two moves in one tick MousePosition gives the
    // second while the first still waits.
    mouse_ = Point{x, y};
    events_.push_back(Event{kind, x, y, 0});
}

// As on a real keyboard: the key press, then the character it types, if any.
void HeadlessBackend::Press(int chord) {
    events_.push_back(Event{EventKind::Key, mouse_.x, mouse_.y, chord});
    const int typed = keys::TypedCharacter(chord);
    if (typed != 0)
        QueueCharacters(std::string(1, static_cast<char>(typed)));
}

void HeadlessBackend::QueueCharacters(const std::string& cp1251) {
    for (char c : cp1251)
        pendingCharacters_.push_back(c);
    ReleaseOneCharacter();
}

void HeadlessBackend::ReleaseOneCharacter() {
    // Typing "abc" sends a at once and b and c with the next two ticks; if a character has already
    // gone out in this tick, all three wait behind it.
    if (characterSentThisTick_ || pendingCharacters_.empty())
        return;
    // char may be signed: without the cast, byte 0xC0 could arrive as -64 instead of 192.
    events_.push_back(Event{EventKind::Char, 0, 0, static_cast<uint8_t>(pendingCharacters_.front())});
    pendingCharacters_.pop_front();
    characterSentThisTick_ = true;
}

void HeadlessBackend::TakeShot(const std::string& path) {
    if (WritePng565(path, frame_.data(), kWidth, kHeight))
        return;
    std::fprintf(stderr, "shot: cannot write %s\n", path.c_str());
    shotsWritten_ = false;
}

void HeadlessBackend::WriteDump(const std::string& path) {
    const std::string state = stateReporter_ ? stateReporter_() : std::string("{}\n");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << state;
    out.flush();
    // Tested after the flush, so this one check covers opening, writing and flushing.
    if (out)
        return;
    std::fprintf(stderr, "dump: cannot write %s\n", path.c_str());
    shotsWritten_ = false;
}

bool HeadlessBackend::EverythingDone() const {
    // Events still in events_ need no test, since PollEvent delivers them before it considers
    // ending the run. Unused answers do not prolong it.
    return nextCommand_ >= commands_.size() && nextTickEvents_.empty() && pendingCharacters_.empty();
}

}  // namespace platform
