#include "screens/ScreenDisc.h"

#include "platform/Messages.h"
#include "tools/anm/AnmEncoder.h"
#include "world/ScoreTable.h"

namespace {

constexpr uint32_t kBlue = 0x00FF0000;
constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kGrey = 0x00808080;

std::vector<uint8_t> Movie(int frames) {
    anm::Palette palette{};
    for (int i = 0; i < 256; ++i)
        palette[i] = anm::PaletteColour{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 40};
    anm::AnmEncoder encoder(ScreenDisc::kMovieWidth, ScreenDisc::kMovieHeight, palette);
    for (int f = 0; f < frames; ++f) {
        std::vector<uint8_t> pixels(ScreenDisc::kMovieWidth * ScreenDisc::kMovieHeight,
                                    static_cast<uint8_t>(10 + 5 * f));
        encoder.AddFrame(pixels);
    }
    return encoder.Finish();
}

std::vector<LibEntry> Bitmaps() {
    return {
        {"cursor.bmp", MakeBmp(4, 4, {kBlue, kWhite}, [](int, int) { return 1; })},
        {"btn.bmp", MakeBmp(20, 20, {kGrey}, [](int, int) { return 0; })},
        {"int\\dvig_sound.bmp", MakeBmp(495, 26, {ScreenDisc::kBarColour}, [](int, int) { return 0; })},
        {"intr.anm", Movie(ScreenDisc::kIntroFrames)},
        {"out.anm", Movie(ScreenDisc::kIntroFrames)},
    };
}

std::string Button(int id, int x, int y) {
    return "BUTTONBMP(1," + std::to_string(id) + "," + std::to_string(x) + "," + std::to_string(y) +
           ",20,20,0,0,0,0,0,0)\n";
}

std::string FullScreen(const std::vector<int>& buttons) {
    std::string text = "IFINIT()\nINIT(0,0,800,600)\nLOADBMP(\"btn.bmp\")\n";
    int x = 10;
    for (int id : buttons) {
        text += Button(id, x, 10);
        x += 30;
    }
    return text;
}

std::string Dialog() {
    return "IFINIT()\nINIT(100,100,200,100)\nLOADBMP(\"btn.bmp\")\n" + Button(3000, 10, 10) +
           Button(3001, 40, 10) + Button(3002, 70, 10);
}

}  // namespace

ScreenDisc::ScreenDisc() : UiEnvironment(Bitmaps()) {
    WriteScrFile("cursors.xml", "<boot><cursor type=\"arrow\" dib=\"cursor.bmp\" x=\"0\" y=\"0\"/></boot>");
    WriteScrFile("title.scr", FullScreen({901, 902, 903, 904, 905, 906}));
    WriteScrFile("sound.scr", FullScreen({301, 302, 303, 304, 305}));
    WriteScrFile("results.scr", FullScreen({301, 302, 303, 304}));
    WriteScrFile("about.scr", FullScreen({305}));
    for (const char* name : {"quest_exit.SCR", "quest_exit2.SCR", "quest_pause.SCR", "quest_retry1.SCR",
                             "quest_retry2.SCR", "quest.scr"})
        WriteScrFile(name, Dialog());
}

Point ScreenDisc::TitleButton(int id) {
    return Point{10 + 30 * (id - 901) + 10, 20};
}

Point ScreenDisc::DialogButton(int id) {
    return Point{100 + 10 + 30 * (id - 3000) + 10, 120};
}

void ScreenDisc::WriteScoreFile(int entries) const {
    ScoreTable table;
    for (int i = 0; i < entries; ++i)
        table.Add("P" + std::to_string(i), "S", 1000 - i);
    table.Write("score.dat");
}

int32_t RecordingRoot::Pack(Point p) {
    return msg::PackPoint(p.x, p.y);
}
