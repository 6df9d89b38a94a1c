/*
 * Feeds made-up SDL events into the real SDL backend and checks the game events that PollEvent
 * returns. The same session is recorded to a script file, which is then parsed and replayed on the
 * headless backend and must give the same events. A second test checks that a termination signal
 * arrives as a Quit.
 */
#include "platform/SdlBackend.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/Cp1251.h"
#include "platform/HeadlessBackend.h"
#include "platform/HeadlessScript.h"
#include "support/TempDir.h"

namespace {

using platform::Event;
using platform::EventKind;

std::string Describe(const Event& e) {
    std::ostringstream line;
    line << static_cast<int>(e.kind) << ":" << e.x << "," << e.y << "," << e.code;
    return line.str();
}

// Runs on SDL's dummy video driver: no display is needed.
class SdlBackendTest : public ::testing::Test {
  protected:
    // SDL reads this variable when its video part starts, so it has to be set before a test
    // creates its backend.
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }

    std::vector<Event> Drain(platform::SdlBackend& backend) {
        std::vector<Event> events;
        Event event;
        // The limit keeps a steady stream of events from holding the test forever.
        while (events.size() < 100 && backend.PollEvent(event))
            events.push_back(event);
        return events;
    }

    static void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event sdl{};
        sdl.type = SDL_KEYDOWN;
        sdl.key.keysym.sym = key;
        sdl.key.keysym.mod = mod;
        SDL_PushEvent(&sdl);
    }
    static void PushText(const char* utf8) {
        SDL_Event sdl{};
        sdl.type = SDL_TEXTINPUT;
        // Copies at most one byte less than the array holds; the zeroed event supplies the
        // terminator.
        std::strncpy(sdl.text.text, utf8, sizeof sdl.text.text - 1);
        SDL_PushEvent(&sdl);
    }
    static void PushMouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event sdl{};
        sdl.type = type;
        // Motion and button data share storage in the SDL_Event union, so only the member that
        // belongs to the type is filled.
        if (type == SDL_MOUSEMOTION) {
            sdl.motion.x = x;
            sdl.motion.y = y;
        } else {
            sdl.button.x = x;
            sdl.button.y = y;
            sdl.button.button = button;
        }
        SDL_PushEvent(&sdl);
    }
};

platform::SdlOptions Windowed(const std::string& recordPath) {
    platform::SdlOptions options;
    options.windowed = true;
    options.recordPath = recordPath;
    return options;
}

TEST_F(SdlBackendTest, TranslatesInputIntoGameEvents) {
    TempDir dir;
    platform::SdlBackend backend(Windowed(dir.File("play.txt")));
    if (!backend.IsOk())
        GTEST_SKIP() << "SDL's dummy video driver is not available";
    ASSERT_TRUE(backend.OpenScreen(800, 600));
    std::vector<uint16_t> frame(800 * 600, 0x07E0);
    backend.ShowFrame(frame.data(), 800, 600);
    backend.ShowFrame(frame.data(), 400, 300);  // another size is clipped
    // Removes the events caused by opening the window, so that only the pushed ones are compared.
    Drain(backend);

    PushMouse(SDL_MOUSEMOTION, 900, -5);
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT);
    PushMouse(SDL_MOUSEBUTTONUP, 11, 21);
    PushKey(SDLK_RETURN);
    PushKey(SDLK_RETURN, KMOD_LALT);  // toggles full screen, no character
    PushKey(SDLK_ESCAPE);
    PushKey(SDLK_BACKSPACE);
    PushKey(SDLK_a);  // letters come as text
    PushText("Жa€\xF0\x9F\x98\x80");
    SDL_Event quit{};
    quit.type = SDL_QUIT;  // the window manager's close is ignored
    SDL_PushEvent(&quit);

    std::vector<std::string> seen;
    for (const Event& e : Drain(backend))
        seen.push_back(Describe(e));
    // The position 900,-5 is clamped into the picture as 799,0. The right button, Alt+Enter, the
    // letter key and SDL_QUIT leave no event. The text arrives as 1251 codes, 198 for Ж, 97 for a
    // and 136 for €, and the emoji is dropped.
    const std::vector<std::string> expected = {
        "0:799,0,0", "1:10,20,0", "2:11,21,0", "3:0,0,13",  "3:0,0,27",
        "3:0,0,8",   "3:0,0,198", "3:0,0,97",  "3:0,0,136",
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(backend.MousePosition().x, 11);
    // Pushed events do not change SDL's own keyboard state, so no key counts as held.
    EXPECT_EQ(backend.KeyState(), 0u);

    // The backend is still alive here, so each recorded line must have reached the file without
    // waiting for its destructor.
    std::ifstream recorded(dir.File("play.txt"));
    std::string text((std::istreambuf_iterator<char>(recorded)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(" move 799 0\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" down 10 20\n"), std::string::npos);
    EXPECT_NE(text.find(" char 198\n"), std::string::npos);
    // A recording replays headless.
    const platform::HeadlessScript replay = platform::HeadlessScript::Parse(text, "play.txt");
    EXPECT_TRUE(replay.IsOk()) << replay.Error();
    ASSERT_EQ(replay.Commands().size(), 9u);
    // Replayed headless, the game sees the same events (a character per tick, so across several ticks).
    platform::HeadlessBackend headless(replay, platform::HeadlessOptions{});
    headless.RunStartupCommands();
    std::vector<std::string> replayed;
    for (int tick = 0; tick < 100; ++tick) {
        Event event;
        // Quit ends the polling without being recorded, and the check after the loop then ends the
        // replay.
        while (headless.PollEvent(event) && event.kind != EventKind::Quit)
            replayed.push_back(Describe(event));
        if (event.kind == EventKind::Quit)
            break;
        headless.AfterTick(false);
    }
    EXPECT_EQ(replayed, expected);
}

TEST_F(SdlBackendTest, StopSignalBecomesAQuitEvent) {
    platform::SdlBackend backend(Windowed(""));
    if (!backend.IsOk())
        GTEST_SKIP() << "SDL's dummy video driver is not available";
    Drain(backend);
    // The backend must exist by now, since the default action of SIGTERM would end the test
    // process. The signal is handled before raise returns, and the next polling delivers the Quit.
    std::raise(SIGTERM);
    const std::vector<Event> events = Drain(backend);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().kind, EventKind::Quit);
}

}  // namespace
