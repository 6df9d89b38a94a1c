/*
 * Checks how the name of a saved game becomes a path in the games folder, and how a game changes
 * places with its previous version. The name mapping is tested with tables of strings alone, while
 * the swap works on real files in the folder that ScreenDisc configures. An empty result stands
 * for a name that gives no file, and the path function passes that on as an empty path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Cp1251.h"
#include "platform/Files.h"
#include "resources/Config.h"
#include "screens/SavedGameName.h"
#include "screens/ScreenDisc.h"

namespace {

std::string Cp(const std::string& utf8) {
    return platform::Utf8ToCp1251(utf8);
}

TEST(SavedGameName, OddNamesBecomeSafeFileNames) {
    // Separators become underscores first and then dots and spaces are trimmed at both ends:
    // "../../ETC" turns into ".._.._ETC" and then "_.._ETC". Control characters are dropped, NUL
    // included, which needs the explicit length 3 to get into the string. The last case shows that
    // the cut comes before the trimming: cut to the limit it ends in a space, which then goes too.
    const std::pair<std::string, std::string> cases[] = {
        {"SEA", "SEA"},
        {Cp("ДОМ"), Cp("ДОМ")},
        {"A/B", "A_B"},
        {"A\\B", "A_B"},
        {"../../ETC", "_.._ETC"},
        {"..\\X", "_X"},
        {"..", ""},
        {".", ""},
        {"", ""},
        {"   ", ""},
        {" .SEA. ", "SEA"},
        {".HIDDEN", "HIDDEN"},
        {"A\tB\nC", "ABC"},
        {std::string("A\0B", 3), "AB"},
        {"A\x7F", "A"},
        {"\x98X", "X"},  // the one byte of the code page that stands for no letter
        {"C:*?<>|\"", "C:*?<>|\""},
        {std::string(100, 'W'), std::string(kMaxSavedGameName, 'W')},
        {std::string(kMaxSavedGameName - 1, 'W') + " X", std::string(kMaxSavedGameName - 1, 'W')},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(SavedGameFileName(name), expected) << platform::Cp1251ToUtf8(name);
}

TEST(SavedGameName, MappingIsStable) {
    for (const char* name : {"../X", " A ", "B\\\\C", "..."}) {
        // A name that has already been mapped must come out unchanged, or one game could end up
        // under two files.
        const std::string once = SavedGameFileName(name);
        EXPECT_EQ(SavedGameFileName(once), once) << name;
    }
}

TEST(SavedGameName, PathsStayInsideTheGamesFolder) {
    ScreenDisc disc;
    const std::filesystem::path folder = platform::NativePath(disc.config->GamesFolder());
    const std::string names[] = {"SEA", "../../up", "..\\..\\up", "/abs", "a/../../b", Cp("Дом/сад")};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string path = SavedGamePath(*disc.config, name);
        ASSERT_FALSE(path.empty());
        const std::filesystem::path native = platform::NativePath(path);
        // The configured folder ends in a separator, so its parent_path is the folder itself. A
        // name that still held a separator would give a deeper or a higher parent.
        EXPECT_EQ(native.parent_path(), folder.parent_path());
        EXPECT_EQ(native.extension(), ".cci");
    }
    EXPECT_EQ(SavedGamePath(*disc.config, ".."), "");
    EXPECT_EQ(platform::NativePath(SavedGamePath(*disc.config, Cp("ДОМ"))),
              (folder.parent_path() / "ДОМ.cci").string());
}

// Swapping a game with its previous version takes the pictures along, also when one of them is missing.
TEST(SavedGameName, SwappingVersionsSwapsTheirPictures) {
    ScreenDisc disc;
    const std::filesystem::path folder = platform::NativePath(disc.config->GamesFolder());
    std::filesystem::create_directories(folder);
    const std::string game = (folder / "SEA.cci").string();
    const auto write = [](const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    };
    // A missing file reads as an empty text, so absence is checked separately with exists.
    const auto read = [](const std::string& path) {
        std::stringstream text;
        text << std::ifstream(path, std::ios::binary).rdbuf();
        return text.str();
    };
    write(game, "new");
    write(game + ".1", "old");
    write(game + ".png", "new picture");
    write(game + ".1.png", "old picture");
    ASSERT_TRUE(SwapWithPreviousVersion(game));
    EXPECT_EQ(read(game), "old");
    EXPECT_EQ(read(game + ".png"), "old picture");
    EXPECT_EQ(read(game + ".1.png"), "new picture");

    // After the first swap the old version is the current one, and now it loses its picture. The
    // second swap must bring the new version's picture back and leave none beside the old version.
    std::filesystem::remove(game + ".png");
    ASSERT_TRUE(SwapWithPreviousVersion(game));
    EXPECT_EQ(read(game), "new");
    EXPECT_FALSE(std::filesystem::exists(game + ".1.png")) << "the old version had no picture";
    EXPECT_EQ(read(game + ".png"), "new picture");
}

}  // namespace
