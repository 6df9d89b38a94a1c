// Golden screenshots: the screens whose picture is their behaviour, shot headless on the built disc and
// compared at half size with the pictures checked in beside this file. A failure writes NAME-actual.png and
// NAME-diff.png into the build's golden folder and names them.
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "flows/FlowRunner.h"
#include "support/Golden.h"

namespace {

// The build supplies these folders. The first is only read in a normal run and is written to when
// the golden pictures are being updated.
const std::filesystem::path kGoldens = BW_GOLDEN_DIR;
const std::filesystem::path kOutput = BW_GOLDEN_OUT;
const std::filesystem::path kReplays = BW_REPLAY_DIR;
const std::filesystem::path kScripts = BW_SCRIPT_DIR;
// The title's layout is read from the script sources, the other two from the built disc.
const std::filesystem::path kDiscScripts = std::filesystem::path(BW_DISC_DIR) / "scr";

// A channel may be off by this much after halving before the pixel counts as changed, and this many pixels
// in a thousand may change before the picture does.
constexpr int kChannelTolerance = 24;
// The limit is taken from the halved picture, so it shrinks along with the area a golden compares.
constexpr int kChangedPerThousand = 2;

using Picture = FlowRunner::Shot;

bool WritePng(const std::filesystem::path& path, const Picture& picture) {
    std::vector<uint8_t> bytes;
    // Three bytes a pixel, unpacked from 0xRRGGBB in the order that PNG_FORMAT_RGB expects.
    bytes.reserve(picture.rgb.size() * 3);
    for (uint32_t c : picture.rgb) {
        bytes.push_back(static_cast<uint8_t>(c >> 16));
        bytes.push_back(static_cast<uint8_t>(c >> 8));
        bytes.push_back(static_cast<uint8_t>(c));
    }
    // The simplified libpng interface wants the structure zeroed and its version set before use.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 lets libpng work it out from the width and format, which fits because the
    // rows are packed without gaps.
    return png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr) != 0;
}

// The area of the shot, each 2x2 block averaged: small files, and single-pixel noise does not count.
Picture Halved(const Picture& shot, Rect area) {
    Picture half;
    // Integer division drops the last column of an odd width, and likewise the last row of an odd
    // height, so the 2x2 blocks never reach past the area.
    half.width = area.Width() / 2;
    half.height = area.Height() / 2;
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            uint32_t sum[3] = {0, 0, 0};
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    // The area must lie inside the shot, as the index is not checked here; the
                    // test makes sure of the shot's size first.
                    const uint32_t c = shot.rgb[static_cast<size_t>(area.top + 2 * y + dy) * shot.width +
                                                static_cast<size_t>(area.left + 2 * x + dx)];
                    // k = 0, 1, 2 shifts by 16, 8 and 0, so the sums are red, green and blue.
                    for (int k = 0; k < 3; ++k)
                        sum[k] += (c >> (16 - 8 * k)) & 0xFF;
                }
            }
            // Four channel values add up to at most 1020, so a quarter of that fits in eight bits
            // and cannot spill into the next channel.
            half.rgb.push_back((sum[0] / 4) << 16 | (sum[1] / 4) << 8 | sum[2] / 4);
        }
    }
    return half;
}

bool Near(uint32_t a, uint32_t b) {
    // Each channel is judged alone: a difference of 24 still passes and 25 does not, however close
    // the other two are.
    for (int shift = 0; shift <= 16; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
            kChannelTolerance)
            return false;
    }
    return true;
}

// The expected picture dimmed to grey, with every changed pixel in red; how many changed in changed.
Picture Difference(const Picture& expected, const Picture& actual, int& changed) {
    Picture diff = expected;
    changed = 0;
    // Indexes both pictures by the expected one's size, so the caller must have checked that their
    // dimensions agree.
    for (size_t i = 0; i < expected.rgb.size(); ++i) {
        const uint32_t c = expected.rgb[i];
        // Squeezes the brightness into a narrow band, 0 + 40 for black up to 765 / 9 + 40 = 125
        // for white, so that pure red stands out anywhere.
        const uint32_t grey = (((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF)) / 9 + 40;
        diff.rgb[i] = grey << 16 | grey << 8 | grey;
        if (!Near(c, actual.rgb[i])) {
            diff.rgb[i] = 0xFF0000;
            ++changed;
        }
    }
    return diff;
}

// A file that cannot be opened gives an empty string rather than an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A recorded replay with a shot taken msBeforeEnd before its dump.
std::string ReplayShot(const char* replay, int msBeforeEnd) {
    std::istringstream lines(ReadFile(kReplays / (std::string(replay) + ".script")));
    std::string text;
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find(" dump ") != std::string::npos) {
            // Skips the three characters of "at " to read the time. With msBeforeEnd 200 the line
            // "at 5000 dump ..." is preceded by "at 4800 shot golden.png"; with 0 the shot has the
            // dump's own time but still comes before it.
            const int end = std::atoi(line.c_str() + 3);
            text += "at " + std::to_string(end - msBeforeEnd) + " shot golden.png\n";
        }
        // Each recorded line is kept, the dump too, so the replay itself runs as it was recorded.
        text += line + "\n";
    }
    return text;
}

// The places the scripts click, read from the screens' own layouts.
struct Screens {
    // The layouts are loaded as the object is built; the test checks all three before any script
    // asks them for a position.
    ScreenLayout title{kScripts / "title.scr"};
    ScreenLayout main{kDiscScripts / "MainInt.scr"};
    ScreenLayout select{kDiscScripts / "select.scr"};

    // The middle of a catalogue cell (0..5).
    Point Cell(int k) const {
        // Three cells to a row, 225 apart. Cell 4 is column 1 of the second row: 30 + 225 + 100 =
        // 355 to the right of the origin and 235 + 75 = 310 below it.
        return Point{select.Origin().x + 30 + 225 * (k % 3) + 100,
                     select.Origin().y + (k < 3 ? 45 : 235) + 75};
    }
    // The three timelines build on one another: Constructor continues this one and HeroSelection
    // continues Constructor, so a change of timing here moves all the later steps.
    Timeline Menu() const {
        Timeline t(2000);
        t.Do("char 32", 600);
        return t;
    }
    Timeline Constructor(int scene) const {
        Timeline t = Menu();
        // Opens the scene picker, chooses the cell and confirms; the scene is a cell number from 0
        // to 5.
        t.Click(title.Centre(903), 500).Click(Cell(scene), 200).Click(select.Centre(304), 1000);
        return t;
    }
    Timeline HeroSelection() const {
        Timeline t = Constructor(0);
        t.Click(main.Centre(130), 1500);
        return t;
    }
};

std::string Shot(Timeline t) {
    // The file name must match the one the test asks the runner for. Quitting afterwards ends the
    // run, so its exit code can be checked.
    return t.Do("shot golden.png", 100).Do("quit").Text();
}

constexpr Rect kWholeScreen{0, 0, 800, 600};

struct Golden {
    const char* name;
    // A function rather than finished text, because the table is static and the layouts are loaded
    // only when a test runs.
    std::function<std::string(const Screens&)> script;
    // In coordinates of the full 800 by 600 shot, before halving.
    Rect area = kWholeScreen;
};

// The name serves as the test's name and the picture's file name, so it must be unique and use
// only letters, digits and underscores.
const Golden kGoldenPictures[] = {
    {"title", [](const Screens& s) { return Shot(s.Menu()); }},
    {"scene_picker", [](const Screens& s) { return Shot(s.Menu().Click(s.title.Centre(903), 500)); }},
    {"load_list", [](const Screens& s) { return Shot(s.Menu().Click(s.title.Centre(902), 500)); }},
    {"sound_settings", [](const Screens& s) { return Shot(s.Menu().Click(s.title.Centre(901), 500)); }},
    {"score_table", [](const Screens& s) { return Shot(s.Menu().Click(s.title.Centre(904), 500)); }},
    {"about", [](const Screens& s) { return Shot(s.Menu().Click(s.title.Centre(905), 500)); }},
    {"constructor_meadow", [](const Screens& s) { return Shot(s.Constructor(0)); }},
    {"constructor_town", [](const Screens& s) { return Shot(s.Constructor(1)); }},
    {"constructor_winter", [](const Screens& s) { return Shot(s.Constructor(2)); }},
    {"constructor_seaside", [](const Screens& s) { return Shot(s.Constructor(3)); }},
    {"constructor_night", [](const Screens& s) { return Shot(s.Constructor(4)); }},
    {"constructor_sweets", [](const Screens& s) { return Shot(s.Constructor(5)); }},
    {"exit_question", [](const Screens& s) { return Shot(s.Constructor(0).Click(s.main.Centre(999), 500)); }},
    {"save_name", [](const Screens& s) { return Shot(s.Constructor(0).Click(s.main.Centre(112), 500)); }},
    {"hero_selection", [](const Screens& s) { return Shot(s.HeroSelection()); }},
    {"run", [](const Screens& s) { return Shot(s.HeroSelection().Do("char 13", 1500).Hold("right", 800)); }},
    // The points, the medals and the hearts, every one lost to the traps.
    {"hud", [](const Screens&) { return ReplayShot("lost_run", 0); }, Rect{0, 0, 800, 100}},
    {"results_card", [](const Screens&) { return ReplayShot("finished_run", 0); }},
};

// GoogleTest finds this by argument lookup and prints the name; without it a failure would show
// the raw bytes of the struct.
void PrintTo(const Golden& golden, std::ostream* out) {
    *out << golden.name;
}

class GoldenTest : public testing::TestWithParam<Golden> {};

TEST_P(GoldenTest, LooksAsExpected) {
    const Golden& golden = GetParam();
    const Screens screens;
    ASSERT_TRUE(screens.title.IsOk() && screens.main.IsOk() && screens.select.IsOk());
    FlowRunner runner(BW_DISC_DIR);
    const auto run = runner.Run(golden.script(screens), "--seed 1 --max-ticks 20000");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const Picture shot = ReadPicture(runner.ShotPath("golden.png"));
    // The size is checked exactly because Halved reads the area without testing its bounds.
    ASSERT_TRUE(shot.IsOk() && shot.width == 800 && shot.height == 600) << "no shot";
    const Picture actual = Halved(shot, golden.area);
    const std::filesystem::path expectedFile = kGoldens / (std::string(golden.name) + ".png");
    // When updating, the halved shot becomes the new expected picture and the test ends before any
    // comparison.
    if (UpdatingGolden()) {
        ASSERT_TRUE(WritePng(expectedFile, actual));
        std::cout << "rewrote " << expectedFile.string() << "\n";
        return;
    }
    const Picture expected = ReadPicture(expectedFile);
    ASSERT_TRUE(expected.IsOk()) << "no golden picture " << expectedFile;
    // Difference walks both pictures with one index, so a size mismatch has to stop the test here.
    ASSERT_EQ(expected.width, actual.width);
    ASSERT_EQ(expected.height, actual.height);
    int changed = 0;
    const Picture diff = Difference(expected, actual, changed);
    // Multiplies before dividing, as 2 / 1000 alone would be 0. The whole screen halves to 400 by
    // 300 = 120000 pixels and allows 240 changes; the strip of 100 rows halves to 20000 and allows
    // 40.
    const int allowed = static_cast<int>(expected.rgb.size()) * kChangedPerThousand / 1000;
    if (changed <= allowed)
        return;
    // Reached only on a failure, so a passing test writes no pictures.
    std::filesystem::create_directories(kOutput);
    const std::filesystem::path actualFile = kOutput / (std::string(golden.name) + "-actual.png");
    const std::filesystem::path diffFile = kOutput / (std::string(golden.name) + "-diff.png");
    WritePng(actualFile, actual);
    WritePng(diffFile, diff);
    ADD_FAILURE() << golden.name << ": " << changed << " of " << expected.rgb.size()
                  << " pixels changed (at most " << allowed << " may)\n  expected " << expectedFile.string()
                  << "\n  actual   " << actualFile.string() << "\n  changes  " << diffFile.string()
                  << "\n(a deliberate change rewrites the golden pictures with BW_UPDATE_GOLDEN=1)";
}

INSTANTIATE_TEST_SUITE_P(Screens, GoldenTest, testing::ValuesIn(kGoldenPictures),
                         [](const testing::TestParamInfo<Golden>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
