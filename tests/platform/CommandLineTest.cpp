/*
 * Feeds argument lists to ParseCommandLine and checks the options it returns, with no game
 * started. The accepted cases cover three kinds of run: headless with a script, on the screen, and
 * a level check. The last test lists lines that must be refused, each with ok false and an error
 * text. A new option needs a place in both: its value read back, and its misuse refused.
 */
#include "platform/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using platform::ParseCommandLine;

TEST(CommandLine, ReadsAHeadlessRun) {
    const auto line = ParseCommandLine(
        {"--headless", "--script", "s.txt", "--seed", "42", "--tick-ms", "20", "--max-ticks", "500"});
    ASSERT_TRUE(line.ok) << line.error;
    EXPECT_TRUE(line.headless);
    EXPECT_EQ(line.scriptPath, "s.txt");
    EXPECT_EQ(line.seed, 42u);
    EXPECT_EQ(line.tickMs, 20u);
    EXPECT_EQ(line.maxTicks, 500u);
}

TEST(CommandLine, ReadsAScreenRun) {
    // An empty list is a valid line and shows the defaults, among them a tick of 16 ms.
    const auto plain = ParseCommandLine({});
    ASSERT_TRUE(plain.ok);
    EXPECT_FALSE(plain.headless);
    EXPECT_FALSE(plain.windowed);
    EXPECT_EQ(plain.tickMs, 16u);
    const auto windowed = ParseCommandLine({"--windowed", "--record", "play.txt"});
    ASSERT_TRUE(windowed.ok);
    EXPECT_TRUE(windowed.windowed);
    EXPECT_EQ(windowed.recordPath, "play.txt");
    // A help request does not hide a bad option, whichever of the two comes first.
    EXPECT_TRUE(ParseCommandLine({"--bogus", "--help"}).ok == false);
    EXPECT_TRUE(ParseCommandLine({"--help", "--bogus"}).ok == false);
    // Looks at the version flag alone; ok is not checked here.
    EXPECT_TRUE(ParseCommandLine({"--headless", "--version"}).version);
}

TEST(CommandLine, ReadsALevelCheck) {
    const auto line = ParseCommandLine(
        {"--check-level", "a.cci", "--budget-seconds", "7", "--budget-states", "50", "--route", "r.txt"});
    ASSERT_TRUE(line.ok) << line.error;
    EXPECT_EQ(line.checkLevelPath, "a.cci");
    EXPECT_EQ(line.budgetSeconds, 7.0);
    EXPECT_EQ(line.budgetStates, size_t{50});
    EXPECT_EQ(line.routePath, "r.txt");
    EXPECT_FALSE(line.headless);
    const auto plain = ParseCommandLine({"--check-level", "a.cci"});
    ASSERT_TRUE(plain.ok) << plain.error;
    // The budgets convert to false when not given, so an absent budget can be told from a set one.
    EXPECT_FALSE(plain.budgetSeconds);
    EXPECT_FALSE(plain.budgetStates);
    EXPECT_TRUE(plain.routePath.empty());
}

TEST(CommandLine, RefusesWhatItCannotDo) {
    // Kinds of refusal: unknown options, missing values, values out of range, and options without
    // the mode they belong to or mixed with another mode. The seed 4294967296 is 2 to the 32nd,
    // one more than 32 unsigned bits hold.
    const std::vector<std::vector<std::string>> refused = {
        {"--fast"},
        {"--headless"},
        {"--script", "s.txt"},
        {"--headless", "--script"},
        {"--headless", "--script", "s", "--seed", "-1"},
        {"--headless", "--script", "s", "--seed", "4294967296"},
        {"--headless", "--script", "s", "--tick-ms", "0"},
        {"--headless", "--script", "s", "--tick-ms", "abc"},
        {"--headless", "--script", "s", "--max-ticks"},
        {"--headless", "--script", "s", "--windowed"},
        {"--record"},
        {"--max-ticks", "5"},
        {"--check-level"},
        {"--check-level", "a.cci", "--budget-seconds", "0"},
        {"--check-level", "a.cci", "--budget-seconds", "x"},
        {"--check-level", "a.cci", "--route"},
        {"--check-level", "a.cci", "--headless", "--script", "s"},
        {"--route", "r.txt"},
        {"--budget-seconds", "5"},
        {"--check-level", "a.cci", "--budget-states", "0"},
        {"--budget-states", "5"},
    };
    for (const auto& arguments : refused) {
        const auto line = ParseCommandLine(arguments);
        EXPECT_FALSE(line.ok) << arguments[0];
        // A refusal has to say why; the checks do not stop the loop, so one run reports every line
        // wrongly accepted.
        EXPECT_FALSE(line.error.empty());
    }
}

}  // namespace
