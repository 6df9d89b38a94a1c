/*
 * Runs scripts through the backend that needs no display and compares what a shell would see.
 * MakeBackend parses the script, and Drive then repeats the shell's cycle: poll until no event is
 * left, run the tick body, call AfterTick. Time is simulated, so the tick number and clock of each
 * event are exact and can be compared as text. State that is polled rather than sent as events,
 * such as keys, pad and mouse position, is read from the tick body or after the run.
 */
#include "platform/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <png.h>
#include <fstream>
#include <iterator>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sstream>

#include "platform/Cp1251.h"
#include "platform/KeyMask.h"
#include "support/TempDir.h"

namespace {

using platform::Event;
using platform::EventKind;
using platform::HeadlessBackend;
using platform::HeadlessOptions;
using platform::HeadlessScript;

// What the shell saw: one line per event, "tick N @CLOCK kind x y code", and "end" at the Quit.
struct RunLog {
    std::vector<std::string> log;
    // Counts completed ticks only; a tick whose polling brought the Quit is not included.
    uint64_t ticks = 0;
};

std::string Describe(uint64_t tick, uint32_t clock, const Event& e) {
    // Indexed by the numeric value of EventKind, so the names must stay in the order of that enum.
    static const char* kNames[] = {"move", "down", "up", "char", "activate", "quit", "close"};
    std::ostringstream out;
    out << "tick " << tick << " @" << clock << " " << kNames[static_cast<int>(e.kind)];
    // Relies on the three mouse kinds coming first in the enum; only they carry a position.
    if (e.kind <= EventKind::MouseUp)
        out << " " << e.x << " " << e.y;
    if (e.kind == EventKind::Char || e.kind == EventKind::Activate)
        out << " " << e.code;
    return out.str();
}

HeadlessBackend MakeBackend(const std::string& script, HeadlessOptions options = {}) {
    HeadlessScript parsed = HeadlessScript::Parse(script, "t");
    // A parse error is reported but does not stop here, because gtest's ASSERT macros cannot be
    // used in a function that returns a value.
    EXPECT_TRUE(parsed.IsOk()) << parsed.Error();
    return HeadlessBackend(parsed, options);
}

// Drives the backend the way the shell does; onTick runs as the tick body.
RunLog Drive(HeadlessBackend& backend, const std::function<void(uint64_t)>& onTick = {}) {
    RunLog run;
    backend.RunStartupCommands();
    // The guard turns a script that does not end into a failure instead of a hang. It must stay
    // above the longest run tested here, 71582 ticks.
    for (int guard = 0; guard < 100000; ++guard) {
        Event event;
        while (backend.PollEvent(event)) {
            run.log.push_back(Describe(run.ticks, backend.Milliseconds(), event));
            if (event.kind == EventKind::Quit)
                return run;
        }
        if (onTick)
            onTick(run.ticks);
        backend.AfterTick(false);
        ++run.ticks;
    }
    ADD_FAILURE() << "no quit";
    return run;
}

TEST(HeadlessBackend, RunsCommandsBeforeTheFirstTickAtOrAfterTheirTime) {
    // The commands at 0 and 16 both appear while tick 0 is polled, so the clock moves forward
    // inside PollEvent. The one at 17 has missed the tick at 16 and waits for 32, and the one at
    // 40 waits for 48. At the Quit the clock still reads 48, because no further tick is begun.
    HeadlessBackend backend = MakeBackend("at 0 move 1 1\nat 16 move 2 2\nat 17 move 3 3\nat 40 move 4 4\n");
    const RunLog run = Drive(backend);
    // Ticks run at 16, 32, 48, ...; the time-0 command comes before the first tick.
    EXPECT_EQ(run.log,
              (std::vector<std::string>{"tick 0 @0 move 1 1", "tick 0 @16 move 2 2", "tick 1 @32 move 3 3",
                                        "tick 2 @48 move 4 4", "tick 3 @48 quit"}));
    EXPECT_EQ(run.ticks, 3u);
}

TEST(HeadlessBackend, EndsOneTickAfterTheLastCommand) {
    struct Case {
        std::string script;
        uint64_t ticks;
    };
    // With 16 ms ticks, the first clock value not below 100 is 7 * 16 = 112, reached before tick
    // 6. The move therefore gives 7 completed ticks, the click one more for its release, and the
    // three characters use ticks 6, 7 and 8, which gives 9.
    const Case cases[] = {
        {"", 1},
        {"at 0 answer ok", 1},
        {"at 100 move 1 1", 7},   // runs before tick 6 (clock 112); that tick runs, then quit
        {"at 100 click 1 1", 8},  // the release comes one tick later
        {"at 100 type abc", 9},   // one character per tick
    };
    for (const Case& c : cases) {
        HeadlessBackend backend = MakeBackend(c.script);
        EXPECT_EQ(Drive(backend).ticks, c.ticks) << c.script;
    }
}

TEST(HeadlessBackend, StopsAtMaxTicksAndAtQuit) {
    HeadlessOptions options;
    options.maxTicks = 3;
    // The command at 10000 is still waiting when the limit is reached, and the run ends with an
    // ordinary Quit event.
    HeadlessBackend limited = MakeBackend("at 10000 move 1 1", options);
    const RunLog limitedRun = Drive(limited);
    EXPECT_EQ(limitedRun.ticks, 3u);
    EXPECT_EQ(limitedRun.log.back(), "tick 3 @48 quit");

    // Quit discards what follows it, even the move with the same time, so the Quit is the only
    // event in the log.
    HeadlessBackend quitting = MakeBackend("at 20 quit\nat 20 move 5 5\nat 100 move 1 1");
    const RunLog quitRun = Drive(quitting);
    EXPECT_EQ(quitRun.log, (std::vector<std::string>{"tick 1 @32 quit"}));
}

TEST(HeadlessBackend, SleepAndTickLengthMoveTheClock) {
    HeadlessOptions options;
    options.tickMs = 100;
    HeadlessBackend backend = MakeBackend("at 250 move 1 1\nat 1000 move 2 2", options);
    // The pause puts the clock at 900, past the first command's time, yet RunStartupCommands does
    // not deliver it. Both commands come with the first tick, at 900 + 100 = 1000.
    backend.Sleep(900);  // start-up pause
    const RunLog run = Drive(backend);
    EXPECT_EQ(run.log.front(), "tick 0 @1000 move 1 1");
    EXPECT_EQ(run.log[1], "tick 0 @1000 move 2 2");
}

TEST(HeadlessBackend, ExpandsClicksAndTyping) {
    HeadlessBackend backend = MakeBackend("at 16 click 10 20\nat 16 type ab\nat 16 char 13\nat 32 move 7 7");
    const RunLog run = Drive(backend);
    // The click's release waits for the next tick, so the tick body can see the button held.
    // Characters queue up one per tick: a, b and 13 take ticks 0, 1 and 2. The move at 32 does not
    // wait behind them and overtakes 13, but it comes after the release and the b that were
    // already due in that tick.
    EXPECT_EQ(run.log,
              (std::vector<std::string>{"tick 0 @16 move 10 20", "tick 0 @16 down 10 20",
                                        "tick 0 @16 char 97", "tick 1 @32 up 10 20", "tick 1 @32 char 98",
                                        "tick 1 @32 move 7 7", "tick 2 @48 char 13", "tick 3 @48 quit"}));
    EXPECT_EQ(backend.MousePosition().x, 7);
}

TEST(HeadlessBackend, KeysActivationAndAnswers) {
    HeadlessBackend backend = MakeBackend(
        "at 0 answer retry\nat 0 answer ok\nat 0 answer cancel\n"
        "at 16 key lshift down\nat 16 key rshift down\nat 16 key left down\n"
        "at 32 key lshift up\nat 48 key rshift up\nat 48 activate 0\nat 64 activate 1");
    std::vector<uint32_t> masks;
    // The key state is sampled in the tick body, so masks[0], masks[1] and masks[2] belong to
    // clock 16, 32 and 48.
    const RunLog run = Drive(backend, [&](uint64_t) { masks.push_back(backend.KeyState()); });
    EXPECT_EQ(masks[0], keymask::kShift | keymask::kLeft);
    // Both Shift keys share one bit in the mask, so each has to be tracked by itself: clearing the
    // bit at the first release would lose the other key.
    EXPECT_EQ(masks[1], keymask::kShift | keymask::kLeft);  // the other Shift still held
    EXPECT_EQ(masks[2], keymask::kLeft);
    EXPECT_NE(std::find(run.log.begin(), run.log.end(), "tick 2 @48 activate 0"), run.log.end());
    EXPECT_NE(std::find(run.log.begin(), run.log.end(), "tick 3 @64 activate 1"), run.log.end());

    using platform::MessageAnswer;
    using platform::MessageButtons;
    // The boxes take the scripted answers in order. An answer that the box has no button for gives
    // way to the default, which is Cancel for RetryCancel and Ok for Ok. The last two boxes find
    // no answer left and get the same defaults.
    EXPECT_EQ(backend.ShowMessage("c", "t", MessageButtons::RetryCancel), MessageAnswer::Retry);
    EXPECT_EQ(backend.ShowMessage("c", "t", MessageButtons::RetryCancel),
              MessageAnswer::Cancel);                                                 // "ok" does not fit
    EXPECT_EQ(backend.ShowMessage("c", "t", MessageButtons::Ok), MessageAnswer::Ok);  // "cancel" does not fit
    EXPECT_EQ(backend.ShowMessage("c", "t", MessageButtons::RetryCancel), MessageAnswer::Cancel);
    EXPECT_EQ(backend.ShowMessage("c", "t", MessageButtons::Ok), MessageAnswer::Ok);
}

// The decoded picture as raw bytes, one vector per row. The rest is meaningful only when ok is
// true, which needs every row to have been read.
struct PngImage {
    bool ok = false;
    uint32_t width = 0, height = 0;
    int bitDepth = 0, colourType = 0;
    std::vector<std::vector<uint8_t>> rows;
};

PngImage ReadPng(const std::string& path) {
    PngImage image;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return image;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // On an error libpng jumps back to this point and setjmp returns a nonzero value. The block is
    // then skipped with ok still false, and the cleanup below runs in both cases.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_read_info(png, info);
        image.width = png_get_image_width(png, info);
        image.height = png_get_image_height(png, info);
        image.bitDepth = png_get_bit_depth(png, info);
        image.colourType = png_get_color_type(png, info);
        image.rows.assign(image.height, std::vector<uint8_t>(png_get_rowbytes(png, info)));
        for (auto& row : image.rows)
            png_read_row(png, row.data(), nullptr);
        image.ok = true;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return image;
}

TEST(HeadlessBackend, DumpsWriteWhatTheGameReportsAtThatTime) {
    TempDir dir;
    const std::string first = dir.File("first.json"), second = dir.File("second.json");
    HeadlessBackend backend = MakeBackend("at 0 dump " + first + "\nat 48 dump " + second);
    // The reporter has to be set before Drive, since the dump at time 0 is already written by the
    // startup commands. It reads the clock when called, so each file shows the time of its own
    // dump.
    backend.SetStateReporter(
        [&backend] { return "{\"ms\": " + std::to_string(backend.Milliseconds()) + "}"; });
    Drive(backend, [](uint64_t) {});
    EXPECT_TRUE(backend.ShotsWritten());
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(read(first), "{\"ms\": 0}");
    EXPECT_EQ(read(second), "{\"ms\": 48}");

    HeadlessBackend failing = MakeBackend("at 0 dump /nonexistent/state.json");
    Drive(failing, [](uint64_t) {});
    EXPECT_FALSE(failing.ShotsWritten()) << "a dump that was not written must fail the run";
}

TEST(HeadlessBackend, ShotsWriteWhatWasLastShown) {
    TempDir dir;
    const std::string before = dir.File("before.png"), after = dir.File("after.png");
    // The shot at 0 is taken before any frame was shown and must be black. The frame arrives in
    // tick 0 at clock 16, so the shot at 32 has it. The third path cannot be written, which makes
    // ShotsWritten false without stopping the run.
    HeadlessBackend backend =
        MakeBackend("at 0 shot " + before + "\nat 32 shot " + after + "\nat 32 shot /nonexistent/x.png");
    std::vector<uint16_t> frame(800 * 600, 0xF800);  // red
    frame[0] = 0xFFFF;
    frame[1] = 0x07E0;
    frame[800 * 599 + 799] = 0x001F;
    frame[2] = 0x0821;  // the lowest bit of each channel
    Drive(backend, [&](uint64_t tick) {
        if (tick == 0)
            backend.ShowFrame(frame.data(), 800, 600);
    });
    EXPECT_FALSE(backend.ShotsWritten());

    const PngImage black = ReadPng(before);
    ASSERT_TRUE(black.ok);
    // Byte 1200 is the red value of pixel 400, three bytes per pixel; in the later red frame it
    // would be 255.
    EXPECT_EQ(black.rows[300][1200], 0);

    const PngImage image = ReadPng(after);
    ASSERT_TRUE(image.ok);
    EXPECT_EQ(image.width, 800u);
    EXPECT_EQ(image.height, 600u);
    EXPECT_EQ(image.bitDepth, 8);
    EXPECT_EQ(image.colourType, PNG_COLOR_TYPE_RGB);
    auto pixel = [&](int x, int y) {
        const uint8_t* p = &image.rows[y][x * 3];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(pixel(0, 0), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(pixel(1, 0), (std::vector<int>{0, 255, 0}));
    // Widening a 5-bit 1 to eight bits gives 8, and a 6-bit 1 gives 4. Full channels must reach
    // 255, as the white pixel shows, where a plain shift would stop at 248 or 252.
    EXPECT_EQ(pixel(2, 0), (std::vector<int>{8, 4, 8}));
    EXPECT_EQ(pixel(400, 300), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(pixel(799, 599), (std::vector<int>{0, 0, 255}));
}

// Covers a frame larger than 800x600, one smaller, and a null pointer. There is nothing to
// compare: the test passes if no call crashes.
TEST(HeadlessBackend, ShowFrameClipsOtherSizes) {
    HeadlessBackend backend = MakeBackend("");
    std::vector<uint16_t> big(1000 * 700, 0xFFFF);
    backend.ShowFrame(big.data(), 1000, 700);
    std::vector<uint16_t> small(10 * 10, 0x1234);
    backend.ShowFrame(small.data(), 10, 10);
    backend.ShowFrame(nullptr, 800, 600);
    SUCCEED();  // no out-of-bounds access (checked under the sanitizers)
}

}  // namespace

namespace {

TEST(HeadlessBackend, LogsEveryMessageBoxOnOneLine) {
    HeadlessBackend backend = MakeBackend("at 0 answer retry");
    // Loads the scripted answer for the first box. The second box finds none left and falls back
    // to ok.
    backend.RunStartupCommands();
    testing::internal::CaptureStderr();
    backend.ShowMessage(platform::Utf8ToCp1251("Внимание"), "two\r\nlines",
                        platform::MessageButtons::RetryCancel);
    backend.ShowMessage("ErrorPell", "Error", platform::MessageButtons::Ok);
    // Carriage return and line feed each become a space, hence the two spaces. The 1251 caption is
    // written to the log as UTF-8.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "message box: Внимание: two  lines -> retry\nmessage box: ErrorPell: Error -> ok\n");
}

TEST(HeadlessBackend, ScriptTimesBeyondTheClockWrapStillCome) {
    HeadlessOptions options;
    options.tickMs = 60000;
    HeadlessBackend backend = MakeBackend("at 4294967295 quit", options);
    // 71582 ticks reach only 4294920000, below the due time. The next clock value, 4294980000,
    // would read 12704 in 32 bits, so due times have to be compared with a wider count.
    EXPECT_EQ(Drive(backend).ticks, 71582u);  // the tick at 60000 * 71583 >= 2^32 - 1
}

// The controller lines set the state the game polls; close is an event of its own.
TEST(HeadlessBackend, PadAxisAndCloseLines) {
    HeadlessBackend backend = MakeBackend(
        "at 16 pad a down\nat 16 pad dpleft down\nat 16 axis lefty -32768\nat 32 pad a up\n"
        "at 32 axis righttrigger 32767\nat 32 close\n");
    std::vector<platform::PadState> states;
    const RunLog run = Drive(backend, [&](uint64_t) { states.push_back(backend.Pad()); });
    // Two samples also prove that close does not end the run: tick 1 still executes after the
    // close event at clock 32.
    ASSERT_GE(states.size(), 2u);
    using platform::PadAxis;
    using platform::PadButton;
    using platform::PadState;
    // Buttons add up in one mask, so releasing A at 32 must leave the other button's bit set.
    EXPECT_EQ(states[0].buttons, PadState::Bit(PadButton::A) | PadState::Bit(PadButton::DpadLeft));
    EXPECT_EQ(states[0].Axis(PadAxis::LeftY), -32768);
    EXPECT_EQ(states[1].buttons, PadState::Bit(PadButton::DpadLeft));
    EXPECT_EQ(states[1].Axis(PadAxis::RightTrigger), 32767);
    EXPECT_EQ(states[1].Axis(PadAxis::LeftY), -32768) << "an axis stays until it is moved";
    EXPECT_NE(std::find(run.log.begin(), run.log.end(), "tick 1 @32 close"), run.log.end());
}

}  // namespace
