/*
 * Tests how Config finds the game's data and which folders follow from it. The search and the disc
 * prompt run inside its constructor, so each test first lays out files in a temporary folder and
 * sets the backend's answers, then builds a Config and reads the result. The backend records the
 * messages shown, which tells a silent success from one that needed a prompt. WriteArchive makes
 * the smallest archive that counts as data. The later tests cover the search without cci.ini and
 * the user folders taken from the environment.
 */
#include "resources/Config.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "formats/LibArchive.h"
#include "graphics/Bitmap.h"
#include "platform/Cp1251.h"
#include "platform/Files.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

namespace {

using platform::MessageAnswer;
using platform::Utf8ToCp1251;

void WriteArchive(const TempDir& dir, const std::string& relative) {
    std::filesystem::create_directories(std::filesystem::path(dir.File(relative)).parent_path());
    // A failed assertion leaves this helper but not the calling test, and it compiles here because
    // the function returns void.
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
    // The value is used as a plain prefix with no separator added. That is why the cut value of 99
    // letters runs straight into "bmp.lib", while "disc\\" brings its own backslash.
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
        // Taken after the temporary folder is set up, since the result depends on the current
        // directory at that moment.
        const std::string expected =
            c.expectedPath == "*" ? platform::CurrentDirectory() + "\\" : c.expectedPath;
        if (!c.ini.empty())
            dir.Write("cci.ini", c.ini);
        WriteArchive(dir, c.archiveAt);

        Config config(backend);
        EXPECT_FALSE(config.Cancelled());
        EXPECT_TRUE(backend.messages.empty());
        ASSERT_NE(config.BmpArchive(), nullptr);
        EXPECT_EQ(config.DataPath(), expected);
        // An empty data path leaves the subfolders empty as well, rather than naming "scr\\" by
        // itself.
        EXPECT_EQ(config.ScrFolder(), expected.empty() ? "" : expected + "scr\\");
        EXPECT_EQ(config.BmpFolder(), expected.empty() ? "" : expected + "BMP\\");
        EXPECT_EQ(config.WavFolder(), expected.empty() ? "" : expected + "WAV\\");
        // Saved games stay under the current directory even when the data path points elsewhere.
        EXPECT_EQ(config.GamesFolder(), platform::CurrentDirectory() + "\\GAMES\\");
        // No scr.lib was written, and its absence brings no prompt: the archive is just null.
        EXPECT_EQ(config.ScrArchive(), nullptr);
    }
}

TEST(Config, FixedSettings) {
    TempDir dir(true);
    TestBackend backend;
    WriteArchive(dir, "bmp.lib");
    WriteArchive(dir, "scr.lib");
    Config config(backend);
    EXPECT_NE(config.ScrArchive(), nullptr);
    EXPECT_EQ(config.ScreenWidth(), 800);
    EXPECT_EQ(config.ScreenHeight(), 600);
    EXPECT_EQ(config.Volume1(), -1000);
    EXPECT_EQ(config.Volume2(), -1200);
    EXPECT_EQ(config.LevelWidth(), 0);
    EXPECT_TRUE(config.DataReachable());
}

TEST(Config, CancelledDiscPrompt) {
    TempDir dir(true);
    TestBackend backend;
    WriteArchive(dir, "scr.lib");
    // A file that isn't an archive counts as no disc, so the prompt appears although bmp.lib
    // exists. The good scr.lib beside it shows that a cancelled start leaves even a usable archive
    // unopened.
    dir.Write("bmp.lib", "damaged");
    backend.answers = {MessageAnswer::Cancel};
    Config config(backend);
    EXPECT_TRUE(config.Cancelled());
    EXPECT_EQ(config.BmpArchive(), nullptr);
    EXPECT_EQ(config.ScrArchive(), nullptr);  // nothing after the prompt is done
    ASSERT_EQ(backend.messages.size(), 1u);
    const auto& shown = backend.messages[0];
    EXPECT_EQ(shown.caption, Utf8ToCp1251("Внимание"));
    // The words of the prompt, then the folder searched and where cci.ini is looked for.
    const std::string words = Utf8ToCp1251("Вставьте диск с игрой \"Бриндлвик\"  и нажмите 'Повтор'");
    EXPECT_EQ(shown.text.substr(0, words.size()), words);
    // The prompt is in CP1251, so the folder has to be converted before it can be found in the
    // text.
    EXPECT_NE(shown.text.find(Utf8ToCp1251(dir.Path().string())), std::string::npos) << shown.text;
    EXPECT_NE(shown.text.find("cci.ini"), std::string::npos);
    EXPECT_EQ(shown.buttons, platform::MessageButtons::RetryCancel);

    // Reachability is looked up anew on each call: creating the BMP folder changes the answer of
    // the same Config.
    EXPECT_FALSE(config.DataReachable());
    std::filesystem::create_directory(dir.File("BMP"));
    EXPECT_TRUE(config.DataReachable());
}

TEST(Config, RetryAfterTheDiscAppears) {
    TempDir dir(true);
    TestBackend backend;
    backend.answers = {MessageAnswer::Retry, MessageAnswer::Retry};
    // The archive appears during the second prompt, so the first retry must fail and ask again,
    // and the second one succeeds. The hook has to be set before Config is built.
    backend.onMessage = [&](const TestBackend::ShownMessage&) {
        if (backend.messages.size() == 2)
            WriteArchive(dir, "bmp.lib");
    };
    Config config(backend);
    EXPECT_FALSE(config.Cancelled());
    EXPECT_EQ(backend.messages.size(), 2u);
    ASSERT_NE(config.BmpArchive(), nullptr);
    // The member was written as "a.bmp", so the lookup must not depend on case; 0 is the index of
    // the sole entry.
    EXPECT_EQ(config.BmpArchive()->Find("A.BMP"), 0);
}

TEST(ConfigPrompt, AnswerDecidesRetry) {
    TestBackend backend;
    backend.answers = {MessageAnswer::Retry, MessageAnswer::Cancel};
    // One call shows one message and returns true for Retry, false for Cancel; repeating the
    // search is left to the caller.
    EXPECT_TRUE(AskForDataDisc(backend, std::string(), platform::CurrentDirectory()));
    EXPECT_FALSE(AskForDataDisc(backend, std::string(), platform::CurrentDirectory()));
    EXPECT_EQ(backend.messages.size(), 2u);
}

// Without a cci.ini the disc is found by itself: the current folder, beside the program, then the installed
// data folder. A cci.ini still wins, and only an installed disc moves the player's files to the XDG folders.
TEST(Config, FindsTheDiscWithoutSettingsFile) {
    struct Case {
        const char* what;
        bool ini;            // a cci.ini naming "named\\"
        bool here;           // bmp.lib in the current folder
        bool beside;         // bmp.lib beside the program
        bool installed;      // bmp.lib in the installed folder
        std::string expect;  // "here", "named", "beside", "installed"
    };
    // From row to row the place that just won is taken away while the later ones stay, so each row
    // proves one step of the order.
    const std::vector<Case> cases = {
        {"the settings file wins", true, true, true, true, "named"},
        {"the current folder comes first", false, true, true, true, "here"},
        {"beside the program", false, false, true, true, "beside"},
        {"the installed data folder", false, false, false, true, "installed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir(true);
        TestBackend backend;
        // Both variables point into the temporary folder before Config is built, which keeps the
        // installed case out of the real user's folders.
        setenv("XDG_DATA_HOME", dir.File("xdg-data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", dir.File("xdg-config").c_str(), 1);
        if (c.ini) {
            dir.Write("cci.ini", "[Param]\nMoot=named\\\n");
            WriteArchive(dir, "named/bmp.lib");
        }
        if (c.here)
            WriteArchive(dir, "bmp.lib");
        if (c.beside)
            WriteArchive(dir, "prog/disc/bmp.lib");
        if (c.installed)
            WriteArchive(dir, "share/brindlewick/bmp.lib");
        DiscPlaces places{dir.File("prog/disc"), dir.File("share/brindlewick")};

        Config config(backend, Settings{}, places);
        ASSERT_NE(config.BmpArchive(), nullptr);
        EXPECT_TRUE(backend.messages.empty());
        const std::string here = platform::CurrentDirectory() + "\\";
        if (c.expect == "named") {
            EXPECT_EQ(config.DataPath(), "named\\");
        } else if (c.expect == "here") {
            EXPECT_EQ(config.DataPath(), ".\\");
        } else {
            const std::string folder = c.expect == "beside" ? "prog/disc" : "share/brindlewick";
            // DataPath uses backslashes, so it is converted before the comparison, and it ends in
            // a separator that File doesn't add.
            EXPECT_EQ(platform::NativePath(config.DataPath()), dir.File(folder) + "/");
        }
        EXPECT_EQ(config.Installed(), c.expect == "installed");
        if (c.expect == "installed") {
            EXPECT_EQ(platform::NativePath(config.GamesFolder()), dir.File("xdg-data/brindlewick/GAMES/"));
            EXPECT_EQ(platform::NativePath(config.UserFile("score.dat")),
                      dir.File("xdg-data/brindlewick/score.dat"));
            EXPECT_EQ(platform::NativePath(config.Folders().config), dir.File("xdg-config/brindlewick/"));
            // The test never makes this folder itself, so it must have been created while Config
            // was set up or asked for its paths.
            EXPECT_TRUE(std::filesystem::is_directory(dir.File("xdg-config/brindlewick")));
        } else {
            EXPECT_EQ(config.GamesFolder(), here + "GAMES\\");
            EXPECT_EQ(config.UserFile("score.dat"), here + "score.dat");
            EXPECT_EQ(config.Folders().config, here);
        }
        // The environment is shared by the whole process, so the values are removed before the
        // next case or test.
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
    }
}

TEST(ConfigUserFolders, XdgDefaultsUnderHome) {
    TempDir dir;
    const char* savedHome = std::getenv("HOME");
    // Copied because setenv may invalidate the pointer from getenv; afterwards the pointer is just
    // compared with null.
    const std::string home = savedHome != nullptr ? savedHome : "";
    setenv("HOME", dir.File("home").c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    // The XDG rules accept absolute paths alone, so this value must give the same default as an
    // unset variable, .config under HOME.
    setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
    const platform::XdgFolders folders = platform::XdgFoldersFor("brindlewick");
    EXPECT_EQ(folders.data, dir.File("home/.local/share/brindlewick"));
    EXPECT_EQ(folders.config, dir.File("home/.config/brindlewick"));
    unsetenv("XDG_CONFIG_HOME");
    if (savedHome != nullptr)
        setenv("HOME", home.c_str(), 1);
}

}  // namespace
