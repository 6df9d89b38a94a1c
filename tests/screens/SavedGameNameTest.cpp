#include <gtest/gtest.h>

#include <filesystem>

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
        const std::string once = SavedGameFileName(name);
        EXPECT_EQ(SavedGameFileName(once), once) << name;
    }
}

TEST(SavedGameName, PathsStayInsideTheGamesFolder) {
    ScreenDisc disc;
    const std::filesystem::path folder = platform::NativePath(TheConfig->GamesFolder());
    const std::string names[] = {"SEA", "../../up", "..\\..\\up", "/abs", "a/../../b", Cp("Дом/сад")};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string path = SavedGamePath(name);
        ASSERT_FALSE(path.empty());
        const std::filesystem::path native = platform::NativePath(path);
        EXPECT_EQ(native.parent_path(), folder.parent_path());
        EXPECT_EQ(native.extension(), ".cci");
    }
    EXPECT_EQ(SavedGamePath(".."), "");
    EXPECT_EQ(platform::NativePath(SavedGamePath(Cp("ДОМ"))), (folder.parent_path() / "ДОМ.cci").string());
}

}  // namespace
