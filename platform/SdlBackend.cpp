/*
 * Runs the window, input, message boxes and sound on SDL, and can write the play down as timed
 * script lines. A frame goes through ShowFrame into lastFrame_, and PresentRows draws it from
 * there, through a renderer's texture or straight into the window's surface. SDL events go through
 * Translate and Queue into events_, from which PollEvent hands them out one at a time; held keys
 * and controllers are polled apart from that queue. Mouse positions are kept in picture
 * coordinates, whatever the size of the window. The constructor starts SDL, and OpenScreen must
 * succeed before anything is drawn.
 */
#include "platform/SdlBackend.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/Cp1251.h"
#include "platform/Files.h"
#include "platform/KeyMask.h"
#include "platform/KeyNames.h"

namespace platform {
namespace {

// A signal handler may portably do little more than set a flag of this type; PollEvent later turns
// it into a Quit event.
volatile std::sig_atomic_t stopSignalled = 0;

extern "C" void OnStopSignal(int) {
    stopSignalled = 1;
}

// The handlers found at start, put back by the destructor so that the process treats these signals
// as before.
struct sigaction previousInterrupt {};
struct sigaction previousTerminate {};

// Ctrl+C and SIGTERM end the program through the normal shut-down; SDL is told to leave them alone.
void InstallStopHandlers() {
    // Cleared first, so that a signal left over from an earlier backend does not end this one.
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

// A key whose held state KeyState polls by its scancode, the key's physical position whatever the
// keyboard layout. The place in the table also matters: it is the key's bit in recordedKeys_, so
// the table may hold at most 32 keys.
struct PolledKey {
    SDL_Scancode scancode;
    uint32_t bit;
    const char* name;  // as the headless script names it
};
// Both Shift keys give the same mask bit but have entries of their own, so a recording can tell
// which one went down.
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
    // The list is joined with commas and SDL tries it in order: with both variables set it reads
    // "x11,wayland,KMSDRM".
    std::string drivers;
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
    // The overload with an error code does not throw; a failed look at the directory counts as no
    // ALSA.
    if (std::filesystem::exists("/dev/snd", ignored))
        drivers += ",alsa";
    return drivers;
}

// Must run before SDL_Init, which picks the video driver from the hint. SDL copies the hint's
// text, so the temporary strings may go away.
void ChooseDrivers() {
    if (std::getenv("SDL_VIDEODRIVER") == nullptr)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, VideoDrivers().c_str());
    if (std::getenv("SDL_AUDIODRIVER") == nullptr)
        SDL_SetHint(SDL_HINT_AUDIODRIVER, AudioDrivers().c_str());
}

struct PressedKey {
    SDL_Keycode sdl;
    int code;
};
// Keys outside the runs of letters, digits and function keys that ChordOf computes. Both Enter
// keys share one code.
constexpr PressedKey kPressedKeys[] = {
    {SDLK_LEFT, keys::kLeft},     {SDLK_RIGHT, keys::kRight},         {SDLK_UP, keys::kUp},
    {SDLK_DOWN, keys::kDown},     {SDLK_HOME, keys::kHome},           {SDLK_END, keys::kEnd},
    {SDLK_PAGEUP, keys::kPageUp}, {SDLK_PAGEDOWN, keys::kPageDown},   {SDLK_DELETE, keys::kDelete},
    {SDLK_TAB, keys::kTab},       {SDLK_RETURN, keys::kReturn},       {SDLK_KP_ENTER, keys::kReturn},
    {SDLK_ESCAPE, keys::kEscape}, {SDLK_BACKSPACE, keys::kBackspace}, {SDLK_SPACE, keys::kSpace},
};

// The key chord of a key press, or 0 for a key the screens do not know.
int ChordOf(const SDL_Keysym& keysym) {
    const SDL_Keycode sym = keysym.sym;
    int code = 0;
    // Each of these runs is contiguous in SDL's key codes, so an offset is enough: F5 gives 0x20 +
    // 4 = 0x24. Letters arrive as their lower-case key code even with Shift held, and become
    // capitals here.
    if (sym >= SDLK_a && sym <= SDLK_z) {
        code = 'A' + (sym - SDLK_a);
    } else if (sym >= SDLK_0 && sym <= SDLK_9) {
        code = '0' + (sym - SDLK_0);
    } else if (sym >= SDLK_F1 && sym <= SDLK_F12) {
        code = keys::kF1 + (sym - SDLK_F1);
    } else {
        for (const PressedKey& key : kPressedKeys) {
            if (key.sdl == sym)
                code = key.code;
        }
    }
    // An unknown key gives 0 even with modifiers held, so the caller can test the whole chord
    // against 0.
    if (code == 0)
        return 0;
    const int mod = keysym.mod;
    // The modifier bits lie above the key code: Ctrl+Shift+Z is 0x5A | 0x1000 | 0x2000 = 0x305A.
    // Left and right modifiers count alike.
    return code | ((mod & KMOD_CTRL) != 0 ? keys::kCtrl : 0) | ((mod & KMOD_SHIFT) != 0 ? keys::kShift : 0) |
           ((mod & KMOD_ALT) != 0 ? keys::kAlt : 0);
}

bool SamePlace(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// OpenGL drawn by the processor (Mesa's llvmpipe and softpipe, as on a virtual display or a machine without
// a GPU driver) calls itself accelerated; the name of the GL renderer tells.
bool IsHardwareRenderer(SDL_Renderer* renderer) {
    // Must be called while the renderer's OpenGL context is current, as it is right after the
    // renderer was created; the query further down asks that context.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_ACCELERATED) == 0)
        return false;
    const std::string name = info.name != nullptr ? info.name : "";
    // Matches by prefix, so "opengles2" is looked into as well. An accelerated renderer of another
    // kind is accepted as it is.
    if (name.rfind("opengl", 0) != 0)
        return true;
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    // The function is fetched through SDL at run time, so the program need not link to an OpenGL
    // library itself.
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString != nullptr ? getString(kGlRenderer) : nullptr;
    // With no name to judge by, the renderer gets the benefit of the doubt.
    if (text == nullptr)
        return true;
    std::string glRenderer(reinterpret_cast<const char*>(text));
    std::transform(glRenderer.begin(), glRenderer.end(), glRenderer.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Looked for anywhere in the lower-cased name, since drivers add versions and other details
    // around it.
    for (const char* software : {"llvmpipe", "softpipe", "software rasterizer", "swrast"}) {
        if (glRenderer.find(software) != std::string::npos)
            return false;
    }
    return true;
}

// None of these is -1, the value ShowMessage starts from, so a box closed without a button matches
// none of them.
constexpr int kRetryId = 1;
constexpr int kCancelId = 2;
constexpr int kOkId = 3;

}  // namespace

// The hints and signal handlers come before SDL_Init, which reads the hints as it starts. When
// SDL_Init fails the object still exists, but OpenScreen refuses, KeyState returns 0 and no
// recording is opened.
SdlBackend::SdlBackend(SdlOptions options) : options_(std::move(options)) {
    // SDL's own handlers would turn the signals into SDL_QUIT, which Translate drops.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Keeps a full-screen window from being minimised when another window takes the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    InstallStopHandlers();
    ChooseDrivers();
    initialised_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!initialised_) {
        // Copied at once, because later SDL calls may replace SDL's error text.
        initError_ = SDL_GetError();
        return;
    }
    // Controllers plugged in later arrive as events; the ones already there too.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        DebugOutput(std::string("no game controllers: ") + SDL_GetError() + "\n");
    if (!options_.recordPath.empty()) {
        // An existing file is overwritten. If it cannot be opened, record_ stays null and the game
        // runs on without recording.
        record_.reset(std::fopen(options_.recordPath.c_str(), "w"));
        if (record_ == nullptr) {
            std::fprintf(stderr, "cannot write the recording %s\n", options_.recordPath.c_str());
        } else {
            std::fputs("# recorded play\n", record_.get());
        }
    }
}

// Whatever SDL handed out is released before SDL_Quit: controllers, then the screen, then the
// sound device. The old signal handlers return last, so a signal during shut-down still just sets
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

AudioDevice* SdlBackend::Audio() {
    // The device is opened on first use and tried once; after a failure each later call returns
    // null without another attempt. The backend keeps ownership of the pointer it returns.
    if (!audioTried_) {
        audioTried_ = true;
        audio_ = std::make_unique<SdlAudioDevice>();
        if (!audio_->IsOk())
            audio_.reset();
    }
    return audio_.get();
}

uint32_t SdlBackend::Milliseconds() {
    // The same clock that Record stamps its lines with.
    return SDL_GetTicks();
}

void SdlBackend::Sleep(uint32_t milliseconds) {
    SDL_Delay(milliseconds);
}

bool SdlBackend::OpenScreen(int width, int height) {
    // A repeated call with the same size succeeds without touching the window; another size is
    // refused until CloseScreen has run.
    if (!initialised_ || width <= 0 || height <= 0)
        return false;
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
    // Set before CreateRenderer, which takes the texture and logical size from them.
    width_ = width;
    height_ = height;
    if (!CreateRenderer()) {
        std::fprintf(stderr, "cannot draw into the window: %s\n", SDL_GetError());
        // Resets the window and the size too, so that a later OpenScreen starts afresh.
        CloseScreen();
        return false;
    }
    if (!options_.windowed)
        SetFullscreen(true);
    // Makes SDL send SDL_TEXTINPUT, from which Translate takes the typed characters.
    SDL_StartTextInput();
    return true;
}

bool SdlBackend::CreateRenderer() {
    // WindowSurface skips the renderer altogether. Texture takes an accelerated renderer or else
    // SDL's software one. Automatic keeps a renderer just when hardware draws it, and otherwise
    // falls through to the window's own pixels.
    const PresentPath path = options_.present;
    if (path != PresentPath::WindowSurface) {
        // SDL reads this when a texture is created, so it has to be set before the one below.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        renderer_.reset(
            SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        // The reset also matters for what follows: a window's surface must not be used while a
        // renderer is attached to the window.
        if (renderer_ != nullptr && path == PresentPath::Automatic && !IsHardwareRenderer(renderer_.get()))
            renderer_.reset();
        if (renderer_ == nullptr && path == PresentPath::Texture)
            renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (renderer_ != nullptr) {
        SDL_RenderSetLogicalSize(renderer_.get(), width_, height_);
        // The texture has the 5:6:5 format of the game's frames, so rows are uploaded without
        // converting them here.
        texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                         width_, height_));
        // A renderer without its texture counts as a failure, and OpenScreen then closes
        // everything again.
        return texture_ != nullptr;
    }
    // The window's own pixels, handed to the windowing system directly (through shared memory on X11); SDL
    // is told not to put a renderer of its own behind them.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_GetWindowSurface(window_.get()) != nullptr;
}

void SdlBackend::ApplyIcon() {
    if (options_.icon.empty())
        return;
    // The icon comes without its dimensions, so the side is worked out from the pixel count. 1024
    // pixels give 32; 1000 also round to 32, but 32 * 32 is not 1000, so that icon is ignored.
    const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(options_.icon.size()))));
    if (side <= 0 || static_cast<size_t>(side) * side != options_.icon.size())
        return;
    // The surface borrows the icon's memory instead of copying it; a row is side * 4 bytes long.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(options_.icon.data(), side, side, 32, side * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr)
        return;
    SDL_SetWindowIcon(window_.get(), icon);
    // SDL_SetWindowIcon has made its own copy, so the surface can go at once.
    SDL_FreeSurface(icon);
}

// Released from the inside out: the texture belongs to the renderer and the renderer to the
// window. With the size back at 0, ClampToScreen answers (0, 0).
void SdlBackend::CloseScreen() {
    painter_.reset();
    paintedSurface_ = nullptr;
    texture_.reset();
    renderer_.reset();
    window_.reset();
    width_ = height_ = 0;
}

void SdlBackend::ShowFrame(const uint16_t* pixels, int width, int height) {
    if (window_ == nullptr || pixels == nullptr || width <= 0 || height <= 0)
        return;
    // Kept whole so the window can be repainted when it is uncovered or resized between frames; a frame of
    // another size is clipped into it.
    const size_t count = static_cast<size_t>(width_) * height_;
    if (width != width_ || height != height_) {
        // Cleared to black first, so a frame smaller than the screen sits at the top left with
        // black to its right and below.
        lastFrame_.assign(count, 0);
        for (int y = 0; y < std::min(height, height_); ++y) {
            std::copy_n(pixels + static_cast<size_t>(y) * width, std::min(width, width_),
                        lastFrame_.begin() + static_cast<size_t>(y) * width_);
        }
        Present();
        return;
    }
    // There is either no stored frame of this size to compare with, or a recent resize still asks
    // for full repaints.
    const bool whole = lastFrame_.size() != count || repaints_ > 0;
    if (repaints_ > 0)
        --repaints_;
    if (whole) {
        lastFrame_.assign(pixels, pixels + count);
        Present();
        return;
    }
    // A static screen is drawn again every tick, and a moving one often changes only a band of rows: only
    // the rows that differ are shown again.
    const ChangedRows rows = FindChangedRows(lastFrame_.data(), pixels, width, height);
    if (rows.top == rows.bottom)
        return;
    const size_t from = static_cast<size_t>(rows.top) * width;
    const size_t to = static_cast<size_t>(rows.bottom) * width;
    // The copy must come before PresentRows, which draws from lastFrame_ and not from the caller's
    // pixels.
    std::copy(pixels + from, pixels + to, lastFrame_.begin() + static_cast<ptrdiff_t>(from));
    PresentRows(rows.top, rows.bottom);
}

void SdlBackend::Present() {
    PresentRows(0, height_);
}

void SdlBackend::PresentRows(int top, int bottom) {
    // Reached from window events too, which may come before the first frame has been shown.
    if (window_ == nullptr || lastFrame_.empty())
        return;
    // Without a renderer the screen was opened on the window's own surface.
    if (renderer_ == nullptr) {
        PaintWindowSurface(top, bottom);
        return;
    }
    if (texture_ == nullptr)
        return;
    // Just the changed rows are uploaded; the texture still holds the others from earlier frames.
    // The pitch is in bytes, so 640 pixels make 1280.
    const SDL_Rect rows{0, top, width_, bottom - top};
    const int pitch = width_ * static_cast<int>(sizeof(uint16_t));
    SDL_UpdateTexture(texture_.get(), &rows, lastFrame_.data() + static_cast<size_t>(top) * width_, pitch);
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    // The whole picture is drawn even for a few rows, because the back buffer's content is
    // undefined after a present. Clearing to black also gives the bars around the picture.
    SDL_RenderClear(renderer_.get());
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer_.get());
}

void SdlBackend::PaintWindowSurface(int top, int bottom) {
    // Asked for anew on each paint, since SDL replaces the surface when the window changes size
    // and the old pointer is then dead.
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    if (surface == nullptr)
        return;
    const FrameFit fit = FrameFit::Of(width_, height_, surface->w, surface->h);
    const SDL_PixelFormat& format = *surface->format;
    // A loss is the number of bits a channel lacks to 8: a 5-bit red has an Rloss of 3. The
    // painter writes whole 32-bit pixels and needs all three losses to be 0.
    if (format.BytesPerPixel != 4 || format.Rloss != 0 || format.Gloss != 0 || format.Bloss != 0) {
        PaintThroughSdl(surface, fit);
        return;
    }
    // A new surface (the window was resized) has lost its pixels.
    const bool fresh =
        painter_ == nullptr || paintedSurface_ != surface || !SamePlace(painter_->Fit().place, fit.place);
    if (fresh) {
        // The painter is built for one fit and one channel layout, so it is made again when the
        // surface or the picture's place in it changes.
        painter_ = std::make_unique<FramePainter>(
            fit, PixelLayout32{format.Rshift, format.Gshift, format.Bshift, format.Amask});
        paintedSurface_ = surface;
    }
    // A fresh surface holds none of the earlier rows, so the requested band alone would not be
    // enough.
    const bool whole = fresh || (top <= 0 && bottom >= height_);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return;
    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    // Counted in pixels here, and possibly more than the surface's width, as rows may be padded.
    const size_t pitch = static_cast<size_t>(surface->pitch) / sizeof(uint32_t);
    if (whole)
        painter_->PaintBars(pixels, pitch, surface->w, surface->h);
    // The result is the area touched in window coordinates, which after scaling differs from the
    // picture rows asked for.
    const Rect painted =
        painter_->PaintRows(lastFrame_.data(), whole ? 0 : top, whole ? height_ : bottom, pixels, pitch);
    // Unlocked before the update below, which hands the pixels to the windowing system.
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    // The bars were painted too, so the entire window is sent; otherwise the touched rectangle is
    // enough.
    if (whole) {
        SDL_UpdateWindowSurface(window_.get());
    } else if (!painted.IsEmpty()) {
        const SDL_Rect rows{painted.left, painted.top, painted.Width(), painted.Height()};
        SDL_UpdateWindowSurfaceRects(window_.get(), &rows, 1);
    }
}

// A window whose pixels are not 32 bits of 8-bit channels: SDL converts and scales, slowly but rarely.
void SdlBackend::PaintThroughSdl(SDL_Surface* surface, const FrameFit& fit) {
    // Wraps lastFrame_ without copying it, so that vector must not be resized before the surface
    // is freed.
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(lastFrame_.data(), width_, height_, 16,
                                                            width_ * static_cast<int>(sizeof(uint16_t)),
                                                            SDL_PIXELFORMAT_RGB565);
    if (frame == nullptr)
        return;
    // Black goes over everything first, which leaves the bars around the scaled picture.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    // Not const, because SDL_BlitScaled writes the clipped rectangle back into it.
    SDL_Rect place{fit.place.left, fit.place.top, fit.place.Width(), fit.place.Height()};
    SDL_BlitScaled(frame, nullptr, surface, &place);
    SDL_FreeSurface(frame);
    SDL_UpdateWindowSurface(window_.get());
}

bool SdlBackend::PollEvent(Event& event) {
    // The flag stays set after a signal, so quitDelivered_ makes sure it yields a single Quit.
    // This works even when SDL did not start.
    if (stopSignalled && !quitDelivered_) {
        quitDelivered_ = true;
        Record("quit");
        events_.push_back(Event{EventKind::Quit, 0, 0, 0});
    }
    if (initialised_ && events_.empty()) {
        SDL_Event sdl;
        // One SDL event may become several events, such as a Key and a Char, or none at all. SDL
        // is therefore read until something is queued or it has nothing left, and not again before
        // the queue is empty.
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
    // With a working vsync this is normally long enough already, and no extra wait is added.
    Uint64 sinceLast = now - lastDrawnTick_;
    if (sinceLast < kMinFrameMilliseconds)
        SDL_Delay(static_cast<Uint32>(kMinFrameMilliseconds - sinceLast));
    // Read again after the wait, so the next interval starts where this one really ended.
    lastDrawnTick_ = SDL_GetTicks64();
}

uint32_t SdlBackend::KeyState() {
    if (!initialised_)
        return 0;
    // SDL updates this array while it pumps events, so the keys are as fresh as the last PollEvent
    // that reached SDL.
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    uint32_t mask = 0;
    // mask holds the bits the game looks at, held one bit per table entry. With both Shift keys
    // down mask is 0x80 and held is 0x60; letting go of one leaves mask alone but still records a
    // line.
    uint32_t held = 0;
    for (size_t i = 0; i < std::size(kPolledKeys); ++i) {
        if (keys[kPolledKeys[i].scancode] == 0)
            continue;
        mask |= kPolledKeys[i].bit;
        held |= 1u << i;
    }
    // Changes alone are recorded, found against the previous poll. A key pressed and released
    // between two polls leaves no line.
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
    // Taken over at once, so a wheel or key event that comes before the warp's motion event
    // already carries the new place.
    mouse_ = ClampToScreen(p.x, p.y);
    if (window_ == nullptr)
        return;
    int x = 0;
    int y = 0;
    if (renderer_ != nullptr) {
        SDL_RenderLogicalToWindow(renderer_.get(), static_cast<float>(mouse_.x), static_cast<float>(mouse_.y),
                                  &x, &y);
    } else {
        // x and y first hold the window's size, from which the fit is worked out, and then the
        // target point in the window.
        SDL_GetWindowSize(window_.get(), &x, &y);
        const Point at = FrameFit::Of(width_, height_, x, y).ToWindow(mouse_);
        x = at.x;
        y = at.y;
    }
    // The warp comes back as a motion event at the same place, which only repeats the move.
    SDL_WarpMouseInWindow(window_.get(), x, y);
}

void SdlBackend::SetSystemPointerVisible(bool visible) {
    if (initialised_)
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

MessageAnswer SdlBackend::ShowMessage(const std::string& caption, const std::string& text,
                                      MessageButtons buttons) {
    // SDL expects UTF-8. These strings must live until the box is closed, as the box data holds
    // mere pointers into them.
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
    // May be null when no screen is open; SDL then shows the box without a parent window.
    box.window = window_.get();
    box.title = captionUtf8.c_str();
    box.message = textUtf8.c_str();
    box.numbuttons = onlyOk ? 1 : 2;
    box.buttons = onlyOk ? ok : retryCancel;

    int pressed = -1;
    // The answer unless Retry is pressed: Escape or closing a two-button box gives Cancel, and a
    // box with just OK gives Ok.
    MessageAnswer answer = onlyOk ? MessageAnswer::Ok : MessageAnswer::Cancel;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        // No way to ask: say what it was and take the answer that cannot loop forever.
        std::fprintf(stderr, "%s: %s\n", captionUtf8.c_str(), textUtf8.c_str());
    } else if (pressed == kRetryId) {
        answer = MessageAnswer::Retry;
    }
    // Queued before the box's time, so a replay has the answer ready whenever its box comes.
    if (record_ != nullptr) {
        // Written directly, because Record would stamp the line with the current time instead of
        // 0.
        std::fprintf(record_.get(), "at 0 answer %s\n", MessageAnswerName(answer));
        std::fflush(record_.get());
    }
    return answer;
}

// Turns one SDL event into zero or more events of the game. mouse_ is updated on the way, because
// wheel and key events carry no position from SDL and are given the last known one.
void SdlBackend::Translate(const SDL_Event& sdl) {
    switch (sdl.type) {
        case SDL_MOUSEMOTION: {
            mouse_ = FromWindow(sdl.motion.x, sdl.motion.y);
            Queue(Event{EventKind::MouseMove, mouse_.x, mouse_.y, 0});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // The other mouse buttons are ignored and do not move mouse_ either.
            if (sdl.button.button != SDL_BUTTON_LEFT)
                break;
            mouse_ = FromWindow(sdl.button.x, sdl.button.y);
            const EventKind kind =
                sdl.type == SDL_MOUSEBUTTONDOWN ? EventKind::MouseDown : EventKind::MouseUp;
            Queue(Event{kind, mouse_.x, mouse_.y, 0});
            break;
        }
        case SDL_KEYDOWN:
            TranslateKey(sdl.key);
            break;
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports its direction reversed; negating it gives the same sign on
            // either setting. Purely sideways scrolling leaves 0 here and is dropped.
            const int notches = sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -sdl.wheel.y : sdl.wheel.y;
            if (notches != 0)
                Queue(Event{EventKind::Wheel, mouse_.x, mouse_.y, notches});
            break;
        }
        case SDL_TEXTINPUT:
            // One event for each code page 1251 byte. The cast keeps the upper half positive: the
            // byte 0xC0 becomes 192, where a signed char would give -64.
            for (char c : Utf8ToCp1251(sdl.text.text))
                Queue(Event{EventKind::Char, 0, 0, static_cast<uint8_t>(c)});
            break;
        case SDL_RENDER_DEVICE_RESET:
            // The device lost its textures: make the screen's anew and paint the last frame again.
            if (renderer_ != nullptr) {
                texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB565,
                                                 SDL_TEXTUREACCESS_STREAMING, width_, height_));
                // The new texture starts without defined content, so all rows have to be uploaded,
                // not just changed ones.
                Present();
            }
            break;
        case SDL_WINDOWEVENT:
            TranslateWindow(sdl.window);
            break;
        // Here the event's number is a device index, while on removal it is an instance id; the
        // two are not interchangeable.
        case SDL_CONTROLLERDEVICEADDED:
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

void SdlBackend::TranslateKey(const SDL_KeyboardEvent& key) {
    const SDL_Keycode code = key.keysym.sym;
    const bool enter = code == SDLK_RETURN || code == SDLK_KP_ENTER;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    // Alt+Enter is used up here, so neither a Key nor a Char reaches the screens. Repeats are
    // swallowed without toggling, or holding the keys would flip the mode back and forth.
    if (enter && alt) {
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
    // Key repeats pass through, so a held key goes on sending its chord.
    const int chord = ChordOf(key.keysym);
    if (chord != 0)
        Queue(Event{EventKind::Key, mouse_.x, mouse_.y, chord});
    // SDL_TEXTINPUT does not deliver control characters, so these three are made here. Enter
    // therefore queues two events: Key with code 11, then Char with code 13.
    int character = 0;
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
    // Just queued as an event; the window stays open until CloseScreen.
    if (window.event == SDL_WINDOWEVENT_CLOSE) {
        Queue(Event{EventKind::Close, 0, 0, 0});
        return;
    }
    const bool gained = window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
    const bool lost = window.event == SDL_WINDOWEVENT_FOCUS_LOST;
    // Drops the other window events, and also a focus event that repeats the known state: a gain
    // while active_ is already true changes nothing.
    if ((!gained && !lost) || gained == active_)
        return;
    active_ = gained;
    Queue(Event{EventKind::Activate, 0, 0, gained ? 1 : 0});
}

// Writes the event down as a script line, then puts it at the end of events_. Mouse positions are
// in picture coordinates by now, so the lines do not depend on the size of the window.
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
        case EventKind::Key:
            // A key that types is recorded by its character, which a replayed press would type again.
            if (keys::TypedCharacter(event.code) == 0)
                Record("press " + keys::ChordName(event.code));
            break;
        case EventKind::Wheel:
            Record("wheel " + std::to_string(event.code));
            break;
    }
    events_.push_back(event);
}

std::optional<bool> SdlBackend::FullScreen() {
    // No value means there is no window to have a mode, which is different from a window that is
    // not full screen.
    if (window_ == nullptr)
        return std::nullopt;
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlBackend::ToggleFullscreen() {
    if (window_ != nullptr)
        SetFullscreen(!IsFullscreen());
}

bool SdlBackend::IsFullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the bit of plain SDL_WINDOW_FULLSCREEN, so the test
    // is true for either kind.
    return window_ != nullptr && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// Full screen covers the desktop at its own size. Without a window manager nobody resizes the window for
// the request, so it is placed over the whole display here; with one, this only anticipates it.
void SdlBackend::SetFullscreen(bool fullscreen) {
    if (window_ == nullptr)
        return;
    if (fullscreen) {
        SDL_Rect desktop{};
        // SDL reports a failure as a negative index; the first display is used then.
        const int display = std::max(SDL_GetWindowDisplayIndex(window_.get()), 0);
        if (SDL_GetDisplayBounds(display, &desktop) == 0) {
            SDL_SetWindowPosition(window_.get(), desktop.x, desktop.y);
            SDL_SetWindowSize(window_.get(), desktop.w, desktop.h);
        }
        SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        // Full screen is left first, then the game's own size and a centred place are set, because
        // the resize on entering replaced the windowed size. A size the player had dragged the
        // window to is not brought back.
        SDL_SetWindowFullscreen(window_.get(), 0);
        SDL_SetWindowSize(window_.get(), width_, height_);
        SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    // The picture has a new place in the window, so the last frame is drawn again without waiting
    // for the next one.
    Present();
}

void SdlBackend::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex))
        return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr)
        return;
    // Device indices shift as controllers come and go; the instance id stays with the controller
    // while it is connected, so it is the key of the map.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // SDL counts how often a controller is opened, so this close gives back the extra opening and
    // the stored one stays valid.
    if (controllers_.count(id) != 0) {
        SDL_GameControllerClose(controller);
        return;
    }
    controllers_[id] = controller;
}

void SdlBackend::CloseController(int instanceId) {
    const auto found = controllers_.find(instanceId);
    // Removal is also reported for devices that were never opened here.
    if (found == controllers_.end())
        return;
    SDL_GameControllerClose(found->second);
    controllers_.erase(found);
}

// Merges all open controllers into one state: a button is held if it is held on any of them. With
// none connected everything is 0.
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
            // The axis pushed furthest from the centre wins, with its sign kept: -20000 beats
            // 12000. On a tie the first one found stays.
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
        // Compared bit by bit with the state last written, so two buttons changing together give
        // two lines.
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
    // Becomes the base of the next comparison; without it each poll would write the same changes
    // again.
    recordedPad_ = state;
}

// The renderer maps events into its logical size itself; the window's own pixels are scaled here.
Point SdlBackend::FromWindow(int x, int y) const {
    // A point over the bars lies outside the logical picture, so it is pulled to the nearest edge.
    if (renderer_ != nullptr || window_ == nullptr)
        return ClampToScreen(x, y);
    int w = 0;
    int h = 0;
    // Mouse events come in window units, so this size is the one to scale by, not the surface's
    // pixel size.
    SDL_GetWindowSize(window_.get(), &w, &h);
    return FrameFit::Of(width_, height_, w, h).ToPicture(Point{x, y});
}

Point SdlBackend::ClampToScreen(int x, int y) const {
    // The last valid pixel, not the size: on a 640 by 480 screen x = 700 becomes 639 and y = -5
    // becomes 0. Without a screen the limits are 0, which keeps the range valid for std::clamp.
    const int right = width_ > 0 ? width_ - 1 : 0;
    const int bottom = height_ > 0 ? height_ - 1 : 0;
    return Point{std::clamp(x, 0, right), std::clamp(y, 0, bottom)};
}

void SdlBackend::Record(const std::string& command) {
    if (record_ == nullptr)
        return;
    // Gives lines such as "at 1520 move 10 20", with the time in milliseconds since SDL started.
    std::fprintf(record_.get(), "at %u %s\n", static_cast<unsigned>(SDL_GetTicks()), command.c_str());
    // Flushed line by line, so the recording is complete up to the last event even if the program
    // ends abruptly.
    std::fflush(record_.get());
}

}  // namespace platform
