/*
 * Checks that the command line accepts the sound output option only in a headless run and only
 * with a file name after it, and that the usage text mentions it.
 */
#include <gtest/gtest.h>

#include "platform/CommandLine.h"

namespace {

TEST(AudioOutOption, IsTakenByHeadlessRunsOnlyAndNeedsAFile) {
    const auto headless =
        platform::ParseCommandLine({"--headless", "--script", "s.txt", "--audio-out", "mix.wav"});
    ASSERT_TRUE(headless.ok) << headless.error;
    EXPECT_EQ(headless.audioOutPath, "mix.wav");
    EXPECT_FALSE(platform::ParseCommandLine({"--audio-out", "mix.wav"}).ok);
    EXPECT_FALSE(platform::ParseCommandLine({"--headless", "--script", "s.txt", "--audio-out"}).ok);
    EXPECT_NE(platform::UsageText().find("--audio-out"), std::string::npos);
}

}  // namespace
