/*
 * Exercises packing, listing and extracting of lib archives through the library functions, and the
 * exit codes of the command-line tool. Source files are written to temporary folders, packed, and
 * read back through List, LibArchive or Extract, with Tree turning a folder into a map that can be
 * compared whole. The library calls report failure by returning false and filling an error string,
 * which the assertions print or search. Listing and extraction use an archive made earlier in the
 * same test, so the order of the steps matters.
 */
#include "tools/lib/LibPacker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include <sys/wait.h>

#include "formats/LibArchive.h"
#include "platform/Cp1251.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields an empty string, so a missing file and an empty one look
    // alike to the caller.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every regular file below root with its contents, keyed by relative path.
std::map<std::string, std::string> Tree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        // Folders themselves are passed over, so an empty folder makes no difference between two
        // trees.
        if (item.is_regular_file())
            files[item.path().lexically_relative(root).generic_string()] = ReadText(item);
    }
    return files;
}

TEST(LibPacker, PackListExtractRoundTrip) {
    TempDir source, work;
    // The explicit length keeps the zero byte; without it the string would end after "BM".
    source.Write("int/f_sel_ramka.bmp", std::string("BM\0\x01\x02", 5));
    source.Write("scene/Scenes.xml", "<boot/>");
    source.Write("empty.scr", "");
    source.Write("Замок.xml", "<boot name='castle'/>");
    const std::string archive = work.File("scr.lib");
    std::string error;
    ASSERT_TRUE(libtool::Pack(archive, source.Path().string(), error)) << error;

    std::ostringstream listing;
    ASSERT_TRUE(libtool::List(archive, listing, error)) << error;
    // The columns are name, data offset and size. Data lies back to back from 16: 16 + 0 = 16, 16
    // + 5 = 21, 21 + 7 = 28, so the empty entry shares its offset with the next one.
    EXPECT_EQ(listing.str(),
              "empty.scr\t16\t0\n"
              "int\\f_sel_ramka.bmp\t16\t5\n"
              "scene\\Scenes.xml\t21\t7\n"
              "Замок.xml\t28\t21\n");

    LibArchive packed(platform::Utf8ToCp1251(archive));
    ASSERT_TRUE(packed.IsOk());
    EXPECT_EQ(packed.Find(platform::Utf8ToCp1251("Замок.xml")), 3);

    ASSERT_TRUE(libtool::Extract(archive, work.File("out"), error)) << error;
    EXPECT_EQ(Tree(work.Path() / "out"), Tree(source.Path()));
}

TEST(LibPacker, PackingIsDeterministicAndSkipsTheArchiveItself) {
    TempDir source;
    source.Write("b.txt", "2");
    source.Write("a/c.txt", "3");
    std::string error;
    ASSERT_TRUE(libtool::Pack(source.File("self.lib"), source.Path().string(), error)) << error;
    const std::string first = ReadText(source.File("self.lib"));
    // The first run's archive now lies in the folder being packed. Taking it in would change the
    // bytes and raise the count from 2 to 3.
    ASSERT_TRUE(libtool::Pack(source.File("self.lib"), source.Path().string(), error)) << error;
    EXPECT_EQ(ReadText(source.File("self.lib")), first);
    EXPECT_EQ(LibArchive(source.File("self.lib")).Count(), 2);
}

TEST(LibPacker, RefusesNamesOfHundredBytes) {
    TempDir source, work;
    source.Write(std::string(60, 'd') + "/" + std::string(39, 'f'), "x");  // 100 bytes with the separator
    std::string error;
    EXPECT_FALSE(libtool::Pack(work.File("x.lib"), source.Path().string(), error));
    EXPECT_NE(error.find("100"), std::string::npos);
    EXPECT_FALSE(fs::exists(work.File("x.lib")));
}

TEST(LibPacker, ExtractRefusesNamesLeavingTheFolder) {
    const std::vector<std::pair<std::string, bool>> names = {
        {"a.bmp", true},
        {"int\\a.bmp", true},
        {"..\\evil.txt", false},
        {"int\\..\\..\\evil", false},
        {"\\abs.txt", false},
        {"/abs.txt", false},
        {"C:\\evil", false},
        {"a\\\\b", false},
        {"..", false},
        {"a/../../b", false},
        {"", false},
    };
    for (const auto& [name, safe] : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(libtool::IsSafeEntryName(name), safe);
    }

    TempDir work;
    // The good entry comes first, so checking each name only as it is written would leave good.txt
    // behind.
    ASSERT_TRUE(WriteLibArchive(work.File("evil.lib"), {{"good.txt", {'g'}}, {"..\\evil.txt", {'e'}}}));
    std::string error;
    // Extracting one level down means "..\evil.txt" would land in out, still inside the temporary
    // folder where the test can look for it.
    EXPECT_FALSE(libtool::Extract(work.File("evil.lib"), work.File("out/inner"), error));
    EXPECT_NE(error.find("evil.txt"), std::string::npos);
    EXPECT_FALSE(fs::exists(work.File("out/evil.txt")));
    EXPECT_FALSE(fs::exists(work.File("out/inner/good.txt")));  // nothing is written before the check
}

TEST(LibPacker, ToolExitCodes) {
    TempDir work;
    work.Write("in/a.txt", "a");
    const std::string tool = BW_LIB_TOOL;
    const auto run = [&](const std::string& arguments) {
        // The shell splits the arguments unquoted, so paths given to run must hold no spaces. An
        // end by signal gives -1, which matches no expected code.
        const int status = std::system((tool + " " + arguments + " >/dev/null 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    // Wrong usage gives 2, a failed operation 1 and success 0.
    EXPECT_EQ(run(""), 2);
    EXPECT_EQ(run("pack onlyone"), 2);
    EXPECT_EQ(run("frobnicate a b"), 2);
    EXPECT_EQ(run("list " + work.File("missing.lib")), 1);
    EXPECT_EQ(run("pack " + work.File("a.lib") + " " + work.File("in")), 0);
    EXPECT_EQ(run("list " + work.File("a.lib")), 0);
    EXPECT_EQ(run("extract " + work.File("a.lib") + " " + work.File("out")), 0);
    EXPECT_EQ(ReadText(work.File("out/a.txt")), "a");
}

}  // namespace
