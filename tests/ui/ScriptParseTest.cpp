/*
 * Checks the script parser by turning its records into short strings and comparing them with the
 * expected ones. The parser takes a keyword up to an opening parenthesis and arguments up to the
 * closing one; an IF keyword sets the current event, and other known keywords add a record under
 * it. Unknown or damaged text is skipped and raises no error. Keyword lookup and argument
 * splitting are also called directly, and the last test feeds in long and random text to hold the
 * parser to its limits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/Cp1251.h"
#include "ui/Script.h"

namespace {

// One record as "event:command[args]", quoted arguments in double quotes.
std::string Describe(const ScriptCommand& command) {
    std::string text = std::to_string(command.event) + ":" + std::to_string(command.command) + "[";
    for (size_t i = 0; i < command.args.size(); ++i) {
        if (i > 0)
            text += ",";
        const ScriptArg& arg = command.args[i];
        text += arg.isString ? "\"" + arg.text + "\"" : std::to_string(arg.number);
    }
    return text + "]";
}

std::vector<std::string> Describe(const std::vector<ScriptCommand>& commands) {
    std::vector<std::string> described;
    for (const auto& command : commands)
        described.push_back(Describe(command));
    return described;
}

// The source text is UTF-8, while scripts hold one byte per Cyrillic letter, so the text is
// converted before it is parsed.
std::string Cyrillic(const char* utf8) {
    return platform::Utf8ToCp1251(utf8);
}

// One row of the table: a label for failures, the script, and its records in Describe form. An
// empty list means that nothing may be recorded.
struct ParseCase {
    const char* name;
    std::string text;
    std::vector<std::string> expected;
};

TEST(ScriptParse, TableOfScripts) {
    // With the opening quote these letters make exactly 200 bytes, the most that one argument text
    // may take. The INIT after them is therefore read as a new command.
    const std::string longName(199, 'a');
    // Cyrillic bytes count as blanks, which explains the odd rows. In the comment with a
    // parenthesis no keyword is left before it, and an empty keyword matches the first table
    // entry, event 901; the next INIT then belongs to 901 and no longer to 906. The row of blank
    // bytes gives its length, 19, because the text has a zero byte inside that would otherwise end
    // it.
    const std::vector<ParseCase> cases = {
        {"event then command", "IFINIT()\r\nINIT(0,0,800,600)\r\n", {"906:1[0,0,800,600]"}},
        {"lower case with a space before the parenthesis", "IFINIT()\ninit (0,0,800,600)\n", {}},
        {"keyword case does not matter", "ifinit()\ninit(1,2,3,4)", {"906:1[1,2,3,4]"}},
        {"quoted name with a comma", "IFINIT()\nLOADBMP(\"a,b.bmp\")", {"906:2[\"a,b.bmp\"]"}},
        {"empty argument takes no position", "IFINIT()\nBUTTONBMP(1,,2)", {"906:6[1,2]"}},
        {"a letter is the number 0", "IFINIT()\nDRAWBMP(1,x,3)", {"906:3[1,0,3]"}},
        {"Cyrillic comment without parentheses",
         "IFINIT()\n" + Cyrillic("Кнопка выхода") + "\nINIT(1,2,3,4)",
         {"906:1[1,2,3,4]"}},
        {"Cyrillic comment with a parenthesis",
         "IFINIT()\n" + Cyrillic("Кнопка (выход)") + "\nINIT(1,2,3,4)",
         {"901:1[1,2,3,4]"}},
        {"Cyrillic letter cuts a quoted name",
         "IFINIT()\nLOADBMP(\"fon" + Cyrillic("Ж") + ".bmp\")\nINIT(1,2,3,4)",
         {"906:2[\"fon\"]", "906:1[1,2,3,4]"}},
        {"argument text over 200 bytes is read on as script",
         "IFINIT()\nLOADBMP(\"" + longName + "INIT(1,2,3,4)\")",
         {"906:2[\"" + longName + "\"]", "906:1[1,2,3,4]"}},
        {"empty keyword is IFBUTTONUP", "(x)INIT(1,2,3,4)", {"901:1[1,2,3,4]"}},
        {"commands before any event belong to event 0", "INIT(1,2,3,4)", {"0:1[1,2,3,4]"}},
        {"event arguments are ignored", "IFPAINT(whatever)DRAWBMP(1,2,3,4,5,6,7)", {"907:3[1,2,3,4,5,6,7]"}},
        {"unknown keywords and lines without parentheses", "FOO(1)\nINITX(2)\nINIT 3\nSHOW", {}},
        {"prefixes match the first entry in table order",
         "IFC()draw(1)P(2)IF()d(3)",
         {"905:3[1]", "905:4[2]", "901:3[3]"}},
        {"same code twice in the table",
         "NOACTIVEBUTTON(5)ACTIVEBUTTON(6)SHOWBUTTON(7)",
         {"0:11[5]", "0:12[6]", "0:13[7]"}},
        {"missing closing parenthesis at the end", "INIT(1,2", {"0:1[1,2]"}},
        {"a tab ends the argument text", "INIT(1,\t2)", {"0:1[1]"}},
        {"a quote counts only as the first byte", "LOADBMP(1, \"a.bmp\")", {"0:2[1,0]"}},
        {"empty quotes are dropped", "LOADBMP(\"\",5)", {"0:2[5]"}},
        {"unclosed quote runs to the end", "LOADBMP(\"ab,3)", {"0:2[\"ab,3\"]"}},
        {"signs and leading blanks", "INIT(+5,-7, 20,3x,-)", {"0:1[5,-7,20,3,0]"}},
        {"empty parentheses give a record without arguments", "INIT()", {"0:1[]"}},
        {"blank bytes between keywords",
         std::string("\x01\x7F\xFF INIT(1)\0INIT(2)", 19),
         {"0:1[1]", "0:1[2]"}},
        {"overlong keyword is dropped with its parentheses",
         std::string(300, 'I') + "(1)INIT(2)",
         {"0:1[2]"}},
    };
    // Not fatal, so one wrong row does not hide the others; the label tells which row it was.
    for (const auto& c : cases) {
        EXPECT_EQ(Describe(script::Parse(c.text)), c.expected) << c.name;
    }
}

TEST(ScriptParse, KeywordLookupIsAPrefixMatchInTableOrder) {
    // A word matches the first table entry that begins with it, in any letter case. IFC fits
    // IFCREATE first and gives 905, while the longer IFCL rules that entry out and gives 909. An
    // empty word fits the very first entry, 901. A word longer than the entry, such as INITX, does
    // not match, and 0 means no match.
    const std::vector<std::pair<std::string, int>> cases = {
        {"drawbmp", 3},
        {"DRAWBMP", 3},
        {"DRAW", 3},
        {"IF", 901},
        {"IFBUTTON", 901},
        {"IFC", 905},
        {"IFCL", 909},
        {"P", 4},
        {"PR", 7},
        {"INITX", 0},
        {"", 901},
        {"IFINIT", 906},
        {"IFCREATE", 905},
        {"ACTIVEBUTTON", 12},
        {"NOACTIVE", 11},
        {"DRAWBMP ", 0},
        {"SHOWBUTTON", 13},
        {"IFPAINT", 907},
        {"IFBUTTONDOWN", 902},
        {"iFbUtToNfOcUs", 903},
        {"IFMOUSE", 908},
        {std::string(25, 'A'), 0},
    };
    for (const auto& [word, code] : cases)
        EXPECT_EQ(script::LookupKeyword(word), code) << word;
}

TEST(ScriptParse, ArgumentsAreLimitedInCountAndLength) {
    std::vector<ScriptCommand> commands;
    std::string many;
    // Sixty numbers go in and only the first fifty are kept; the rest are dropped without an
    // error.
    for (int i = 1; i <= 60; ++i)
        many += std::to_string(i) + ",";
    script::AddCommand(commands, 906, 1, many);
    ASSERT_EQ(commands.size(), 1u);
    ASSERT_EQ(commands[0].ArgCount(), 50);
    EXPECT_EQ(commands[0].args[49].number, 50);

    // Calling AddCommand directly gets 301 bytes in, more than Parse would pass on. After the 200
    // kept and the two skipped, 98 letters are left for the second argument.
    script::AddCommand(commands, 906, 2, "\"" + std::string(300, 'n'));
    // The quoted part stops at 200 bytes; two bytes are skipped as if closing quote and separator, and the
    // rest becomes a number argument.
    ASSERT_EQ(commands[1].ArgCount(), 2);
    EXPECT_EQ(commands[1].args[0].text, std::string(200, 'n'));
    EXPECT_EQ(commands[1].args[1].isString, 0);

    // Numbers outside the 32-bit range stop at its ends and do not wrap round.
    script::AddCommand(commands, 906, 1, "99999999999999999999,-99999999999999999999");
    EXPECT_EQ(commands[2].args[0].number, INT32_MAX);
    EXPECT_EQ(commands[2].args[1].number, INT32_MIN);

    // Only the view is read: the byte after it is never looked at.
    const std::string buffer = "INIT(1,2)3";
    // The view ends right after the 2, so the record has to be closed by the end of the text
    // instead of a parenthesis.
    EXPECT_EQ(Describe(script::Parse(std::string_view(buffer).substr(0, 8))),
              std::vector<std::string>{"0:1[1,2]"});
}

TEST(ScriptParse, LongAndHostileTextsParseSafely) {
    std::string longLine = "IFINIT()";
    // Each repeat is 13 bytes and must give its own record, so neither the line's length nor the
    // number of commands has a limit below this.
    for (int i = 0; i < 8000; ++i)
        longLine += "INIT(1,2,3,4)";  // about 100 kB on one line
    EXPECT_EQ(script::Parse(longLine).size(), 8000u);

    std::string unbroken(100 * 1024, 'Z');
    // The endless keyword is dropped along with its parentheses, and the parser must find its way
    // again at the INIT on the next line.
    unbroken += "(1)\nINIT(5)";
    EXPECT_EQ(Describe(script::Parse(unbroken)), std::vector<std::string>{"0:1[5]"});
    // An empty keyword before a parenthesis selects an event, and events alone leave no record.
    EXPECT_TRUE(script::Parse(std::string(100 * 1024, '(')).empty()) << "events only";

    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(1234);
    const std::string alphabet = "IFNTLOADBMPRW(),\"0123456789- \n\t\x80\xC0";
    for (int round = 0; round < 300; ++round) {
        // Lengths run from 0 to 1999, so empty text can occur too.
        std::string text(random() % 2000, '\0');
        for (char& c : text) {
            // Even rounds use any byte value. Odd rounds draw from keyword letters, digits,
            // parentheses and separators, which form real commands far more often and so reach the
            // argument code.
            c = (round % 2 == 0) ? static_cast<char>(random() & 0xFF) : alphabet[random() % alphabet.size()];
        }
        for (const ScriptCommand& command : script::Parse(text)) {
            // Whatever the input, a record has a known command code from 1 to 13, and its event is
            // either 0, for none yet, or above 900.
            ASSERT_GE(command.command, 1);
            ASSERT_LE(command.command, 13);
            ASSERT_TRUE(command.event == 0 || command.event > 900);
            ASSERT_LE(command.ArgCount(), 50);
            for (const ScriptArg& arg : command.args) {
                ASSERT_LE(arg.text.size(), 200u);
                // A number argument must carry no text, so a reader can go by isString alone.
                ASSERT_FALSE(arg.isString == 0 && !arg.text.empty());
            }
        }
    }
}

}  // namespace
