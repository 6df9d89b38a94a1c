#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Geometry.h"
#include "platform/Pad.h"

namespace platform {

class AudioDevice;

enum class EventKind { MouseMove, MouseDown, MouseUp, Char, Activate, Quit, Close, Key, Wheel };

// One input event, already in 800x600 screen coordinates. For Char, code is a code page 1251 byte
// (Enter 13, Escape 27, Backspace 8); for Activate, code is 0 (lost the foreground) or 1 (regained it).
// Close is the window's close request (its close button, Alt+F4): the game decides what it means.
// Quit means the main window is being destroyed. Key: code is a key chord (platform/KeyNames.h), pressed
// and released; a key that types a character also sends its Char after it. Wheel: code is the number of
// notches turned (positive away from the player), at the mouse position x, y.
struct Event {
    EventKind kind = EventKind::MouseMove;
    int x = 0;
    int y = 0;
    int code = 0;
};

// The events the game makes itself (a controller steering the pointer, pressing or leaving).
inline Event MouseEvent(EventKind kind, Point at) {
    return Event{kind, at.x, at.y, 0};
}
inline Event CharEvent(int code) {
    return Event{EventKind::Char, 0, 0, code};
}

enum class MessageButtons { Ok, RetryCancel };
enum class MessageAnswer { Ok, Retry, Cancel };

// "ok", "retry" or "cancel", as scripts and recordings write answers.
const char* MessageAnswerName(MessageAnswer answer);

// What the game needs of the machine it runs on. One backend is chosen at start (a real window or the
// scripted headless one) and handed down from main; nothing in the game asks which one it is.
class Backend {
  public:
    virtual ~Backend() = default;

    // The one millisecond clock of the game.
    virtual uint32_t Milliseconds() = 0;
    virtual void Sleep(uint32_t milliseconds) = 0;

    // The screen: opened once at 800x600; each frame is a full 16-bit 5:6:5 picture, rows top-down.
    virtual bool OpenScreen(int width, int height) = 0;
    virtual void CloseScreen() = 0;
    virtual void ShowFrame(const uint16_t* pixels, int width, int height) = 0;

    // Takes the next waiting event without blocking; false when none is waiting (time for a tick).
    virtual bool PollEvent(Event& event) = 0;
    // Called after every tick; drewSomething tells whether a frame was presented.
    virtual void AfterTick(bool drewSomething) = 0;

    // The polled keyboard as keymask bits (platform/KeyMask.h).
    virtual uint32_t KeyState() = 0;
    virtual Point MousePosition() = 0;
    // Moves the pointer for a controller that steers it; the next MousePosition answers p.
    virtual void SetMousePosition(Point p) { (void)p; }
    virtual void SetSystemPointerVisible(bool visible) = 0;

    // Caption and text in code page 1251.
    virtual MessageAnswer ShowMessage(const std::string& caption, const std::string& text,
                                      MessageButtons buttons) = 0;

    // Whether the picture fills the whole screen; none when this backend has no screen mode.
    virtual std::optional<bool> FullScreen() { return std::nullopt; }
    // The game controllers as one: the buttons held on any of them and the strongest deflection of each axis.
    virtual PadState Pad() { return {}; }

    // The sound output, or none when this machine has no sound; it lives as long as the backend.
    virtual AudioDevice* Audio() { return nullptr; }

    // The quit request of the main window ("post WM_DESTROY"): loaders that the player cancels ask for it,
    // the main loop honours it.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    void ClearQuitRequest() { quitRequested_ = false; }

  private:
    bool quitRequested_ = false;
};

}  // namespace platform
