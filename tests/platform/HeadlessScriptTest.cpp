/*
 * Checks how script text becomes a list of commands with a time, an action and its arguments.
 * Parse either accepts the whole text and returns the commands sorted by time, or refuses it with
 * a message that names the file and line. Load reads the text from a file and reports failure in
 * the same way, through IsOk and Error.
 */
#include "platform/HeadlessScript.h"

#include <gtest/gtest.h>

#include "platform/Cp1251.h"
#include "platform/KeyMask.h"

namespace {

using platform::HeadlessScript;
using platform::ScriptAction;

TEST(HeadlessScript, ReadsEveryCommand) {
    const HeadlessScript script = HeadlessScript::Parse(
        "# a comment\n"
        "\n"
        "at 0 answer retry\r\n"
        "at 10 move 1 2\n"
        "  at 10 down -3 4\n"
        "at 20 up 5 6\n"
        "at 30 click 799 599\n"
        "at 40 char 13\n"
        "at 50 type Привет, мир  \n"
        "at 60 key lshift down\n"
        "at 61 key escape up\n"
        "at 70 shot out dir/a.png\n"
        "at 80 activate 0\n"
        "at 90 answer ok\n"
        "at 4294967295 quit\n",
        "s.txt");
    ASSERT_TRUE(script.IsOk()) << script.Error();
    const auto& c = script.Commands();
    ASSERT_EQ(c.size(), 13u);
    EXPECT_EQ(c[0].action, ScriptAction::Answer);
    EXPECT_EQ(c[0].answer, platform::MessageAnswer::Retry);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].action, ScriptAction::Move);
    EXPECT_EQ(c[2].action, ScriptAction::Down);
    EXPECT_EQ(c[2].x, -3);
    EXPECT_EQ(c[2].y, 4);
    EXPECT_EQ(c[4].action, ScriptAction::Click);
    EXPECT_EQ(c[5].code, 13);
    // Text arguments run to the end of the line, inner blanks included, while trailing blanks are
    // cut. Typed text is stored as 1251 bytes, the form in which characters reach the game.
    EXPECT_EQ(c[6].text, platform::Utf8ToCp1251("Привет, мир"));
    EXPECT_EQ(c[7].keyBit, keymask::kShift);
    EXPECT_TRUE(c[7].keyDown);
    EXPECT_EQ(c[8].keyBit, keymask::kEscape);
    EXPECT_FALSE(c[8].keyDown);
    EXPECT_EQ(c[9].text, "out dir/a.png");
    EXPECT_EQ(c[10].code, 0);
    // The largest time that fits in 32 bits is accepted; one more is refused in the test of bad
    // lines.
    EXPECT_EQ(c[12].at, 4294967295u);
    EXPECT_EQ(c[12].action, ScriptAction::Quit);
}

TEST(HeadlessScript, OrdersByTimeKeepingFileOrderWithinATime) {
    const HeadlessScript script =
        HeadlessScript::Parse("at 50 char 1\nat 10 char 2\nat 50 char 3\nat 10 char 4\nat 0 char 5\n", "s");
    ASSERT_TRUE(script.IsOk());
    std::vector<int> codes;
    for (const auto& command : script.Commands())
        codes.push_back(command.code);
    // The sort has to be stable: 2 stays before 4 at time 10, and 1 before 3 at time 50.
    EXPECT_EQ(codes, (std::vector<int>{5, 2, 4, 1, 3}));
}

TEST(HeadlessScript, RefusesBadLinesNamingFileAndLine) {
    struct Case {
        std::string text;
        int line;
    };
    // Numbers must be plain decimal with nothing attached, so 0x10, +1 and 2x fail, and so do
    // values out of range such as char 256 or axis 32768. Commands are case-sensitive, and surplus
    // words are refused as strictly as missing ones.
    const Case cases[] = {
        {"at 10 jump 1 2", 1},
        {"# ok\nat 10 move 1\n", 2},
        {"at 10 move 1 2 3", 1},
        {"at x move 1 2", 1},
        {"at -5 move 1 2", 1},
        {"at 4294967296 quit", 1},
        {"at 10", 1},
        {"at", 1},
        {"move 1 2", 1},
        {"\n\nat 10 move 1 2x", 3},
        {"at 10 move 99999 0", 1},
        {"at 10 char 256", 1},
        {"at 10 char", 1},
        {"at 10 type", 1},
        {"at 10 type    ", 1},
        {"at 10 shot", 1},
        {"at 10 dump", 1},
        {"at 10 key tab down", 1},
        {"at 10 key left", 1},
        {"at 10 key left pressed", 1},
        {"at 10 answer yes", 1},
        {"at 10 answer", 1},
        {"at 10 activate 2", 1},
        {"at 10 quit now", 1},
        {"at 1 quit\nat 2 quit\nat 3 Quit", 3},
        {"at 10 move 0x10 0", 1},
        {"at 10 move +1 0", 1},
        {"at 10 pad z down", 1},
        {"at 10 pad a", 1},
        {"at 10 pad a held", 1},
        {"at 10 pad", 1},
        {"at 10 axis leftx", 1},
        {"at 10 axis leftx 32768", 1},
        {"at 10 axis leftz 0", 1},
        {"at 10 close now", 1},
    };
    for (const Case& c : cases) {
        const HeadlessScript script = HeadlessScript::Parse(c.text, "play.txt");
        EXPECT_FALSE(script.IsOk()) << c.text;
        EXPECT_EQ(script.ErrorLine(), c.line) << c.text;
        // Searching backwards from position 0 can only match at the start, so this tests for a
        // prefix.
        EXPECT_EQ(script.Error().rfind("play.txt:" + std::to_string(c.line) + ": ", 0), 0u) << script.Error();
        // One bad line empties the list, so that the valid lines before it cannot be run as half a
        // script.
        EXPECT_TRUE(script.Commands().empty());
    }
}

TEST(HeadlessScript, HandlesVeryLongLines) {
    const std::string longText(200000, 'a');
    const HeadlessScript typed = HeadlessScript::Parse("at 5 type " + longText + "\n", "s");
    ASSERT_TRUE(typed.IsOk());
    EXPECT_EQ(typed.Commands()[0].text, longText);

    const HeadlessScript bad = HeadlessScript::Parse("at 5 move 1 2\nat 5 " + longText + "\n", "s");
    EXPECT_FALSE(bad.IsOk());
    EXPECT_EQ(bad.ErrorLine(), 2);
    // The message may quote only a limited part of a bad line, however long the line is.
    EXPECT_LT(bad.Error().size(), 200u);

    // With 5000 digits the number fits no integer type, so it must be refused instead of wrapping
    // to some valid time.
    const HeadlessScript longNumber = HeadlessScript::Parse("at " + std::string(5000, '1') + " quit", "s");
    EXPECT_FALSE(longNumber.IsOk());
}

TEST(HeadlessScript, LoadReportsAMissingFile) {
    const HeadlessScript script = HeadlessScript::Load("/nonexistent/script.txt");
    EXPECT_FALSE(script.IsOk());
    EXPECT_NE(script.Error().find("/nonexistent/script.txt"), std::string::npos);
}

}  // namespace
