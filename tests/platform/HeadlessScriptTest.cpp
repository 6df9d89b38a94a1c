#include "platform/HeadlessScript.h"

#include <gtest/gtest.h>

#include "platform/Cp1251.h"
#include "platform/KeyMask.h"
#include "platform/KeyNames.h"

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
    EXPECT_EQ(c[6].text, platform::Utf8ToCp1251("Привет, мир"));
    EXPECT_EQ(c[7].keyBit, keymask::kShift);
    EXPECT_TRUE(c[7].keyDown);
    EXPECT_EQ(c[8].keyBit, keymask::kEscape);
    EXPECT_FALSE(c[8].keyDown);
    EXPECT_EQ(c[9].text, "out dir/a.png");
    EXPECT_EQ(c[10].code, 0);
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
    EXPECT_EQ(codes, (std::vector<int>{5, 2, 4, 1, 3}));
}

TEST(HeadlessScript, RefusesBadLinesNamingFileAndLine) {
    struct Case {
        std::string text;
        int line;
    };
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
        {"at 10 press", 1},
        {"at 10 press hyper+z", 1},
        {"at 10 press ctrl+", 1},
        {"at 10 press ctrl+ctrl+z", 1},
        {"at 10 press f13", 1},
        {"at 10 press f0", 1},
        {"at 10 press Z", 1},
        {"at 10 press z now", 1},
        {"at 10 wheel", 1},
        {"at 10 wheel up", 1},
        {"at 10 wheel 1 2", 1},
    };
    for (const Case& c : cases) {
        const HeadlessScript script = HeadlessScript::Parse(c.text, "play.txt");
        EXPECT_FALSE(script.IsOk()) << c.text;
        EXPECT_EQ(script.ErrorLine(), c.line) << c.text;
        EXPECT_EQ(script.Error().rfind("play.txt:" + std::to_string(c.line) + ": ", 0), 0u) << script.Error();
        EXPECT_TRUE(script.Commands().empty());
    }
}

TEST(HeadlessScript, ReadsKeyPressesAndWheelTurns) {
    struct Case {
        const char* line;
        ScriptAction action;
        int code;
    };
    const Case cases[] = {
        {"at 5 press ctrl+z", ScriptAction::Press, keys::kCtrl | 'Z'},
        {"at 5 press ctrl+shift+z", ScriptAction::Press, keys::kCtrl | keys::kShift | 'Z'},
        {"at 5 press shift+ctrl+z", ScriptAction::Press, keys::kCtrl | keys::kShift | 'Z'},
        {"at 5 press delete", ScriptAction::Press, keys::kDelete},
        {"at 5 press pagedown", ScriptAction::Press, keys::kPageDown},
        {"at 5 press f5", ScriptAction::Press, keys::kF5},
        {"at 5 press f12", ScriptAction::Press, keys::kF1 + 11},
        {"at 5 press 7", ScriptAction::Press, '7'},
        {"at 5 press alt+return", ScriptAction::Press, keys::kAlt | keys::kReturn},
        {"at 5 wheel -3", ScriptAction::Wheel, -3},
        {"at 5 wheel 2", ScriptAction::Wheel, 2},
    };
    for (const Case& c : cases) {
        const HeadlessScript script = HeadlessScript::Parse(c.line, "s");
        ASSERT_TRUE(script.IsOk()) << script.Error();
        EXPECT_EQ(script.Commands()[0].action, c.action) << c.line;
        EXPECT_EQ(script.Commands()[0].code, c.code) << c.line;
    }
}

// Every named key reads back from its own name, as the recorder writes it.
TEST(KeyNames, NamesReadBackAndTypeOnlyWithoutCtrl) {
    for (const char* name :
         {"left",   "right", "up",     "down",   "home",         "end",   "pageup", "pagedown",
          "delete", "tab",   "return", "escape", "backspace",    "space", "f1",     "f10",
          "a",      "z",     "0",      "ctrl+s", "ctrl+shift+z", "alt+f4"}) {
        const int chord = keys::ParseChord(name);
        ASSERT_GE(chord, 0) << name;
        EXPECT_EQ(keys::ChordName(chord), name);
    }
    EXPECT_EQ(keys::ChordName(0), "");
    EXPECT_EQ(keys::TypedCharacter(keys::ParseChord("return")), 13);
    EXPECT_EQ(keys::TypedCharacter(keys::ParseChord("a")), 'a');
    EXPECT_EQ(keys::TypedCharacter(keys::ParseChord("shift+a")), 'A');
    EXPECT_EQ(keys::TypedCharacter(keys::ParseChord("ctrl+a")), 0);
    EXPECT_EQ(keys::TypedCharacter(keys::ParseChord("delete")), 0);
}

TEST(HeadlessScript, HandlesVeryLongLines) {
    const std::string longText(200000, 'a');
    const HeadlessScript typed = HeadlessScript::Parse("at 5 type " + longText + "\n", "s");
    ASSERT_TRUE(typed.IsOk());
    EXPECT_EQ(typed.Commands()[0].text, longText);

    const HeadlessScript bad = HeadlessScript::Parse("at 5 move 1 2\nat 5 " + longText + "\n", "s");
    EXPECT_FALSE(bad.IsOk());
    EXPECT_EQ(bad.ErrorLine(), 2);
    EXPECT_LT(bad.Error().size(), 200u);

    const HeadlessScript longNumber = HeadlessScript::Parse("at " + std::string(5000, '1') + " quit", "s");
    EXPECT_FALSE(longNumber.IsOk());
}

TEST(HeadlessScript, LoadReportsAMissingFile) {
    const HeadlessScript script = HeadlessScript::Load("/nonexistent/script.txt");
    EXPECT_FALSE(script.IsOk());
    EXPECT_NE(script.Error().find("/nonexistent/script.txt"), std::string::npos);
}

}  // namespace
