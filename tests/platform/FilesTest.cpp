/*
 * Checks file access by names written in any letter case, with either slash and in code page 1251,
 * on a disk that holds case-sensitive UTF-8 names. NativePath turns such a name into the real one,
 * and the tests for opening, listing, making folders and reading ini files pass names in the wrong
 * case to show that they resolve them too. Each test works in its own TempDir, so the tests share
 * no files.
 */
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Cp1251.h"
#include "support/TempDir.h"

namespace {

using platform::NativePath;

// A missing file gives a marker text instead of an empty string, so the checks below can tell it
// from a file with no bytes.
std::string Read(const std::string& path) {
    const auto bytes = platform::ReadWholeFile(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

TEST(NativePath, FindsEachComponentIgnoringCase) {
    TempDir dir;
    dir.Write("Disc/BMP/Int/X.bmp", "x");
    dir.Write("Дом/Ёлка.txt", "tree");
    const std::string base = dir.Folder();
    EXPECT_EQ(NativePath(base + "disc\\bmp\\int\\x.BMP"), dir.File("Disc/BMP/Int/X.bmp"));
    EXPECT_EQ(NativePath(base + "DISC/Bmp/INT/x.bmp"), dir.File("Disc/BMP/Int/X.bmp"));
    // The whole path, folder included, is passed as 1251 bytes, while the expected result is the
    // UTF-8 name on disk. Case folding therefore has to work for Cyrillic as well as Latin
    // letters.
    EXPECT_EQ(NativePath(platform::Utf8ToCp1251(base + "дОМ\\ёЛКА.TXT")), dir.File("Дом/Ёлка.txt"));
    EXPECT_EQ(Read(platform::Utf8ToCp1251(base + "ДОМ\\ЁЛКА.txt")), "tree");
}

TEST(NativePath, KeepsWhatCannotBeFound) {
    TempDir dir;
    dir.Write("Disc/a.txt", "a");
    // The existing folder is matched, the missing rest stays as written (so new files land there).
    EXPECT_EQ(NativePath(dir.Folder() + "DISC\\New\\b.txt"), dir.File("Disc/New/b.txt"));
    EXPECT_EQ(NativePath("plain\\relative\\name"), "plain/relative/name");
    // A name the code page cannot spell is never taken for another one.
    dir.Write("Disc/日b.txt", "x");
    // If 日 were just dropped, as Utf8ToCp1251 does, the entry would read b.txt and match B.txt
    // when case is ignored.
    EXPECT_EQ(NativePath(dir.Folder() + "disc\\B.txt"), dir.File("Disc/B.txt"));
}

TEST(File, ReadsSeeksAndMeasures) {
    TempDir dir;
    dir.Write("f.bin", "0123456789");
    platform::File file = platform::File::OpenRead(dir.File("F.BIN"));
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.Length(), 10);
    EXPECT_EQ(file.Seek(4), 4);
    char buffer[16] = {};
    // From offset 4 of 10 bytes only 6 are left, so the read is short. The zeroed buffer supplies
    // the terminator for the string check.
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 6u);
    EXPECT_STREQ(buffer, "456789");
    EXPECT_EQ(file.Seek(-1), -1);

    platform::File moved = std::move(file);
    // Moving hands over the open file, and the source must report itself closed so that only one
    // object owns it.
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(moved.IsOpen());
    EXPECT_FALSE(platform::File::OpenRead(dir.File("missing")).IsOpen());
    EXPECT_FALSE(platform::File::OpenRead(dir.Folder()).IsOpen());
    EXPECT_FALSE(platform::ReadWholeFile(dir.File("missing")).has_value());
}

TEST(WriteFileAtomically, ReplacesTheFile) {
    TempDir dir;
    dir.Write("score.dat", "old");
    ASSERT_TRUE(platform::WriteFileAtomically(dir.File("score.dat"), "new!", 4));
    EXPECT_EQ(Read(dir.File("score.dat")), "new!");
    // Zero bytes must still create the file: Read would give the missing marker if it did not
    // exist.
    ASSERT_TRUE(platform::WriteFileAtomically(dir.File("fresh.dat"), "", 0));
    EXPECT_EQ(Read(dir.File("fresh.dat")), "");
    // No temporary file is left behind.
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        entries += entry.is_regular_file();
    EXPECT_EQ(entries, 2);
}

TEST(WriteFileAtomically, FailsAndKeepsTheOldStateWhenItCannotWrite) {
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "folder");
    // The target name belongs to a folder, which a file cannot replace. The call has to fail and
    // leave the folder in place.
    EXPECT_FALSE(platform::WriteFileAtomically(dir.File("folder"), "x", 1));
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "folder"));
    EXPECT_FALSE(platform::WriteFileAtomically(dir.File("nowhere/score.dat"), "x", 1));

    dir.Write("ro/score.dat", "old");
    // Without write permission on the folder no entry can be created or renamed in it, though its
    // files can still be read.
    std::filesystem::permissions(dir.Path() / "ro",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool wrote = platform::WriteFileAtomically(dir.File("ro/score.dat"), "new", 3);
    // Write permission is given back before the checks, since the files in the folder could not be
    // deleted without it.
    std::filesystem::permissions(dir.Path() / "ro", std::filesystem::perms::owner_all);
    // A privileged user may write anyway; then the write must be whole.
    EXPECT_EQ(Read(dir.File("ro/score.dat")), wrote ? "new" : "old");
    const auto entries = std::distance(std::filesystem::directory_iterator(dir.Path() / "ro"),
                                       std::filesystem::directory_iterator());
    EXPECT_EQ(entries, 1);
}

TEST(Directories, MakeAndListWithPatterns) {
    TempDir dir;
    EXPECT_TRUE(platform::MakeDirectory(dir.Folder() + "GAMES\\"));
    EXPECT_TRUE(platform::MakeDirectory(dir.Folder() + "games"));  // already there, any case
    dir.Write("GAMES/b.cci", "");
    dir.Write("GAMES/A.CCI", "");
    dir.Write("GAMES/Игра.cci", "");
    dir.Write("GAMES/c.cci.bak", "");
    dir.Write("GAMES/notes.txt", "");
    dir.Write("GAMES/日本.cci", "");  // no code page 1251 name: the game could not open it
    // A folder whose name fits *.cci must not be listed, because only files count.
    std::filesystem::create_directories(dir.Path() / "GAMES" / "sub.cci");

    struct Case {
        const char* pattern;
        std::vector<std::string> names;
    };
    // The order of names matters in the comparison: A.CCI comes before b.cci and the Cyrillic name
    // comes last. A pattern has to cover the whole name, so *.cci leaves out c.cci.bak, and ?
    // stands for one character, so it leaves out the four-letter Игра.
    const Case cases[] = {
        {"*.cci", {"A.CCI", "b.cci", platform::Utf8ToCp1251("Игра.cci")}},
        {"*.CCI", {"A.CCI", "b.cci", platform::Utf8ToCp1251("Игра.cci")}},
        {"?.cci", {"A.CCI", "b.cci"}},
        {"*.txt", {"notes.txt"}},
        {"*", {"A.CCI", "b.cci", "c.cci.bak", "notes.txt", platform::Utf8ToCp1251("Игра.cci")}},
        {"*.wav", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::ListDirectory(dir.Folder() + "games\\", c.pattern), c.names) << c.pattern;
    }
    EXPECT_TRUE(platform::ListDirectory(dir.Folder() + "none\\", "*").empty());
}

TEST(ReadIniString, ReadsLikeThePrivateProfileReader) {
    TempDir dir;
    dir.Write("cci.ini",
              "; settings\r\n[Other]\r\nMoot=wrong\r\n[param]\r\n  moot = D:\\  "
              "\r\nEmpty=\r\nNoEquals\r\n[Last]\nKey=v\nQuoted=\"D:\\\"\nHalf=\"x");
    const std::string ini = dir.File("CCI.INI");
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    // Moot must come from [param] and not from the earlier [Other]. Blanks around key and value
    // are cut, and a pair of quotes is removed while a single one stays. An empty value is
    // returned as empty; the default is for a missing section, a missing key or a line without an
    // equals sign.
    const Case cases[] = {
        {"Param", "Moot", "D:\\"},     {"PARAM", "MOOT", "D:\\"},  {"Param", "Empty", ""},
        {"Param", "Missing", "dflt"},  {"Nope", "Moot", "dflt"},   {"Last", "Key", "v"},
        {"Param", "NoEquals", "dflt"}, {"Last", "Quoted", "D:\\"}, {"Last", "Half", "\"x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::ReadIniString(ini, c.section, c.key, "dflt"), c.expected)
            << c.section << "/" << c.key;
    }
    EXPECT_EQ(platform::ReadIniString(dir.File("missing.ini"), "Param", "Moot", ".\\"), ".\\");
}

}  // namespace
