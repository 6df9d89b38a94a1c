/*
 * Runs file names through the check that keeps them inside the data folder, then captures standard
 * error to see which refusals AcceptDataName reports there.
 */
#include "anim/DataName.h"

#include <gtest/gtest.h>

namespace {

TEST(DataName, OnlyNamesInsideTheDataFolderPass) {
    struct Case {
        const char* name;
        bool safe;
    };
    // Both kinds of slash separate parts, and a part climbs out only when it is exactly two dots.
    // So "a..b.bmp" and "..." pass, while "bmp/.." is refused although it would lead no higher
    // than the data folder itself. A drive letter is refused even without a slash, as in
    // "c:x.bmp".
    const Case cases[] = {
        {"hero.xml", true},
        {"mines/mine_ico1.bmp", true},
        {"int\\trace.bmp", true},
        {"a..b.bmp", true},
        {".\\scene\\x.xml", true},
        {"...", true},
        {"", false},
        {"/etc/passwd", false},
        {"\\windows\\x.bmp", false},
        {"\\\\server\\share\\x.bmp", false},
        {"C:\\x.bmp", false},
        {"c:x.bmp", false},
        {"..", false},
        {"../x.bmp", false},
        {"bmp\\..\\..\\x.bmp", false},
        {"bmp/..", false},
        {"bmp\\../x", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(anim::IsSafeDataName(c.name), c.safe) << '"' << c.name << '"';
    }
}

TEST(DataName, RefusalsAreReportedOnStandardError) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(anim::AcceptDataName("../x.bmp", "bitmap"));
    EXPECT_FALSE(anim::AcceptDataName("", "bitmap"));
    EXPECT_TRUE(anim::AcceptDataName("x.bmp", "bitmap"));
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_NE(output.find("../x.bmp"), std::string::npos);
    // Only the one refusal of a real name is reported: an empty name just means none.
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1);
}

}  // namespace
