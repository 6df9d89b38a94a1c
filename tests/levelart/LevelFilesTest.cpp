// Every description, scene and catalogue file parses and names only files that the disc holds.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>

#include "levelart/LevelDisc.h"
#include "support/TempDir.h"
#include "tools/disc/DiscWriter.h"
#include "tools/disc/Fonts.h"
#include "tools/disc/LevelArt.h"
#include "tools/disc/TextTable.h"

namespace levelart {
namespace {

// Which disc folder an attribute's file lives in, by element and attribute.
struct NameRule {
    const char* element;
    const char* attribute;
    // Put in front of the attribute's value unchanged, so it must end in a slash: "WAV/" and
    // "x.wav" give "WAV/x.wav".
    const char* folder;
};

// Each row is applied to every matching element of every file, so an element may have several
// rows, as item has. An element that lacks its row's attribute yields an empty name, which is
// still checked unless the attribute is fon.
constexpr NameRule kRules[] = {
    {"image", "dib", "BMP/"},  {"anm", "src", "BMP/"},      {"item", "icon", "BMP/"},
    {"item", "name", "scr/"},  {"opponent", "src", "scr/"}, {"barrier", "src", "scr/"},
    {"sound", "wave", "WAV/"}, {"action", "fon", "BMP/"},
};

// Paths come back relative to scr with forward slashes, the form LoadXml is given throughout these
// tests.
std::vector<std::string> XmlFiles() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DiscFolder() / "scr")) {
        std::string relative = std::filesystem::relative(entry.path(), DiscFolder() / "scr").generic_string();
        // The level content's own folders: scenes and catalogues, barriers, objects.
        bool ours = relative.rfind("scene/", 0) == 0 || relative.rfind("barriers/", 0) == 0 ||
                    relative.rfind("objects/", 0) == 0;
        // The prefixes end in a slash, so descriptions lying directly in scr, such as hero.xml,
        // stay out of the list.
        if (ours && entry.path().extension() == ".xml") {
            files.push_back(relative);
        }
    }
    // Directory iteration has no guaranteed order; sorting keeps failures in the same order from
    // run to run.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(LevelFiles, EveryXmlFileParsesWithABootRoot) {
    std::vector<std::string> files = XmlFiles();
    // Without a minimum, an empty or misplaced folder would let the loop pass with nothing
    // checked.
    ASSERT_GT(files.size(), 40u);
    for (const std::string& file : files) {
        pugi::xml_document document = LoadXml(file);
        // A document without a root element gives a null node whose name is the empty string, so
        // it fails here as well.
        EXPECT_STREQ(document.document_element().name(), "boot") << file;
    }
}

TEST(LevelFiles, EveryNamedFileExists) {
    int checked = 0;
    for (const std::string& file : XmlFiles()) {
        pugi::xml_document document = LoadXml(file);
        for (const NameRule& rule : kRules) {
            for (const pugi::xml_node& node : Elements(document, rule.element)) {
                std::string name = node.attribute(rule.attribute).value();
                // An action may go without a fon. Such entries are left out of the count too, so
                // the total below stands for names really looked up.
                if (name.empty() && std::string(rule.attribute) == "fon") {
                    continue;
                }
                EXPECT_TRUE(DiscFileExists(rule.folder + name))
                    << file << ": <" << rule.element << " " << rule.attribute << "=\"" << name << "\">";
                ++checked;
            }
        }
    }
    // Guards against a rule table that no longer matches the files, which would otherwise pass by
    // finding nothing.
    EXPECT_GT(checked, 300);
}

TEST(LevelFiles, ScriptsLoadOnlyPicturesOnTheDisc) {
    for (const char* script : {"MainInt.scr", "select.scr", "load.scr", "save.scr"}) {
        // The script comes from the source tree, the pictures from the disc. Binary mode keeps
        // carriage returns visible, so a file with CR LF line ends fails the byte check below.
        std::ifstream in(std::string(BW_SOURCE_DIR) + "/data/scr/" + script, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string bytes = text.str();
        ASSERT_FALSE(bytes.empty()) << script;
        // Unsigned, so that bytes above 127 do not turn negative and are reported by their real
        // value.
        for (unsigned char c : bytes) {
            // The script reader stops arguments at such bytes, so none may appear anywhere.
            EXPECT_TRUE(c == '\n' || (c >= 32 && c < 127)) << script << " holds byte " << int(c);
        }
        std::regex load("LOADBMP\\(\"([^\"]+)\"\\)");
        int loads = 0;
        for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), load); it != std::sregex_iterator();
             ++it) {
            EXPECT_TRUE(DiscFileExists("BMP/" + (*it)[1].str())) << script << ": " << (*it)[1];
            ++loads;
        }
        EXPECT_GE(loads, 3) << script;
    }
}

TEST(LevelFiles, MainInterfaceHasEveryButtonItsScreenHandles) {
    std::ifstream in(std::string(BW_SOURCE_DIR) + "/data/scr/MainInt.scr");
    std::stringstream text;
    text << in.rdbuf();
    std::set<int> ids;
    // The second number is the button's id; the first is matched only to reach it.
    std::regex button("BUTTONBMP\\((\\d+),(\\d+),");
    const std::string bytes = text.str();
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), button); it != std::sregex_iterator();
         ++it) {
        ids.insert(std::stoi((*it)[2].str()));
    }
    // The sets must be equal, so an extra button fails just as a missing one does. An id used
    // twice counts once.
    EXPECT_EQ(
        ids, (std::set<int>{101, 102, 111, 112, 120, 130, 131, 140, 141, 142, 201, 202, 203, 204, 205, 999}));
    // Every button lies on the screen, which covers the display.
    std::regex placed("BUTTONBMP\\(\\d+,(\\d+),(\\d+),(\\d+),(\\d+),(\\d+),");
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), placed); it != std::sregex_iterator();
         ++it) {
        // In this pattern the id is group 1, so position and size are groups 2 to 5. A button at x
        // 700 with width 100 ends exactly at 800 and still passes.
        const int x = std::stoi((*it)[2].str()), y = std::stoi((*it)[3].str());
        const int w = std::stoi((*it)[4].str()), h = std::stoi((*it)[5].str());
        EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= 800 && y + h <= 600) << "button " << (*it)[1];
    }
    EXPECT_TRUE(DiscFileExists("BMP/int/b_dvigun.bmp"));
}

}  // namespace
}  // namespace levelart

namespace levelart {
namespace {

// Drawing again gives the same bytes: the disc can be rebuilt and compared.
TEST(LevelFiles, ScreensAndHudAreDrawnIdenticallyEveryTime) {
    TempDir again;
    disc::TextTable texts;
    disc::Fonts fonts;
    disc::DiscWriter out(again.Path().string(), "");
    // Prepare runs only once the texts have loaded, and both must succeed before anything is
    // drawn.
    ASSERT_TRUE(texts.Load(std::string(BW_SOURCE_DIR) + "/data/texts/ru.tsv") && out.Prepare());
    disc::Art art{texts, fonts, out};
    ASSERT_TRUE(disc::BuildConstructorScreens(art) && disc::BuildHud(art));
    int compared = 0;
    // The walk covers what was drawn just now, so disc pictures made by other steps need no
    // counterpart here.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(again.Path() / "BMP")) {
        if (!entry.is_regular_file()) {
            continue;
        }
        // Taken from the root and not from BMP, so the name keeps its "BMP/" prefix as
        // ReadDiscFile expects.
        std::string relative = std::filesystem::relative(entry.path(), again.Path()).generic_string();
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first iterator keep this from being read as a function
        // declaration.
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes, ReadDiscFile(relative)) << relative;
        ++compared;
    }
    EXPECT_GE(compared, 20);
}

}  // namespace
}  // namespace levelart
