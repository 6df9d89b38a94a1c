/*
 * Runs BackgroundChecks with a shell script in a temporary folder and reads the mark it leaves for
 * a game file. Request only starts the work, so WaitUntilIdle has to come before the mark is read.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "app/BackgroundChecks.h"
#include "resources/CheckMark.h"
#include "support/TempDir.h"

// The checks stand in for the program with a script that answers as --check-level would: by its exit code.
namespace {

const std::string kLevel = "<boot id=\"1\"/>";

// A mark is kept for exit codes 0, 1 and 3. Code 2, a death by signal, or a game file that changed
// during the check leaves CheckMark::None.
TEST(BackgroundChecks, TheAnswerIsKeptOnlyForTheGameFileThatWasChecked) {
    const struct {
        const char* name;
        const char* script;
        CheckMark mark;
    } cases[] = {
        {"finishable", "exit 0", CheckMark::Finishable},
        {"not finishable", "exit 1", CheckMark::NotFinishable},
        {"unknown", "exit 3", CheckMark::Unknown},
        {"the level could not be read", "exit 2", CheckMark::None},
        {"killed", "kill -9 $$", CheckMark::None},
        // The player saved the game again while it was checked.
        {"saved again meanwhile", "echo ' ' >> \"$2\"; exit 0", CheckMark::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // The script gets the game's path as its second argument, which is how the last case
        // appends to the file while it is being checked.
        dir.Write("check.sh", std::string("#!/bin/sh\n") + c.script + "\n");
        ASSERT_EQ(::chmod(dir.File("check.sh").c_str(), 0755), 0);
        dir.Write("GAME.cci", kLevel);
        BackgroundChecks checks(dir.File("check.sh"));
        checks.Request(dir.File("GAME.cci"));
        checks.WaitUntilIdle();
        EXPECT_EQ(ReadCheckMark(dir.File("GAME.cci")), c.mark);
    }
}

// Both requests are made before the wait, so neither failure may keep WaitUntilIdle from
// returning.
TEST(BackgroundChecks, AProgramThatCannotRunOrAGameThatIsGoneLeavesNoMark) {
    TempDir dir;
    dir.Write("GAME.cci", kLevel);
    BackgroundChecks checks(dir.File("no-such-program"));
    checks.Request(dir.File("GAME.cci"));
    checks.Request(dir.File("GONE.cci"));
    checks.WaitUntilIdle();
    EXPECT_EQ(ReadCheckMark(dir.File("GAME.cci")), CheckMark::None);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "GONE.cci.check"));
}

}  // namespace
