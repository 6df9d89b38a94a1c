/*
 * Builds the small set of game data that the screen tests run on. Flat-coloured bitmaps and short
 * movies are made in memory and handed to the base class, and then the constructor writes the
 * window scripts, the font, the cursors and one level with its catalogues as files. The functions
 * that return points repeat the layout used by the script writers, with buttons 20 pixels square
 * that start at x 10 and follow every 30 pixels, so the two sides must be changed together.
 */
#include "screens/ScreenDisc.h"

#include "formats/Anm.h"
#include "platform/Backend.h"
#include "resources/ScoreTable.h"

namespace {

constexpr uint32_t kBlue = 0x00FF0000;
constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kGrey = 0x00808080;

// Each frame is filled with a single palette index, so one pixel tells which frame is showing.
// Frame 2 has index 10 + 5 * 2 = 20, whose palette entry is (20, 235, 40). Index 255 is reached at
// frame 49, so at most 50 frames stay distinct.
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

// The function given to MakeBmp returns the palette index of each pixel. Most pictures are one
// plain colour that a test can look for. A few are split by column to show which part was drawn:
// the marker is coloured in its first ten columns, the icon in its left half, and the font sheet
// has white on the left.
std::vector<LibEntry> Bitmaps() {
    return {
        {"cursor.bmp", MakeBmp(4, 4, {kBlue, kWhite}, [](int, int) { return 1; })},
        {"btn.bmp", MakeBmp(20, 20, {kGrey}, [](int, int) { return 0; })},
        {"int\\dvig_sound.bmp", MakeBmp(495, 26, {ScreenDisc::kBarColour}, [](int, int) { return 0; })},
        {"int\\speed_on.bmp", MakeBmp(44, 44, {ScreenDisc::kStoneColour}, [](int, int) { return 0; })},
        {"int\\check.bmp", MakeBmp(48, 48, {ScreenDisc::kCheckColour}, [](int, int) { return 0; })},
        {"intr.anm", Movie(ScreenDisc::kIntroFrames)},
        {"out.anm", Movie(ScreenDisc::kIntroFrames)},
        {"font.bmp", MakeBmp(ScreenDisc::kGlyphWidth * 2, ScreenDisc::kGlyphHeight, {kBlue, kWhite},
                             [](int x, int) { return x < ScreenDisc::kGlyphWidth ? 1 : 0; })},
        {"int\\f_sel_ramka.bmp", MakeBmp(214, 166, {ScreenDisc::kFrameColour}, [](int, int) { return 0; })},
        {"int\\f_sel_sel.bmp",
         MakeBmp(228, 182, {kBlue, ScreenDisc::kMarkerColour}, [](int x, int) { return x < 10 ? 1 : 0; })},
        {"icon.bmp",
         MakeBmp(ScreenDisc::kIconWidth, ScreenDisc::kIconHeight, {ScreenDisc::kIconColour, kBlue},
                 [](int x, int) { return x < ScreenDisc::kIconWidth / 2 ? 0 : 1; })},
        {"man.bmp", MakeBmp(20, 40, {ScreenDisc::kActorColour}, [](int, int) { return 0; })},
        {"box.bmp", MakeBmp(40, 40, {ScreenDisc::kBarrierColour}, [](int, int) { return 0; })},
        {"int\\b_dvigun.bmp", MakeBmp(ScreenDisc::kKnobWidth, ScreenDisc::kKnobHeight,
                                      {ScreenDisc::kKnobColour}, [](int, int) { return 0; })},
        {"int\\hero1.bmp", MakeBmp(195, 175, {ScreenDisc::kHero1Colour}, [](int, int) { return 0; })},
        {"int\\hero2.bmp", MakeBmp(195, 175, {ScreenDisc::kHero2Colour}, [](int, int) { return 0; })},
    };
}

// Glyphs for printable ASCII and the Cyrillic letters, all one width, and a narrow caret.
std::string Font() {
    // All glyphs are cut from the same white block at (0, 0), so drawn text can be checked by
    // position and width but not by its letters.
    std::string text = "<boot dib=\"font.bmp\">\n";
    auto glyph = [&text](int code, int w) {
        text += "<item code=\"" + std::to_string(code) + "\" x=\"0\" y=\"0\" w=\"" + std::to_string(w) +
                "\" h=\"" + std::to_string(ScreenDisc::kGlyphHeight) + "\"/>\n";
    };
    for (int code = 32; code < 127; ++code)
        glyph(code, ScreenDisc::kGlyphWidth);
    for (int code = -64; code < 0; ++code)  // code page 1251 bytes 0xC0..0xFF as signed values
        glyph(code, ScreenDisc::kGlyphWidth);
    // The caret's code lies outside the byte range and so cannot clash with a character.
    glyph(1000, ScreenDisc::kCaretWidth);
    return text + "</boot>\n";
}

std::string Button(int id, int x, int y) {
    return "BUTTONBMP(1," + std::to_string(id) + "," + std::to_string(x) + "," + std::to_string(y) +
           ",20,20,0,0,0,0,0,0)\n";
}

// Places the buttons in the order given, whatever their ids: the first at x 10, the second at 40,
// the third at 70.
std::string FullScreen(const std::vector<int>& buttons) {
    std::string text = "IFINIT()\nINIT(0,0,800,600)\nLOADBMP(\"btn.bmp\")\n";
    int x = 10;
    for (int id : buttons) {
        text += Button(id, x, 10);
        x += 30;
    }
    return text;
}

// The window's corner is at (100, 100) on screen, while the button positions count from that
// corner. The default size suits dialogs that need only the row of three buttons.
std::string Dialog(int width = 200, int height = 100) {
    return "IFINIT()\nINIT(100,100," + std::to_string(width) + "," + std::to_string(height) +
           ")\nLOADBMP(\"btn.bmp\")\n" + Button(3000, 10, 10) + Button(3001, 40, 10) + Button(3002, 70, 10);
}

}  // namespace

// The bitmaps have to be ready before the base class is constructed; the scripts that name them
// are written afterwards in the body.
ScreenDisc::ScreenDisc() : UiEnvironment(Bitmaps()) {
    WriteScrFile("cursors.xml", "<boot><cursor type=\"arrow\" dib=\"cursor.bmp\" x=\"0\" y=\"0\"/></boot>");
    WriteScrFile("title.scr", FullScreen({901, 902, 903, 904, 905, 906}));
    WriteScrFile("sound.scr", FullScreen({301, 302, 303, 304, 305, 306, 307}));
    WriteScrFile("results.scr", FullScreen({301, 302, 303, 304}));
    WriteScrFile("about.scr", FullScreen({305}));
    for (const char* name : {"quest_exit.SCR", "quest_exit2.SCR", "quest_pause.SCR", "quest_retry1.SCR",
                             "quest_retry2.SCR", "quest.scr", "quest_save.SCR", "quest_del.SCR"})
        WriteScrFile(name, Dialog());
    // Room for both portraits below the buttons, and for the typed name.
    WriteScrFile("quest_hero.SCR", Dialog(420, 240));
    WriteScrFile("quest_name_player.SCR", Dialog(400, 200));
    WriteScrFile("shrift2.xml", Font());
    WriteScrFile("load.scr", FullScreen({301, 302, 303, 304}));
    WriteScrFile("save.scr", FullScreen({301, 302, 303, 304}));
    WriteScrFile("select.scr", FullScreen({301, 302, 303, 304, 305}));
    WriteLevel();
}

// A level 2400 pixels wide with ground at height 100, a hero, one walking actor and one box that the
// catalogues offer, and the constructor's screen with its buttons in a row along the top.
void ScreenDisc::WriteLevel() const {
    // The picture is 20 by 40, so the key point (10, 40) is the middle of its lower edge.
    auto actor = [](const std::string& name, const std::string& type) {
        return "<boot name='" + name + "' type='" + type +
               "' depth='0'><action name='idle' FrameRate='10'>"
               "<frame src='man.bmp' KeyX='10' KeyY='40' BoundY='40' BoundL='20'/></action></boot>";
    };
    // The two heroes have the same contents, so only the file name tells a test which one was
    // chosen.
    WriteScrFile("hero.xml", actor("Hero", "hero"));
    WriteScrFile("hero_alt.xml", actor("Hero", "hero"));
    WriteScrFile("walker.xml", actor("walker", "moving"));
    WriteScrFile("bonus.xml", actor("bonus", "bonus"));
    WriteScrFile("box.xml", "<boot><image dib='box.bmp'/><bound x='0' y='0' len='40'/></boot>");
    WriteScrFile(kLevel, LevelXml(""));
    WriteScrFile("scene/Scenes.xml", "<boot><item name='" + std::string(kLevel) +
                                         "' title='F' icon='icon.bmp' flip='0'/></boot>");
    WriteScrFile("scene/Opponents1.xml",
                 "<boot><item name='walker.xml' title='W' icon='icon.bmp' flip='0'/></boot>");
    WriteScrFile("scene/Barriers1.xml",
                 "<boot><item name='box.xml' title='B' icon='icon.bmp' flip='0'/></boot>");
    WriteScrFile("scene/Bonuses.xml",
                 "<boot><item name='bonus.xml' title='O' icon='icon.bmp' flip='0'/></boot>");
    // Offers the walker a second time, now with flip set, so the same actor file stands in two
    // catalogues with different settings.
    WriteScrFile("scene/mines.xml",
                 "<boot><item name='walker.xml' title='M' icon='icon.bmp' flip='1'/></boot>");
    std::string text = "IFINIT()\nINIT(0,0,800,600)\nLOADBMP(\"btn.bmp\")\n";
    // Uses the same array and the same spacing as MainButton, which finds a button's place by its
    // index in the array.
    for (size_t i = 0; i < std::size(kMainButtons); ++i)
        text += Button(kMainButtons[i], 10 + 30 * static_cast<int>(i), 10);
    WriteScrFile("MainInt.scr", text);
}

std::string ScreenDisc::LevelXml(const std::string& placements) {
    // The placements are inserted as they are between the opponents tags, so the caller must pass
    // complete elements or an empty text.
    return "<boot width='2400' id='1' name='Forest'><!-- kept --><layer name='work' DepthPercent='100'>"
           "<bound x='0' y='100' len='2400'/></layer><opponents>" +
           placements + "</opponents><barriers/></boot>";
}

Point ScreenDisc::MainButton(int id) {
    // Gives the button's centre: the third entry, index 2, is at 10 + 60 + 10 = 80. An unknown id
    // gives (-1, -1), which is outside the window.
    for (size_t i = 0; i < std::size(kMainButtons); ++i) {
        if (kMainButtons[i] == id)
            return Point{10 + 30 * static_cast<int>(i) + 10, 20};
    }
    return Point{-1, -1};
}

std::string ScreenDisc::Catalogue(const std::vector<std::string>& icons) {
    std::string text = "<boot>\n";
    for (size_t i = 0; i < icons.size(); ++i) {
        // Every fourth entry is flipped, beginning with item 3, so a list of at least four has
        // both kinds.
        text += "<item name=\"item" + std::to_string(i) + ".xml\" title=\"T" + std::to_string(i) +
                "\" icon=\"" + icons[i] + "\" flip=\"" + (i % 4 == 3 ? "1" : "0") + "\"/>\n";
    }
    return text + "</boot>\n";
}

Point ScreenDisc::ScreenButton(int id) {
    // Holds for scripts that list their ids from 301 without gaps: 303 is at 10 + 60 + 10 = 80. It
    // does not fit about.scr, where 305 stands alone in the first place.
    return Point{10 + 30 * (id - 301) + 10, 20};
}

Point ScreenDisc::TitleButton(int id) {
    return Point{10 + 30 * (id - 901) + 10, 20};
}

Point ScreenDisc::DialogButton(int id) {
    // In screen coordinates, with the dialog's corner added: 3001 is at 100 + 10 + 30 + 10 = 150,
    // and 120 is 100 + 10 plus half the button's height.
    return Point{100 + 10 + 30 * (id - 3000) + 10, 120};
}

void ScreenDisc::WriteScoreFile(int entries) const {
    ScoreTable table;
    // The scores fall by one from 1000, so the entries are added in ranking order and without
    // ties: P0 has 1000, P1 has 999. Zero entries write a table to which nothing was added.
    for (int i = 0; i < entries; ++i)
        table.Add("P" + std::to_string(i), "S", 1000 - i);
    table.Write("score.dat");
}
