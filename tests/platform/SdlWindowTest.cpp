#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/PngWriter.h"
#include "platform/SdlBackend.h"

// Last: its macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// The real window on a virtual X display without a window manager: full screen covers the display at its
// own size with the picture letterboxed, a resized window scales the picture to fit, and the mouse is mapped
// back into the game's 800x600. Skipped where Xvfb is not installed.
namespace {

constexpr int kScreenW = 1280;
constexpr int kScreenH = 720;
constexpr uint16_t kRed565 = 0xF800;

class VirtualDisplay {
  public:
    VirtualDisplay() {
        number_ = ":" + std::to_string(100 + getpid() % 800);
        pid_ = fork();
        if (pid_ == 0) {
            const std::string screen = std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24";
            execlp("Xvfb", "Xvfb", number_.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 100 && display_ == nullptr; ++i) {
            usleep(50000);
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            display_ = XOpenDisplay(number_.c_str());
        }
    }
    ~VirtualDisplay() {
        if (display_ != nullptr)
            XCloseDisplay(display_);
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool IsOk() const { return display_ != nullptr; }
    const std::string& Name() const { return number_; }

    // The screen's pixels in a rectangle as 0xRRGGBB.
    std::vector<uint32_t> Grab(int x, int y, int w, int h) const {
        std::vector<uint32_t> pixels;
        XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned>(w),
                                  static_cast<unsigned>(h), AllPlanes, ZPixmap);
        if (image == nullptr)
            return pixels;
        pixels.reserve(static_cast<size_t>(w) * h);
        for (int row = 0; row < h; ++row) {
            for (int column = 0; column < w; ++column)
                pixels.push_back(static_cast<uint32_t>(XGetPixel(image, column, row)) & 0xFFFFFF);
        }
        XDestroyImage(image);
        return pixels;
    }

  private:
    std::string number_;
    pid_t pid_ = -1;
    Display* display_ = nullptr;
};

// For a look at the window: with $BW_WINDOW_SHOTS set, a grab is written there as PNG.
void KeepShot(const std::vector<uint32_t>& rgb, int w, int h, const std::string& name) {
    const char* folder = std::getenv("BW_WINDOW_SHOTS");
    if (folder == nullptr || rgb.size() != static_cast<size_t>(w) * h)
        return;
    std::vector<uint16_t> pixels;
    for (uint32_t p : rgb)
        pixels.push_back(
            static_cast<uint16_t>(((p >> 19) & 0x1F) << 11 | ((p >> 10) & 0x3F) << 5 | ((p >> 3) & 0x1F)));
    platform::WritePng565(std::string(folder) + "/" + name, pixels.data(), w, h);
}

// Each test runs on both ways of showing frames: through a texture, and painted into the window's pixels.
class SdlWindowTest : public ::testing::TestWithParam<platform::PresentPath> {
  protected:
    void SetUp() override {
        if (!display_.IsOk())
            GTEST_SKIP() << "no Xvfb";
        setenv("DISPLAY", display_.Name().c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("WAYLAND_DISPLAY");
    }

    platform::SdlOptions Options(bool windowed) const {
        platform::SdlOptions options;
        options.windowed = windowed;
        options.present = GetParam();
        return options;
    }

    // Lets the window settle: events are taken and the frame shown again, as the game's loop would.
    static void Settle(platform::SdlBackend& backend, std::vector<platform::Event>* events = nullptr) {
        Show(backend, std::vector<uint16_t>(800 * 600, kRed565), events);
    }

    static void Show(platform::SdlBackend& backend, const std::vector<uint16_t>& frame,
                     std::vector<platform::Event>* events = nullptr) {
        for (int i = 0; i < 20; ++i) {
            platform::Event event;
            while (backend.PollEvent(event)) {
                if (events != nullptr)
                    events->push_back(event);
            }
            backend.ShowFrame(frame.data(), 800, 600);
            SDL_Delay(20);
        }
    }

    static void PushMotion(platform::SdlBackend& backend, int x, int y) {
        SDL_Event sdl{};
        sdl.type = SDL_MOUSEMOTION;
        sdl.motion.windowID = SDL_GetWindowID(backend.Window());
        sdl.motion.x = x;
        sdl.motion.y = y;
        SDL_PushEvent(&sdl);
    }

    VirtualDisplay display_;
};

TEST_P(SdlWindowTest, FullScreenWithoutWindowManagerCoversTheDisplayWithBars) {
    platform::SdlBackend backend(Options(false));
    ASSERT_TRUE(backend.IsOk()) << backend.InitError();
    ASSERT_TRUE(backend.OpenScreen(800, 600));
    EXPECT_EQ(backend.PaintsWindowSurface(), GetParam() == platform::PresentPath::WindowSurface);
    Settle(backend);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(backend.Window(), &w, &h);
    EXPECT_EQ(w, kScreenW);
    EXPECT_EQ(h, kScreenH);

    const std::vector<uint32_t> screen = display_.Grab(0, 0, kScreenW, kScreenH);
    ASSERT_EQ(screen.size(), static_cast<size_t>(kScreenW) * kScreenH);
    KeepShot(screen, kScreenW, kScreenH, "fullscreen.png");
    auto at = [&](int x, int y) { return screen[static_cast<size_t>(y) * kScreenW + x]; };
    // 800x600 scaled to 960x720, centred: bars of 160 pixels left and right.
    EXPECT_EQ(at(640, 360), 0xFF0000u);
    EXPECT_EQ(at(170, 5), 0xFF0000u);
    EXPECT_EQ(at(1110, 715), 0xFF0000u);
    EXPECT_EQ(at(80, 360), 0u);
    EXPECT_EQ(at(1200, 360), 0u);

    std::vector<platform::Event> events;
    PushMotion(backend, 640, 360);
    PushMotion(backend, 160 + 96, 72);  // a tenth into the picture
    PushMotion(backend, 1270, 700);     // on the bar: the picture's edge
    Settle(backend, &events);
    std::vector<std::pair<int, int>> moves;
    for (const platform::Event& e : events) {
        if (e.kind == platform::EventKind::MouseMove)
            moves.emplace_back(e.x, e.y);
    }
    ASSERT_GE(moves.size(), 3u);
    const std::pair<int, int> expected[] = {{400, 300}, {80, 60}, {799, 583}};
    for (size_t i = 0; i < 3; ++i) {
        const std::pair<int, int>& got = moves[moves.size() - 3 + i];
        // Scaling back may round down by one.
        EXPECT_NEAR(got.first, expected[i].first, 1) << i;
        EXPECT_NEAR(got.second, expected[i].second, 1) << i;
    }
}

TEST_P(SdlWindowTest, ResizedWindowScalesThePictureToFit) {
    platform::SdlBackend backend(Options(true));
    ASSERT_TRUE(backend.IsOk()) << backend.InitError();
    ASSERT_TRUE(backend.OpenScreen(800, 600));
    SDL_SetWindowPosition(backend.Window(), 0, 0);
    SDL_SetWindowSize(backend.Window(), 1000, 500);
    Settle(backend);
    const std::vector<uint32_t> window = display_.Grab(0, 0, 1000, 500);
    ASSERT_EQ(window.size(), 1000u * 500u);
    KeepShot(window, 1000, 500, "resized.png");
    auto at = [&](int x, int y) { return window[static_cast<size_t>(y) * 1000 + x]; };
    // 800x600 into 1000x500: 667x500, bars of 166 pixels at the sides.
    EXPECT_EQ(at(500, 250), 0xFF0000u);
    EXPECT_EQ(at(180, 10), 0xFF0000u);
    EXPECT_EQ(at(60, 250), 0u);
    EXPECT_EQ(at(950, 250), 0u);
}

// A frame that differs from the last in a few rows shows them; the rows between keep what they showed, and
// the next frame that puts them back shows that too.
TEST_P(SdlWindowTest, ChangedRowsReachTheWindow) {
    platform::SdlBackend backend(Options(true));
    ASSERT_TRUE(backend.IsOk()) << backend.InitError();
    ASSERT_TRUE(backend.OpenScreen(800, 600));
    SDL_SetWindowPosition(backend.Window(), 0, 0);
    Settle(backend);
    // Colours of five-bit channels only, which every path widens alike.
    constexpr uint16_t kBlue565 = 0x001F;
    constexpr uint16_t kBlack565 = 0;
    std::vector<uint16_t> frame(800 * 600, kRed565);
    std::fill(frame.begin() + 100 * 800, frame.begin() + 140 * 800, kBlue565);
    frame[500 * 800 + 700] = kBlack565;
    Show(backend, frame);
    std::vector<uint32_t> window = display_.Grab(0, 0, 800, 600);
    ASSERT_EQ(window.size(), 800u * 600u);
    KeepShot(window, 800, 600, "changed.png");
    auto at = [&](int x, int y) { return window[static_cast<size_t>(y) * 800 + x]; };
    EXPECT_EQ(at(10, 99), 0xFF0000u);
    EXPECT_EQ(at(10, 100), 0x0000FFu);
    EXPECT_EQ(at(790, 139), 0x0000FFu);
    EXPECT_EQ(at(10, 140), 0xFF0000u);
    EXPECT_EQ(at(700, 500), 0u);
    EXPECT_EQ(at(699, 500), 0xFF0000u);

    Settle(backend);
    window = display_.Grab(0, 0, 800, 600);
    ASSERT_EQ(window.size(), 800u * 600u);
    EXPECT_EQ(at(10, 120), 0xFF0000u);
    EXPECT_EQ(at(700, 500), 0xFF0000u);
}

// The pointer placed by the game (the pad steers it) lands where the picture shows that point, and the
// motion it causes maps back to it.
TEST_P(SdlWindowTest, PlacedPointerComesBackAtThePlaceAsked) {
    platform::SdlBackend backend(Options(false));
    ASSERT_TRUE(backend.IsOk()) << backend.InitError();
    ASSERT_TRUE(backend.OpenScreen(800, 600));
    Settle(backend);
    for (const Point asked : {Point{80, 60}, Point{799, 599}, Point{413, 7}}) {
        backend.SetMousePosition(asked);
        std::vector<platform::Event> events;
        Settle(backend, &events);
        const auto last = std::find_if(events.rbegin(), events.rend(), [](const platform::Event& e) {
            return e.kind == platform::EventKind::MouseMove;
        });
        ASSERT_NE(last, events.rend()) << asked.x << "," << asked.y;
        // Scaling back may round down by one.
        EXPECT_NEAR(last->x, asked.x, 1) << asked.x;
        EXPECT_NEAR(last->y, asked.y, 1) << asked.y;
        EXPECT_EQ(backend.MousePosition().x, last->x);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, SdlWindowTest,
                         ::testing::Values(platform::PresentPath::Texture,
                                           platform::PresentPath::WindowSurface),
                         [](const ::testing::TestParamInfo<platform::PresentPath>& info) {
                             return info.param == platform::PresentPath::Texture ? "Texture"
                                                                                 : "WindowSurface";
                         });

// A virtual display has no GPU: OpenGL there is drawn by the processor, and frames go to the window's own
// pixels instead.
TEST(SdlWindowChoiceTest, SoftwareOpenGlPaintsTheWindowSurface) {
    VirtualDisplay display;
    if (!display.IsOk())
        GTEST_SKIP() << "no Xvfb";
    setenv("DISPLAY", display.Name().c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("WAYLAND_DISPLAY");
    platform::SdlOptions options;
    options.windowed = true;
    platform::SdlBackend backend(options);
    ASSERT_TRUE(backend.IsOk()) << backend.InitError();
    ASSERT_TRUE(backend.OpenScreen(800, 600));
    EXPECT_TRUE(backend.PaintsWindowSurface());
}

}  // namespace
