/*
 * Runs the game's window, input, sound, controllers and message boxes on SDL, and can record the
 * play as headless script lines. PollEvent feeds SDL events to Translate, which updates the window
 * and mouse state and passes game events to Queue, where they are recorded and wait for delivery.
 * Keys and controllers are polled apart from that, through KeyState and Pad, which record changes
 * only. ShowFrame stores the picture in lastFrame_, and Present paints from that copy, so the
 * window can be repainted between frames. OpenScreen must succeed before a frame can appear.
 */
#include "platform/SdlBackend.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/Cp1251.h"
#include "platform/Files.h"
#include "platform/KeyMask.h"

namespace platform {
namespace {

// The handler does nothing but set this flag, as little else is allowed inside a signal handler.
// PollEvent later turns it into a Quit event.
volatile std::sig_atomic_t stopSignalled = 0;

extern "C" void OnStopSignal(int) {
    stopSignalled = 1;
}

// The handlers found at start-up, put back by RestoreStopHandlers when the backend goes away.
struct sigaction previousInterrupt {};
struct sigaction previousTerminate {};

// Ctrl+C and SIGTERM end the program through the normal shut-down; SDL is told to leave them alone.
void InstallStopHandlers() {
    // Cleared so that a signal taken by an earlier backend in the same process does not stop this
    // one at once.
    stopSignalled = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousInterrupt);
    sigaction(SIGTERM, &action, &previousTerminate);
}

void RestoreStopHandlers() {
    sigaction(SIGINT, &previousInterrupt, nullptr);
    sigaction(SIGTERM, &previousTerminate, nullptr);
}

// An entry's index in the table below is also its bit in KeyState's held set. The two shift keys
// share one keymask bit but keep separate held bits, so a recording can tell them apart.
struct PolledKey {
    SDL_Scancode scancode;
    uint32_t bit;
    const char* name;  // as the headless script names it
};
constexpr PolledKey kPolledKeys[] = {
    {SDL_SCANCODE_LEFT, keymask::kLeft, "left"},
    {SDL_SCANCODE_RIGHT, keymask::kRight, "right"},
    {SDL_SCANCODE_UP, keymask::kUp, "up"},
    {SDL_SCANCODE_DOWN, keymask::kDown, "down"},
    {SDL_SCANCODE_SPACE, keymask::kSpace, "space"},
    {SDL_SCANCODE_LSHIFT, keymask::kShift, "lshift"},
    {SDL_SCANCODE_RSHIFT, keymask::kShift, "rshift"},
    {SDL_SCANCODE_ESCAPE, keymask::kEscape, "escape"},
    {SDL_SCANCODE_F1, keymask::kHelp, "f1"},
};

// SDL's own choice would fall back to an invisible screen when there is no display, and would try
// drivers whose libraries complain on the terminal. Only the drivers this session can have are offered;
// a driver named in SDL_VIDEODRIVER or SDL_AUDIODRIVER is left to SDL.
std::string VideoDrivers() {
    std::string drivers;
    // Puts a comma before all names but the first. With both display variables set the list is
    // "x11,wayland,KMSDRM", which SDL tries from left to right.
    auto add = [&](const char* name) { drivers += (drivers.empty() ? "" : ",") + std::string(name); };
    if (std::getenv("DISPLAY") != nullptr)
        add("x11");
    if (std::getenv("WAYLAND_DISPLAY") != nullptr)
        add("wayland");
    add("KMSDRM");
    return drivers;
}

std::string AudioDrivers() {
    std::string drivers = "pipewire,pulseaudio";
    std::error_code ignored;
    // The error_code form keeps a failed lookup from throwing; it then counts as no ALSA.
    if (std::filesystem::exists("/dev/snd", ignored))
        drivers += ",alsa";
    return drivers;
}

void ChooseDrivers() {
    if (std::getenv("SDL_VIDEODRIVER") == nullptr)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, VideoDrivers().c_str());
    if (std::getenv("SDL_AUDIODRIVER") == nullptr)
        SDL_SetHint(SDL_HINT_AUDIODRIVER, AudioDrivers().c_str());
}

constexpr int kRetryId = 1;
constexpr int kCancelId = 2;
constexpr int kOkId = 3;

}  // namespace

// The hints, the signal handlers and the driver choice come before SDL_Init, which reads the hints
// as it starts. If SDL_Init fails, initialised_ stays false, the error text is kept and the rest
// of the set-up is skipped, including the recording.
SdlBackend::SdlBackend(SdlOptions options) : options_(std::move(options)) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    InstallStopHandlers();
    ChooseDrivers();
    initialised_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!initialised_) {
        initError_ = SDL_GetError();
        return;
    }
    // Controllers plugged in later arrive as events; the ones already there too.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        DebugOutput(std::string("no game controllers: ") + SDL_GetError() + "\n");
    if (!options_.recordPath.empty()) {
        // Opening with "w" empties an existing file of that name.
        record_.reset(std::fopen(options_.recordPath.c_str(), "w"));
        if (record_ == nullptr) {
            std::fprintf(stderr, "cannot write the recording %s\n", options_.recordPath.c_str());
        } else {
            std::fputs("# recorded play\n", record_.get());
        }
    }
}

// Controllers, window objects and the audio device all belong to SDL and must be released before
// SDL_Quit. The signal handlers stay until the end, so Ctrl+C during the shut-down still only sets
// the flag.
SdlBackend::~SdlBackend() {
    for (auto& controller : controllers_)
        SDL_GameControllerClose(controller.second);
    controllers_.clear();
    CloseScreen();
    record_.reset();
    audio_.reset();
    if (initialised_)
        SDL_Quit();
    RestoreStopHandlers();
}

// The device is opened on the first call and tried once only. After a failure audio_ is null, and
// later calls return null without another attempt.
AudioDevice* SdlBackend::Audio() {
    if (!audioTried_) {
        audioTried_ = true;
        audio_ = std::make_unique<SdlAudioDevice>();
        if (!audio_->IsOk())
            audio_.reset();
    }
    return audio_.get();
}

uint32_t SdlBackend::Milliseconds() {
    return SDL_GetTicks();
}

void SdlBackend::Sleep(uint32_t milliseconds) {
    SDL_Delay(milliseconds);
}

bool SdlBackend::OpenScreen(int width, int height) {
    if (!initialised_ || width <= 0 || height <= 0)
        return false;
    // An open window is neither resized nor replaced: a second call only tells whether it already
    // has the size asked for.
    if (window_ != nullptr)
        return width == width_ && height == height_;
    // The window opens at the game's size and may then be resized, maximised or made full screen; the
    // renderer scales the picture to fit with bars and maps the mouse back.
    window_.reset(SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (window_ == nullptr) {
        std::fprintf(stderr, "brindlewick: cannot open the window: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_.get(), width / 2, height / 2);
    ApplyIcon();
    // SDL looks at this hint when a texture is created, so it has to be set before the one below.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // An accelerated renderer with vsync is tried first, then the software one. If both fail,
    // texture_ stays null, and the check below handles that together with a failed texture.
    renderer_.reset(
        SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (renderer_ == nullptr)
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (renderer_ != nullptr) {
        SDL_RenderSetLogicalSize(renderer_.get(), width, height);
        texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                         width, height));
    }
    if (texture_ == nullptr) {
        std::fprintf(stderr, "cannot draw into the window: %s\n", SDL_GetError());
        CloseScreen();
        return false;
    }
    // Stored before SetFullscreen, whose repaint works with these sizes.
    width_ = width;
    height_ = height;
    if (!options_.windowed)
        SetFullscreen(true);
    // Makes SDL send the text input events from which Translate takes typed characters.
    SDL_StartTextInput();
    return true;
}

void SdlBackend::ApplyIcon() {
    if (options_.icon.empty())
        return;
    // The icon comes as bare pixels, so its side is worked out from their number. 1024 pixels give
    // 32; 1000 also round to 32, but 32 * 32 is not 1000, so such an icon is skipped.
    const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(options_.icon.size()))));
    if (side <= 0 || static_cast<size_t>(side) * side != options_.icon.size())
        return;
    // The surface only borrows options_.icon's memory, with rows of side * 4 bytes.
    // SDL_SetWindowIcon makes its own copy, so the surface can be freed straight after.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(options_.icon.data(), side, side, 32, side * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr)
        return;
    SDL_SetWindowIcon(window_.get(), icon);
    SDL_FreeSurface(icon);
}

// The texture depends on the renderer and the renderer on the window, hence this order. With the
// sizes back at 0, ClampToScreen maps every point to 0, 0.
void SdlBackend::CloseScreen() {
    texture_.reset();
    renderer_.reset();
    window_.reset();
    width_ = height_ = 0;
}

void SdlBackend::ShowFrame(const uint16_t* pixels, int width, int height) {
    if (texture_ == nullptr || pixels == nullptr || width <= 0 || height <= 0)
        return;
    // Kept whole so the window can be repainted when it is uncovered or resized between frames; a frame of
    // another size is clipped into it.
    if (width == width_ && height == height_) {
        // A static screen is redrawn every tick; showing the same picture again would only cost time.
        size_t count = static_cast<size_t>(width) * height;
        // The sizes are compared first, so std::equal cannot read past the end of lastFrame_,
        // which is empty before the first frame.
        const bool same =
            lastFrame_.size() == count && std::equal(pixels, pixels + count, lastFrame_.begin());
        if (same && repaints_ == 0)
            return;
        // Counts down with each frame shown while repaints are due, changed or not; once it
        // reaches 0, unchanged frames are skipped again.
        if (repaints_ > 0)
            --repaints_;
        lastFrame_.assign(pixels, pixels + count);
    } else {
        // Zero is black in 5:6:5, so whatever a smaller frame does not cover stays black. Source
        // and target rows advance by their own widths: an 800-wide frame on a 640-wide screen
        // gives the first 640 pixels of each row and drops the other 160.
        lastFrame_.assign(static_cast<size_t>(width_) * height_, 0);
        for (int y = 0; y < std::min(height, height_); ++y) {
            std::copy_n(pixels + static_cast<size_t>(y) * width, std::min(width, width_),
                        lastFrame_.begin() + static_cast<size_t>(y) * width_);
        }
    }
    Present();
}

void SdlBackend::Present() {
    if (texture_ == nullptr || lastFrame_.empty())
        return;
    // The pitch is in bytes, two per pixel: 1280 for a width of 640. The whole texture is
    // replaced.
    SDL_UpdateTexture(texture_.get(), nullptr, lastFrame_.data(),
                      width_ * static_cast<int>(sizeof(uint16_t)));
    // The clear paints the bars around the scaled picture black; without it they could show
    // remains of earlier frames.
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer_.get());
}

bool SdlBackend::PollEvent(Event& event) {
    // A stop signal gives one Quit however often it arrives. It goes to the back of the queue, so
    // events already waiting are delivered first.
    if (stopSignalled && !quitDelivered_) {
        quitDelivered_ = true;
        Record("quit");
        events_.push_back(Event{EventKind::Quit, 0, 0, 0});
    }
    if (initialised_ && events_.empty()) {
        SDL_Event sdl;
        // One SDL event may yield no game event or several. The loop goes on until something is
        // queued or SDL has nothing left; extra events wait for the next calls.
        while (events_.empty() && SDL_PollEvent(&sdl))
            Translate(sdl);
    }
    if (events_.empty())
        return false;
    event = events_.front();
    events_.pop_front();
    return true;
}

void SdlBackend::AfterTick(bool drewSomething) {
    // Drawn frames are paced by vsync; an idle pass must not spin a core.
    if (!drewSomething) {
        SDL_Delay(1);
        return;
    }
    // Without a working vsync (a software renderer, a virtual display) presenting returns at once; keep
    // the frame rate near the display's own instead of spinning.
    Uint64 now = SDL_GetTicks64();
    Uint64 sinceLast = now - lastDrawnTick_;
    if (sinceLast < kMinFrameMilliseconds)
        SDL_Delay(static_cast<Uint32>(kMinFrameMilliseconds - sinceLast));
    // Read again after the delay, so the time spent waiting is not counted towards the next
    // frame's interval.
    lastDrawnTick_ = SDL_GetTicks64();
}

// Builds the game's mask and, for the recording, a set with one bit per physical key. With both
// shifts held the mask has 0x80 and held has 0x60; letting go of the right one leaves the mask as
// it is but records "key rshift up". SDL refreshes the key array while it processes events, so
// PollEvent has to keep running for changes to show.
uint32_t SdlBackend::KeyState() {
    if (!initialised_)
        return 0;
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    uint32_t mask = 0;
    uint32_t held = 0;
    for (size_t i = 0; i < std::size(kPolledKeys); ++i) {
        if (keys[kPolledKeys[i].scancode] == 0)
            continue;
        mask |= kPolledKeys[i].bit;
        held |= 1u << i;
    }
    // Comparing with the last recorded set writes a line when a key changes, not on each poll.
    if (held != recordedKeys_) {
        for (size_t i = 0; i < std::size(kPolledKeys); ++i) {
            const uint32_t bit = 1u << i;
            if ((held & bit) != (recordedKeys_ & bit)) {
                Record(std::string("key ") + kPolledKeys[i].name + ((held & bit) != 0 ? " down" : " up"));
            }
        }
        recordedKeys_ = held;
    }
    return mask;
}

void SdlBackend::SetMousePosition(Point p) {
    // The position is kept even without a window; only the warp needs one.
    mouse_ = ClampToScreen(p.x, p.y);
    if (window_ == nullptr || renderer_ == nullptr)
        return;
    int x = 0;
    int y = 0;
    // The game's coordinates become window coordinates here, as the picture may be scaled and have
    // bars beside it.
    SDL_RenderLogicalToWindow(renderer_.get(), static_cast<float>(mouse_.x), static_cast<float>(mouse_.y), &x,
                              &y);
    // The warp comes back as a motion event at the same place, which only repeats the move.
    SDL_WarpMouseInWindow(window_.get(), x, y);
}

void SdlBackend::SetSystemPointerVisible(bool visible) {
    if (initialised_)
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

MessageAnswer SdlBackend::ShowMessage(const std::string& caption, const std::string& text,
                                      MessageButtons buttons) {
    // The box holds raw pointers into these strings, so they must live until SDL_ShowMessageBox
    // returns.
    const std::string captionUtf8 = Cp1251ToUtf8(caption);
    const std::string textUtf8 = Cp1251ToUtf8(text);
    const SDL_MessageBoxButtonData retryCancel[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kRetryId, options_.retryLabel.c_str()},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kCancelId, options_.cancelLabel.c_str()},
    };
    const SDL_MessageBoxButtonData ok[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kOkId, "OK"},
    };
    const bool onlyOk = buttons == MessageButtons::Ok;
    SDL_MessageBoxData box{};
    box.flags = onlyOk ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_WARNING;
    box.window = window_.get();
    box.title = captionUtf8.c_str();
    box.message = textUtf8.c_str();
    box.numbuttons = onlyOk ? 1 : 2;
    box.buttons = onlyOk ? ok : retryCancel;

    int pressed = -1;
    // The answer unless Retry is pressed. Cancel, Escape, a box closed without a button and a box
    // that could not be shown all end up with it.
    MessageAnswer answer = onlyOk ? MessageAnswer::Ok : MessageAnswer::Cancel;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        // No way to ask: say what it was and take the answer that cannot loop forever.
        std::fprintf(stderr, "%s: %s\n", captionUtf8.c_str(), textUtf8.c_str());
    } else if (pressed == kRetryId) {
        answer = MessageAnswer::Retry;
    }
    // Queued before the box's time, so a replay has the answer ready whenever its box comes.
    if (record_ != nullptr) {
        std::fprintf(record_.get(), "at 0 answer %s\n", MessageAnswerName(answer));
        std::fflush(record_.get());
    }
    return answer;
}

void SdlBackend::Translate(const SDL_Event& sdl) {
    switch (sdl.type) {
        case SDL_MOUSEMOTION: {
            // With a logical size set, SDL reports the mouse in the game's coordinates already.
            // Points over the bars fall outside the picture and are pulled to its nearest edge.
            mouse_ = ClampToScreen(sdl.motion.x, sdl.motion.y);
            Queue(Event{EventKind::MouseMove, mouse_.x, mouse_.y, 0});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Only the left button counts; the others produce no event.
            if (sdl.button.button != SDL_BUTTON_LEFT)
                break;
            mouse_ = ClampToScreen(sdl.button.x, sdl.button.y);
            const EventKind kind =
                sdl.type == SDL_MOUSEBUTTONDOWN ? EventKind::MouseDown : EventKind::MouseUp;
            Queue(Event{kind, mouse_.x, mouse_.y, 0});
            break;
        }
        case SDL_KEYDOWN:
            TranslateKey(sdl.key);
            break;
        case SDL_TEXTINPUT:
            // One text event can carry several characters, each queued on its own. The cast to
            // uint8_t keeps codes from 128 up positive: byte 0xE0 becomes 224, not -32.
            for (char c : Utf8ToCp1251(sdl.text.text))
                Queue(Event{EventKind::Char, 0, 0, static_cast<uint8_t>(c)});
            break;
        case SDL_RENDER_DEVICE_RESET:
            // The device lost its textures: make the screen's anew and paint the last frame again.
            if (renderer_ != nullptr) {
                texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB565,
                                                 SDL_TEXTUREACCESS_STREAMING, width_, height_));
                Present();
            }
            break;
        case SDL_WINDOWEVENT:
            TranslateWindow(sdl.window);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // SDL's "which" differs between these two events: a device index when a controller is
            // added, an instance id when it is removed.
            OpenController(sdl.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(sdl.cdevice.which);
            break;
        default:
            // SDL_QUIT follows the last window's close request, which arrives as its own window event.
            break;
    }
}

// Printable characters come in as text input, so only Enter, Escape and Backspace become
// characters here. Alt+Enter and Alt+F4 are caught first and return, so Alt+Enter does not also
// send a 13.
void SdlBackend::TranslateKey(const SDL_KeyboardEvent& key) {
    const SDL_Keycode code = key.keysym.sym;
    const bool enter = code == SDLK_RETURN || code == SDLK_KP_ENTER;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    if (enter && alt) {
        // Holding the keys down sends repeats; without this test the window would flip back and
        // forth.
        if (key.repeat == 0)
            ToggleFullscreen();
        return;
    }
    // Without a window manager nothing else turns Alt+F4 into a close request.
    if (code == SDLK_F4 && alt) {
        if (key.repeat == 0)
            Queue(Event{EventKind::Close, 0, 0, 0});
        return;
    }
    int character = 0;
    // The same codes as keys::TypedCharacter gives. Repeats are let through, so a held Backspace
    // keeps deleting.
    if (enter) {
        character = 13;
    } else if (code == SDLK_ESCAPE) {
        character = 27;
    } else if (code == SDLK_BACKSPACE) {
        character = 8;
    }
    if (character != 0)
        Queue(Event{EventKind::Char, 0, 0, character});
}

void SdlBackend::TranslateWindow(const SDL_WindowEvent& window) {
    if (window.event == SDL_WINDOWEVENT_EXPOSED || window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // The drawing surface of some drivers takes the new size only a frame later: the next few frames
        // are shown even when they did not change.
        repaints_ = kRepaintsAfterResize;
        Present();
        return;
    }
    if (window.event == SDL_WINDOWEVENT_CLOSE) {
        Queue(Event{EventKind::Close, 0, 0, 0});
        return;
    }
    const bool gained = window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
    const bool lost = window.event == SDL_WINDOWEVENT_FOCUS_LOST;
    // Reports only real changes of focus: a second gain or loss in a row matches active_ and is
    // dropped.
    if ((!gained && !lost) || gained == active_)
        return;
    active_ = gained;
    Queue(Event{EventKind::Activate, 0, 0, gained ? 1 : 0});
}

// Writes the script line and then queues the event, so the recorded time is when the event was
// translated, which may be earlier than when PollEvent hands it out. Activate records its code as
// 1 for gained and 0 for lost.
void SdlBackend::Queue(const Event& event) {
    switch (event.kind) {
        case EventKind::MouseMove:
            Record("move " + std::to_string(event.x) + " " + std::to_string(event.y));
            break;
        case EventKind::MouseDown:
            Record("down " + std::to_string(event.x) + " " + std::to_string(event.y));
            break;
        case EventKind::MouseUp:
            Record("up " + std::to_string(event.x) + " " + std::to_string(event.y));
            break;
        case EventKind::Char:
            Record("char " + std::to_string(event.code));
            break;
        case EventKind::Activate:
            Record("activate " + std::to_string(event.code));
            break;
        case EventKind::Close:
            Record("close");
            break;
        case EventKind::Quit:
            Record("quit");
            break;
    }
    events_.push_back(event);
}

std::optional<bool> SdlBackend::FullScreen() {
    if (window_ == nullptr)
        return std::nullopt;
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the plain full screen bit as well, so a nonzero
    // result covers both kinds.
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlBackend::ToggleFullscreen() {
    if (window_ != nullptr)
        SetFullscreen(!IsFullscreen());
}

bool SdlBackend::IsFullscreen() const {
    return window_ != nullptr && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// Full screen covers the desktop at its own size. Without a window manager nobody resizes the window for
// the request, so it is placed over the whole display here; with one, this only anticipates it.
void SdlBackend::SetFullscreen(bool fullscreen) {
    if (window_ == nullptr)
        return;
    if (fullscreen) {
        SDL_Rect desktop{};
        // SDL returns a negative index on failure; the first display is used then.
        const int display = std::max(SDL_GetWindowDisplayIndex(window_.get()), 0);
        if (SDL_GetDisplayBounds(display, &desktop) == 0) {
            SDL_SetWindowPosition(window_.get(), desktop.x, desktop.y);
            SDL_SetWindowSize(window_.get(), desktop.w, desktop.h);
        }
        SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        // Full screen is left first, then the window gets the game's own size in the middle of the
        // display. A size the player had dragged it to earlier is not restored.
        SDL_SetWindowFullscreen(window_.get(), 0);
        SDL_SetWindowSize(window_.get(), width_, height_);
        SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    Present();
}

void SdlBackend::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex))
        return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr)
        return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // Opening a controller that is already open returns the same one with its use count raised.
    // Closing it here takes back that extra use and leaves the stored one working.
    if (controllers_.count(id) != 0) {
        SDL_GameControllerClose(controller);
        return;
    }
    controllers_[id] = controller;
}

void SdlBackend::CloseController(int instanceId) {
    const auto found = controllers_.find(instanceId);
    // Also reached for devices OpenController turned away, which have no entry to remove.
    if (found == controllers_.end())
        return;
    SDL_GameControllerClose(found->second);
    controllers_.erase(found);
}

// Merges all open controllers into one state. A button is held if any of them holds it, and an
// axis takes the value furthest from zero: -20000 and 12000 give -20000, while of two equally
// strong values the first stays. The casts rely on Pad.h numbering buttons and axes as SDL does.
// Changes are recorded here, so they reach the recording only when the game polls.
PadState SdlBackend::Pad() {
    PadState state;
    for (const auto& [id, controller] : controllers_) {
        for (int b = 0; b < kPadButtons; ++b) {
            if (SDL_GameControllerGetButton(controller, static_cast<SDL_GameControllerButton>(b)) != 0)
                state.buttons |= 1u << b;
        }
        for (int a = 0; a < kPadAxes; ++a) {
            const int value = SDL_GameControllerGetAxis(controller, static_cast<SDL_GameControllerAxis>(a));
            int& strongest = state.axes[static_cast<size_t>(a)];
            if (std::abs(value) > std::abs(strongest))
                strongest = value;
        }
    }
    RecordPad(state);
    return state;
}

// Only changes are written, as the lines a headless script would need to replay them.
void SdlBackend::RecordPad(const PadState& state) {
    if (record_ == nullptr)
        return;
    for (int b = 0; b < kPadButtons; ++b) {
        const uint32_t bit = 1u << b;
        if ((state.buttons & bit) != (recordedPad_.buttons & bit))
            Record(std::string("pad ") + PadButtonName(static_cast<PadButton>(b)) +
                   ((state.buttons & bit) != 0 ? " down" : " up"));
    }
    for (int a = 0; a < kPadAxes; ++a) {
        const size_t i = static_cast<size_t>(a);
        if (state.axes[i] != recordedPad_.axes[i])
            Record(std::string("axis ") + PadAxisName(static_cast<PadAxis>(a)) + " " +
                   std::to_string(state.axes[i]));
    }
    // Replaced after both loops, which compare against the previous state.
    recordedPad_ = state;
}

// Keeps a point on the picture: a width of 640 allows x from 0 to 639. Without a screen the limits
// are 0 rather than -1, because std::clamp requires the upper bound not to be below the lower one.
Point SdlBackend::ClampToScreen(int x, int y) const {
    const int right = width_ > 0 ? width_ - 1 : 0;
    const int bottom = height_ > 0 ? height_ - 1 : 0;
    return Point{std::clamp(x, 0, right), std::clamp(y, 0, bottom)};
}

// Stamps the line with SDL's millisecond clock, the same one Milliseconds returns, as in "at 1500
// close". Flushing each line keeps what was recorded so far even if the program ends abruptly.
void SdlBackend::Record(const std::string& command) {
    if (record_ == nullptr)
        return;
    std::fprintf(record_.get(), "at %u %s\n", static_cast<unsigned>(SDL_GetTicks()), command.c_str());
    std::fflush(record_.get());
}

}  // namespace platform
