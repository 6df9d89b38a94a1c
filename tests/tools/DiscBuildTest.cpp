/*
 * Runs the disc-building tool as a child process and checks the folder it writes: two builds must
 * match byte for byte, scripts must cut their images from inside the bitmaps they load, and
 * pictures and movies must have the expected sizes. The two slow builds happen once for the suite,
 * and a failed one stops a test before its body starts. The tests share the first build and must
 * not change it, so the test that runs the tool again does so on a copy.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <thread>

#include "graphics/AnmMovie.h"
#include "graphics/Bitmap.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    // A file that can't be opened gives an empty vector, not an error; callers notice it later
    // through a failed load or a size check.
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadText(const fs::path& path) {
    std::vector<uint8_t> bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

std::map<std::string, std::vector<uint8_t>> AllFiles(const fs::path& root) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            // Keys are relative to the root, so trees in different temporary folders can be
            // compared by name. Folders themselves are skipped, which leaves an empty one out of
            // the map.
            files[fs::relative(entry.path(), root).string()] = ReadBytes(entry.path());
        }
    }
    return files;
}

int BuildDisc(const fs::path& out) {
    // The quotes keep a path with spaces in one shell argument. Just standard output is discarded,
    // so the tool's error messages still reach the test log.
    std::string command = std::string("\"") + BW_DISC_TOOL + "\" --data \"" + BW_DATA_DIR + "\" --out \"" +
                          out.string() + "\" > /dev/null";
    return std::system(command.c_str());
}

// Built twice at the same time into two folders; the other tests look at the first.
class DiscBuild : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        first_ = new TempDir();
        second_ = new TempDir();
        int results[2] = {-1, -1};
        // Each thread writes its own array element, and both are read only after the join, so no
        // lock is needed.
        std::thread other([&] { results[1] = BuildDisc(second_->Path() / "disc"); });
        results[0] = BuildDisc(first_->Path() / "disc");
        other.join();
        built_ = results[0] == 0 && results[1] == 0;
    }
    static void TearDownTestSuite() {
        delete first_;
        delete second_;
    }
    // A fatal failure in SetUp makes the framework skip the test body, so no test reads a
    // half-built disc.
    void SetUp() override { ASSERT_TRUE(built_) << "brindlewick-disc failed"; }

    static fs::path Disc() { return first_->Path() / "disc"; }

    static Bitmap LoadBitmap(const std::string& name) {
        Bitmap bitmap;
        // The result of the load is dropped here, so a caller must check IsLoaded. The name may
        // include a subfolder, as in "int/dvig_sound.bmp".
        bitmap.LoadFromFileBytes(ReadBytes(Disc() / "BMP" / name));
        return bitmap;
    }

    static TempDir* first_;
    static TempDir* second_;
    static bool built_;
};

TempDir* DiscBuild::first_ = nullptr;
TempDir* DiscBuild::second_ = nullptr;
bool DiscBuild::built_ = false;

TEST_F(DiscBuild, IsByteIdenticalEveryTime) {
    auto a = AllFiles(first_->Path() / "disc");
    auto b = AllFiles(second_->Path() / "disc");
    // Equal counts, together with every name of the first build being found in the second, prove
    // that both hold the same set of names.
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        ASSERT_TRUE(b.count(name)) << name;
        EXPECT_TRUE(bytes == b[name]) << name << " differs between two builds";
    }
    // An empty folder doesn't appear in the file maps, so this one is checked by itself.
    EXPECT_TRUE(fs::is_directory(Disc() / "WAV"));
}

// One parsed call: a quoted argument fills text, a number list fills numbers, and empty brackets
// leave both empty.
struct ScriptCommand {
    std::string keyword;
    std::vector<int> numbers;
    std::string text;
};

// Enough of the script syntax to check the disc's own scripts, which keep to plain ASCII lines.
std::vector<ScriptCommand> ParseScript(const std::string& text) {
    std::vector<ScriptCommand> commands;
    // The arguments run to the first closing bracket, so INIT(0,0,800,600) gives INIT and
    // "0,0,800,600". A bracket inside a quoted name would cut it short.
    std::regex command(R"(([A-Z]+)\(([^)]*)\))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), command); it != std::sregex_iterator();
         ++it) {
        ScriptCommand c{(*it)[1], {}, ""};
        std::string args = (*it)[2];
        if (!args.empty() && args[0] == '"') {
            // For "a.bmp" in quotes the closing quote is at 6, so 6 - 1 = 5 characters are taken
            // from position 1. Anything after that quote is ignored.
            c.text = args.substr(1, args.find('"', 1) - 1);
        } else if (!args.empty()) {
            std::stringstream list(args);
            std::string item;
            while (std::getline(list, item, ',')) {
                // std::stoi throws when an item has no leading number, which fails the test.
                c.numbers.push_back(std::stoi(item));
            }
        }
        commands.push_back(c);
    }
    return commands;
}

// Edges may touch: in a bitmap 30 wide, x 20 with w 10 fits and x 21 does not.
bool Inside(const Bitmap& bitmap, int x, int y, int w, int h) {
    return x >= 0 && y >= 0 && x + w <= bitmap.Width() && y + h <= bitmap.Height();
}

TEST_F(DiscBuild, ScriptsAreAsciiAndCutTheirImagesFromInsideTheirBitmaps) {
    int scripts = 0;
    for (const auto& entry : fs::directory_iterator(Disc() / "scr")) {
        std::string name = entry.path().filename().string();
        std::string ext = entry.path().extension().string();
        if (ext != ".scr" && ext != ".SCR") {
            continue;
        }
        ++scripts;
        std::string text = ReadText(entry.path());
        for (char c : text) {
            // Bytes from 128 up fail on either kind of char: as negative values they are below 32,
            // as positive ones they are above 126. Tabs and carriage returns fail too.
            ASSERT_TRUE(c == '\n' || (c >= 32 && c < 127))
                << name << " has a byte the reader treats as blank";
        }
        std::vector<Bitmap> bitmaps;
        // Holds x, y, width and height from the latest INIT. Until one is seen the size is zero,
        // so an image drawn before it fails the fit checks.
        int window[4] = {0, 0, 0, 0};
        for (const ScriptCommand& c : ParseScript(text)) {
            if (c.keyword == "INIT") {
                ASSERT_EQ(c.numbers.size(), 4u) << name;
                std::copy(c.numbers.begin(), c.numbers.end(), window);
            } else if (c.keyword == "LOADBMP") {
                // The bitmap is added even if it failed to load, so later numbers still follow the
                // order of the LOADBMP lines.
                bitmaps.push_back(LoadBitmap(c.text));
                EXPECT_TRUE(bitmaps.back().IsLoaded()) << name << ": " << c.text;
            } else if (c.keyword == "DRAWBMP") {
                ASSERT_EQ(c.numbers.size(), 7u) << name;
                ASSERT_LE(c.numbers[0], static_cast<int>(bitmaps.size())) << name;
                // Scripts number bitmaps from 1 in load order.
                const Bitmap& b = bitmaps[c.numbers[0] - 1];
                // The arguments are bitmap, target x and y, width, height, then source x and y.
                // The source must lie in the bitmap and the target must end within the window.
                EXPECT_TRUE(Inside(b, c.numbers[5], c.numbers[6], c.numbers[3], c.numbers[4])) << name;
                EXPECT_LE(c.numbers[1] + c.numbers[3], window[2]) << name;
                EXPECT_LE(c.numbers[2] + c.numbers[4], window[3]) << name;
            } else if (c.keyword == "BUTTONBMP") {
                ASSERT_EQ(c.numbers.size(), 12u) << name;
                ASSERT_LE(c.numbers[0], static_cast<int>(bitmaps.size())) << name;
                const Bitmap& b = bitmaps[c.numbers[0] - 1];
                int w = c.numbers[4], h = c.numbers[5];
                for (int image = 0; image < 3; ++image) {
                    // The three source corners follow the size in pairs: image 0 uses arguments 6
                    // and 7, image 1 uses 8 and 9, image 2 uses 10 and 11.
                    EXPECT_TRUE(Inside(b, c.numbers[6 + 2 * image], c.numbers[7 + 2 * image], w, h))
                        << name << " button " << c.numbers[1] << " image " << image;
                }
                EXPECT_LE(c.numbers[2] + w, window[2]) << name << " button " << c.numbers[1];
                EXPECT_LE(c.numbers[3] + h, window[3]) << name << " button " << c.numbers[1];
            }
        }
        EXPECT_LE(window[0] + window[2], 800) << name;
        EXPECT_LE(window[1] + window[3], 600) << name;
    }
    // Without a minimum, a folder with no scripts would pass, since the loop would check nothing.
    EXPECT_GE(scripts, 11);
}

TEST_F(DiscBuild, XmlFilesNameBitmapsThatExist) {
    std::string cursors = ReadText(Disc() / "scr" / "cursors.xml");
    std::regex dib("dib=\"([^\"]+)\"");
    int count = 0;
    for (auto it = std::sregex_iterator(cursors.begin(), cursors.end(), dib); it != std::sregex_iterator();
         ++it) {
        Bitmap bitmap = LoadBitmap((*it)[1]);
        EXPECT_TRUE(bitmap.IsLoaded()) << (*it)[1];
        EXPECT_EQ(bitmap.Width(), 32);
        bitmap.SetTransparentColour(0, 0, 255);
        EXPECT_TRUE(bitmap.HasTransparency()) << (*it)[1];
        ++count;
    }
    EXPECT_EQ(count, 5) << "arrow, take, hand, wait and delete";
    std::string font = ReadText(Disc() / "scr" / "shrift2.xml");
    std::smatch match;
    // The match points into the font string, so that string must stay alive while match is used.
    ASSERT_TRUE(std::regex_search(font, match, dib));
    EXPECT_TRUE(LoadBitmap(match[1]).IsLoaded());
}

TEST_F(DiscBuild, PicturesAndMoviesHaveTheirSizes) {
    Bitmap logo = LoadBitmap("vantorel.bmp");
    EXPECT_EQ(logo.Width(), 800);
    EXPECT_EQ(logo.Height(), 600);
    Bitmap bar = LoadBitmap("int/dvig_sound.bmp");
    EXPECT_GE(bar.Width(), 495);
    EXPECT_GE(bar.Height(), 26);
    for (const char* movie : {"intr.anm", "out.anm"}) {
        std::vector<uint8_t> bytes = ReadBytes(Disc() / "BMP" / movie);
        // Must be fatal: the reads below go as far as byte 33.
        ASSERT_GT(bytes.size(), 24u + 1064) << movie;
        int frames = bytes[8] | bytes[9] << 8;
        EXPECT_GE(frames, 36) << movie;
        EXPECT_LE(frames, 60) << movie;
        // Low byte first: 800 is stored as 32 then 3, and 32 + 3 * 256 = 800.
        EXPECT_EQ(bytes[24 + 4] | bytes[24 + 5] << 8, 800) << movie;
        EXPECT_EQ(bytes[24 + 8] | bytes[24 + 9] << 8, 600) << movie;
    }
}

// Green all over whatever the size: fitted without keeping proportions.
const char kGreenSvg[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\" preserveAspectRatio=\"none\">"
    "<rect width=\"10\" height=\"10\" fill=\"#00ff00\"/></svg>";

TEST_F(DiscBuild, ArtFolderReplacesJustTheNamedPictureAndMovie) {
    TempDir art;
    TempDir copy;
    art.Write("int/title.svg", std::string(kGreenSvg));
    art.Write("hero/boy_run.svg", std::string(kGreenSvg));
    const fs::path out = copy.Path() / "disc";
    // Starting from a finished disc lets the comparison below show what the limited run touched.
    fs::copy(Disc(), out, fs::copy_options::recursive);
    const std::string command = std::string("\"") + BW_DISC_TOOL + "\" --data \"" + BW_DATA_DIR +
                                "\" --out \"" + out.string() + "\" --art \"" + art.Path().string() +
                                "\" --only int/title.bmp,hero/boy_run.anm > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);

    const auto before = AllFiles(Disc());
    const auto after = AllFiles(out);
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [name, bytes] : before) {
        const bool replaced = name == "BMP/int/title.bmp" || name == "BMP/hero/boy_run.anm";
        // Checks both directions: the two named files must change and the others must not. A file
        // that vanished makes at() throw.
        EXPECT_EQ(after.at(name) != bytes, replaced) << name;
    }
    Bitmap title;
    ASSERT_TRUE(title.LoadFromFileBytes(after.at("BMP/int/title.bmp")));
    EXPECT_EQ(title.PaletteColour(title.PixelAt(400, 300, false)), 0x0000FF00u);
    AnmMovie run((out / "BMP/hero/boy_run.anm").string(), false, nullptr);
    ASSERT_TRUE(run.IsLoaded());
    run.SetFrame(run.FrameCount());
    const Bitmap* last = run.GetBitmap();
    EXPECT_EQ(last->PaletteColour(last->PixelAt(last->Width() / 2, last->Height() / 2, false)), 0x0000FF00u);
}

}  // namespace
