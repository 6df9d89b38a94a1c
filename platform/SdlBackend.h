#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/FramePainter.h"
#include "platform/SdlAudioDevice.h"

namespace platform {

// How frames reach the window: through a texture the renderer scales (with vsync on a real GPU), or painted
// into the window's own pixels, which costs far less where OpenGL is drawn in software.
enum class PresentPath { Automatic, Texture, WindowSurface };

struct SdlOptions {
    bool windowed = false;
    // Automatic takes the window's pixels when the renderer is not hardware accelerated.
    PresentPath present = PresentPath::Automatic;
    // When set, what the player does is written there as a headless script.
    std::string recordPath;
    // The window's caption, UTF-8.
    std::string title = "Brindlewick";
    // The Retry and Cancel buttons of the data-disc prompt, UTF-8.
    std::string retryLabel = "Повтор";
    std::string cancelLabel = "Отмена";
    // The window's icon: a square of 0xAARRGGBB pixels, rows top-down; none when empty.
    std::vector<uint32_t> icon;
};

// The real screen: one SDL window showing the 800x600 frame scaled to fit, mouse and keyboard from SDL.
class SdlBackend : public Backend {
  public:
    explicit SdlBackend(SdlOptions options);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // False when SDL's video could not start (no display); the screen then does not open.
    bool IsOk() const { return initialised_; }
    // Why the video did not start.
    const std::string& InitError() const { return initError_; }
    bool IsFullscreen() const;
    // The window once the screen is open, else none.
    SDL_Window* Window() const { return window_.get(); }
    // A square of 0xAARRGGBB pixels, rows top-down; taken when the window opens.
    void SetIcon(std::vector<uint32_t> pixels) { options_.icon = std::move(pixels); }
    // False when --record was given and its file could not be made.
    bool IsRecording() const { return record_ != nullptr; }
    // True when frames are painted into the window's pixels rather than through a texture.
    bool PaintsWindowSurface() const { return window_ != nullptr && renderer_ == nullptr; }

    uint32_t Milliseconds() override;
    void Sleep(uint32_t milliseconds) override;
    bool OpenScreen(int width, int height) override;
    void CloseScreen() override;
    void ShowFrame(const uint16_t* pixels, int width, int height) override;
    bool PollEvent(Event& event) override;
    void AfterTick(bool drewSomething) override;
    uint32_t KeyState() override;
    Point MousePosition() override { return mouse_; }
    void SetMousePosition(Point p) override;
    void SetSystemPointerVisible(bool visible) override;
    MessageAnswer ShowMessage(const std::string& caption, const std::string& text,
                              MessageButtons buttons) override;
    std::optional<bool> FullScreen() override;
    // Opened on first use; none when SDL finds no sound output.
    AudioDevice* Audio() override;
    PadState Pad() override;

  private:
    struct WindowDeleter {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    };
    struct TextureDeleter {
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    };
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };

    void Translate(const SDL_Event& sdl);
    void TranslateKey(const SDL_KeyboardEvent& key);
    void TranslateWindow(const SDL_WindowEvent& window);
    void Queue(const Event& event);
    void ToggleFullscreen();
    void SetFullscreen(bool fullscreen);
    void ApplyIcon();
    void OpenController(int deviceIndex);
    void CloseController(int instanceId);
    void RecordPad(const PadState& state);
    void Present();
    // Shows frame rows [top, bottom) of lastFrame_ again; the rest of the window is as last shown.
    void PresentRows(int top, int bottom);
    void PaintWindowSurface(int top, int bottom);
    void PaintThroughSdl(SDL_Surface* surface, const FrameFit& fit);
    bool CreateRenderer();
    // Window points of mouse events as screen points.
    Point FromWindow(int x, int y) const;
    Point ClampToScreen(int x, int y) const;
    void Record(const std::string& command);

    SdlOptions options_;
    bool initialised_ = false;
    std::string initError_;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    PadState recordedPad_;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
    std::unique_ptr<SDL_Texture, TextureDeleter> texture_;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint16_t> lastFrame_;
    // Paints the window's pixels when there is no renderer; remade when the window's size changes.
    std::unique_ptr<FramePainter> painter_;
    // The window surface painter_ last painted whole; compared only, never read.
    const SDL_Surface* paintedSurface_ = nullptr;
    // Frames still to be shown unchanged after the window was resized or uncovered.
    int repaints_ = 0;
    static constexpr int kRepaintsAfterResize = 3;
    // When the last drawn frame ended, for pacing without vsync.
    uint64_t lastDrawnTick_ = 0;
    static constexpr uint64_t kMinFrameMilliseconds = 15;
    std::deque<Event> events_;
    Point mouse_;
    bool active_ = true;
    bool quitDelivered_ = false;
    std::unique_ptr<std::FILE, FileCloser> record_;
    uint32_t recordedKeys_ = 0;
    std::unique_ptr<SdlAudioDevice> audio_;
    bool audioTried_ = false;
};

}  // namespace platform
