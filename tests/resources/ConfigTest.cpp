#include "resources/Config.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "graphics/Bitmap.h"
#include "platform/Cp1251.h"
#include "platform/Files.h"
#include "resources/LibArchive.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

namespace {

using platform::MessageAnswer;
using platform::Utf8ToCp1251;

void WriteArchive(const TempDir& dir, const std::string& relative) {
    std::filesystem::create_directories(std::filesystem::path(dir.File(relative)).parent_path());
    ASSERT_TRUE(WriteLibArchive(dir.File(relative), {{"a.bmp", {1, 2}}}));
}

TEST(Config, DataPathFromTheSettingsFile) {
    const std::string longValue(120, 'd');
    struct Case {
        const char* what;
        std::string ini;           // empty: no cci.ini
        std::string expectedPath;  // "*" stands for the current directory and a backslash
        std::string archiveAt;     // where bmp.lib must lie for this path
    };
    const std::vector<Case> cases = {
        {"no settings file", "", ".\\", "bmp.lib"},
        {"no key", "[Param]\nOther=x\n", ".\\", "bmp.lib"},
        {"current directory", "[Param]\nMoot=*\n", "*", "bmp.lib"},
        {"empty value", "[Param]\nMoot=\n", "", "bmp.lib"},
        {"explicit folder", "[Param]\nMoot=disc\\\n", "disc\\", "disc/bmp.lib"},
        {"too long keeps 99 characters", "[Param]\nMoot=" + longValue + "\n", longValue.substr(0, 99),
         longValue.substr(0, 99) + "bmp.lib"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir(true);
        TestBackend backend;
        const std::string expected =
            c.expectedPath == "*" ? platform::CurrentDirectory() + "\\" : c.expectedPath;
        if (!c.ini.empty())
            dir.Write("cci.ini", c.ini);
        WriteArchive(dir, c.archiveAt);

        Config config;
        EXPECT_FALSE(config.Cancelled());
        EXPECT_TRUE(backend.messages.empty());
        ASSERT_NE(config.BmpArchive(), nullptr);
        EXPECT_EQ(config.DataPath(), expected);
        EXPECT_EQ(config.ScrFolder(), expected.empty() ? "" : expected + "scr\\");
        EXPECT_EQ(config.BmpFolder(), expected.empty() ? "" : expected + "BMP\\");
        EXPECT_EQ(config.WavFolder(), expected.empty() ? "" : expected + "WAV\\");
        EXPECT_EQ(config.GamesFolder(), platform::CurrentDirectory() + "\\GAMES\\");
        EXPECT_EQ(config.ScrArchive(), nullptr);
    }
}

TEST(Config, FixedSettings) {
    TempDir dir(true);
    TestBackend backend;
    WriteArchive(dir, "bmp.lib");
    WriteArchive(dir, "scr.lib");
    Config config;
    EXPECT_NE(config.ScrArchive(), nullptr);
    EXPECT_EQ(config.ScreenWidth(), 800);
    EXPECT_EQ(config.ScreenHeight(), 600);
    EXPECT_EQ(config.Volume1(), -1000);
    EXPECT_EQ(config.Volume2(), -1200);
    EXPECT_EQ(config.LevelWidth(), 0);
    EXPECT_EQ(config.Bitmaps().Size(), 0);
    EXPECT_TRUE(config.DataReachable());
    // Without a sound system the click sounds stay silent.
    config.SetClickSound1("Button1.wav");
    config.PlayClick1();
    EXPECT_EQ(config.GetSoundSystem(), nullptr);
}

TEST(Config, CancelledDiscPrompt) {
    TempDir dir(true);
    TestBackend backend;
    WriteArchive(dir, "scr.lib");
    dir.Write("bmp.lib", "damaged");
    backend.answers = {MessageAnswer::Cancel};
    Config config;
    EXPECT_TRUE(config.Cancelled());
    EXPECT_EQ(config.BmpArchive(), nullptr);
    EXPECT_EQ(config.ScrArchive(), nullptr);  // nothing after the prompt is done
    ASSERT_EQ(backend.messages.size(), 1u);
    const auto& shown = backend.messages[0];
    EXPECT_EQ(shown.caption, Utf8ToCp1251("Внимание"));
    EXPECT_EQ(shown.text, Utf8ToCp1251("Вставьте диск с игрой \"Бриндлвик\"  и нажмите 'Повтор'"));
    EXPECT_EQ(shown.buttons, platform::MessageButtons::RetryCancel);

    EXPECT_FALSE(config.DataReachable());
    std::filesystem::create_directory(dir.File("BMP"));
    EXPECT_TRUE(config.DataReachable());
}

TEST(Config, RetryAfterTheDiscAppears) {
    TempDir dir(true);
    TestBackend backend;
    backend.answers = {MessageAnswer::Retry, MessageAnswer::Retry};
    backend.onMessage = [&](const TestBackend::ShownMessage&) {
        if (backend.messages.size() == 2)
            WriteArchive(dir, "bmp.lib");
    };
    Config config;
    EXPECT_FALSE(config.Cancelled());
    EXPECT_EQ(backend.messages.size(), 2u);
    ASSERT_NE(config.BmpArchive(), nullptr);
    EXPECT_EQ(config.BmpArchive()->Find("A.BMP"), 0);
}

TEST(ConfigPrompt, AnswerDecidesRetry) {
    TestBackend backend;
    backend.answers = {MessageAnswer::Retry, MessageAnswer::Cancel};
    EXPECT_TRUE(AskForDataDisc());
    EXPECT_FALSE(AskForDataDisc());
    EXPECT_EQ(backend.messages.size(), 2u);
}

}  // namespace
