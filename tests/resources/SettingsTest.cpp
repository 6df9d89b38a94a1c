/*
 * Checks that settings survive the trip through text and through a file. FormatSettings brings
 * values into range before writing, while ParseSettings refuses bad ones and then returns the
 * defaults together with an error text. LoadSettings gives the defaults for a missing, damaged or
 * oversized file, and reports the last two on stderr.
 */
#include "resources/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace {

// Each value lies within what the reader accepts, with volume2 at its upper limit of 0, so the
// writer must not alter any of them.
Settings Chosen() {
    Settings s;
    s.volume1 = -2500;
    s.volume2 = 0;
    s.fullScreen = false;
    s.language = "en";
    s.speedPercent = 60;
    s.noDamage = true;
    return s;
}

TEST(Settings, WrittenTextReadsBackTheSameChoices) {
    for (const Settings& s : {Settings{}, Chosen()}) {
        const SettingsParse parse = ParseSettings(FormatSettings(s));
        EXPECT_EQ(parse.error, "");
        EXPECT_EQ(parse.settings, s);
    }
}

TEST(Settings, ValuesOutOfRangeAreWrittenAsTheNearestOnesTheReaderTakes) {
    Settings wild;
    wild.volume1 = -9000;
    wild.volume2 = 300;
    wild.speedPercent = 37;
    wild.language = "xx";
    const SettingsParse parse = ParseSettings(FormatSettings(wild));
    ASSERT_EQ(parse.error, "");
    EXPECT_EQ(parse.settings.volume1, -5000);
    EXPECT_EQ(parse.settings.volume2, 0);
    EXPECT_EQ(parse.settings.speedPercent, 50);
    EXPECT_EQ(parse.settings.language, "ru");
    // Steps are cut down, not rounded: 87 becomes 80 although 90 is nearer. Below the range the
    // floor of 50 applies, as 37 showed.
    wild.speedPercent = 87;
    EXPECT_EQ(ParseSettings(FormatSettings(wild)).settings.speedPercent, 80);
}

TEST(Settings, ReadsWhatAPersonMightWrite) {
    // The reader accepts missing or extra spaces around the equals sign, # and ; comments and a
    // section opened twice. Unknown sections and keys are skipped, so a file with settings it does
    // not know still loads.
    const SettingsParse parse = ParseSettings(
        "# by hand\n"
        "[assist]\n"
        "no_damage=true ; inline comment\n"
        "speed_percent =   70\n"
        "[sound]\n"
        "menu_volume=-50\n"
        "[later]\n"
        "something = unknown to this version\n"
        "[sound]\n"
        "volume_of_the_future = 3\n");
    ASSERT_EQ(parse.error, "");
    EXPECT_TRUE(parse.settings.noDamage);
    EXPECT_EQ(parse.settings.speedPercent, 70);
    EXPECT_EQ(parse.settings.volume1, -50);
    EXPECT_EQ(parse.settings.volume2, Settings{}.volume2) << "a key left out keeps its default";
    EXPECT_TRUE(parse.settings.fullScreen);
}

TEST(Settings, DamagedTextIsRefusedWhole) {
    struct Case {
        const char* what;
        std::string text;
    };
    // Values out of range are refused here although the writer would have clamped them. The speed
    // must be a multiple of ten from 50 to 100, so 75 fails. The binary text is given its length
    // of 30 because it contains a zero byte.
    const Case cases[] = {
        {"no equals sign", "[sound]\nmenu_volume -100\n"},
        {"unclosed section", "[sound\nmenu_volume = -100\n"},
        {"volume above full", "[sound]\nmenu_volume = 10\n"},
        {"volume below silent", "[sound]\ngame_volume = -5001\n"},
        {"volume not a number", "[sound]\nmenu_volume = loud\n"},
        {"number with a tail", "[sound]\nmenu_volume = -100dB\n"},
        {"speed below 50", "[assist]\nspeed_percent = 40\n"},
        {"speed above 100", "[assist]\nspeed_percent = 110\n"},
        {"speed off the steps", "[assist]\nspeed_percent = 75\n"},
        {"empty speed", "[assist]\nspeed_percent =\n"},
        {"flag neither yes nor no", "[assist]\nno_damage = maybe\n"},
        {"screen flag", "[screen]\nfullscreen = 2\n"},
        {"unknown language", "[game]\nlanguage = xx\n"},
        {"binary", std::string("[sound]\nmenu_volume = -100\n\0\x01\xff", 30)},
        {"random bytes", "\x89PNG\r\n\x1a\n garbage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A good line before the damage must not survive either.
        const SettingsParse parse = ParseSettings("[assist]\nno_damage = yes\n" + c.text);
        EXPECT_NE(parse.error, "");
        EXPECT_EQ(parse.settings, Settings{});
    }
}

TEST(Settings, FileKeepsTheChoicesAndADamagedOneGivesTheDefaults) {
    TempDir dir;
    const std::string path = dir.File("settings.ini");
    EXPECT_EQ(LoadSettings(path), Settings{}) << "no file yet";

    ASSERT_TRUE(SaveSettings(path, Chosen()));
    EXPECT_EQ(LoadSettings(path), Chosen());

    // The length is explicit because a string made from the bare literal would end at the first
    // zero and be empty.
    dir.Write("settings.ini", std::string("\0\0\0\0", 4));
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadSettings(path), Settings{});
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("settings.ini"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one line: " << said;

    dir.Write("settings.ini", std::string(100 * 1024, 'a'));
    // GetCapturedStderr ended the first capture, so this load needs a new one.
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadSettings(path), Settings{}) << "far too large to be ours";
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

TEST(Settings, TheFileLivesInTheConfigFolder) {
    TempDir dir(true);
    // SettingsPath is asked afresh for saving and loading, and must lead to the same settings.ini
    // in the temporary folder both times.
    ASSERT_TRUE(SaveSettings(SettingsPath(), Chosen()));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "settings.ini"));
    EXPECT_EQ(LoadSettings(SettingsPath()), Chosen());
}

}  // namespace
