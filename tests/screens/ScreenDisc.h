#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/DDWindow.h"
#include "ui/UiFixture.h"

// A tiny data disc as the current folder: a cursor set, a button sheet, the volume bar, a 24-frame intro
// and outro, a font, catalogue frames and an icon, a small level with its catalogues, and scripts for the
// title, the dialogs, the menu screens, the saved games list, the catalogue and the constructor, each button
// 20x20.
class ScreenDisc : public UiEnvironment {
  public:
    static constexpr int kIntroFrames = 24;
    static constexpr int kMovieWidth = 40;
    static constexpr int kMovieHeight = 30;
    static constexpr uint32_t kBarColour = 0x0000C000;
    static constexpr uint32_t kStoneColour = 0x0000A0E0;
    static constexpr uint32_t kCheckColour = 0x00E0A000;
    static constexpr int kGlyphWidth = 10;
    static constexpr int kGlyphHeight = 12;
    static constexpr int kCaretWidth = 2;
    static constexpr uint32_t kFrameColour = 0x00C0C0C0;
    static constexpr uint32_t kMarkerColour = 0x000000C0;
    static constexpr uint32_t kIconColour = 0x0000C0C0;
    static constexpr int kIconWidth = 40;
    static constexpr int kIconHeight = 30;
    static constexpr uint32_t kKnobColour = 0x00C000C0;
    static constexpr int kKnobWidth = 30;
    static constexpr int kKnobHeight = 20;
    static constexpr uint32_t kHero1Colour = 0x00C08040;
    static constexpr uint32_t kHero2Colour = 0x004080C0;
    static constexpr uint32_t kActorColour = 0x00008000;
    static constexpr uint32_t kBarrierColour = 0x00800000;
    static constexpr const char* kLevel = "scene/forest.cci";
    static constexpr int kMainButtons[] = {101, 102, 111, 112, 120, 130, 201, 202, 203, 204, 205, 999};

    ScreenDisc();

    // Where the fixture scripts put a button (screen coordinates of its centre).
    static Point TitleButton(int id);   // 901..906
    static Point DialogButton(int id);  // 3000..3002, dialog at (100, 100); hero and name dialogs too
    static Point ScreenButton(int id);  // 301..307 of the settings, the saved games list and the catalogue
    // A catalogue whose items are named item0.xml, item1.xml, ... with the given icons; every fourth item
    // (3, 7, 11, ...) is mirrored.
    static std::string Catalogue(const std::vector<std::string>& icons);
    static Point MainButton(int id);  // the buttons of "MainInt.scr"
    // The level document of kLevel with the given opponent elements.
    static std::string LevelXml(const std::string& placements);
    void WriteScoreFile(int entries) const;

  private:
    void WriteLevel() const;
};

// A root window that records what its children report and the characters that reach it.
class RecordingRoot : public DDWindow {
  public:
    RecordingRoot(Surface* target, GameContext& context) : DDWindow(0, 0, 0, 800, 600, target, context) {}
    void Notify(int code, int value, std::string text) override {
        reports.push_back({code, value});
        texts.push_back(text);
    }
    bool OnChar(int charCode) override {
        chars.push_back(charCode);
        return false;
    }
    void Click(Point p) {
        DispatchInput(platform::MouseEvent(platform::EventKind::MouseDown, p));
        DispatchInput(platform::MouseEvent(platform::EventKind::MouseUp, p));
    }
    bool Char(int c) { return DispatchInput(platform::CharEvent(c)); }

    std::vector<std::pair<int, int>> reports;
    std::vector<std::string> texts;
    std::vector<int> chars;
};
