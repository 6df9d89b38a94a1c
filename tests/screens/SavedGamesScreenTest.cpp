/*
 * Tests the list of saved games in its two modes, saving with a typed name and loading with a
 * picked one. A test puts files into the GAMES folder before it opens the screen, then clicks and
 * types through the root window and reads the screen's state and the root's reports. While the
 * screen is open the root is disabled, and an answer or a cancel enables it again. Saving over an
 * existing game puts a question dialog between the OK button and the report.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Cp1251.h"
#include "screens/NameHint.h"
#include "screens/QuestionDialog.h"
#include "screens/SavedGamesScreen.h"
#include "screens/ScreenDisc.h"
#include "ui/Button.h"

namespace {

constexpr int kBackspace = 8;
constexpr int kEscape = 27;

std::string Cp(const char* utf8) {
    return platform::Utf8ToCp1251(utf8);
}

class SavedGamesScreenTest : public ::testing::Test {
  protected:
    void SetUp() override { root = std::make_unique<RecordingRoot>(&disc.BackBuffer(), disc.Context()); }
    void TearDown() override {
        root.reset();
        disc.Context().Windows().ClearNotifications();
    }
    // Saved games as files on disc, names in UTF-8 as a file manager shows them.
    void MakeGames(const std::vector<std::string>& utf8Files) const {
        // The folder comes into being only here, so a test that skips this call runs with no games
        // folder at all.
        std::filesystem::create_directories(disc.dir.Path() / "GAMES");
        for (const std::string& file : utf8Files)
            std::ofstream(disc.dir.Path() / "GAMES" / file) << "<boot/>";
    }
    // The screen attaches itself to the root, and the member keeps only the latest one. The
    // default name is handed over in both modes, although loading ignores it.
    SavedGamesScreen* Open(bool save, const std::string& defaultName = "") {
        screen = new SavedGamesScreen(root.get(), save ? "save.scr" : "load.scr", defaultName, save);
        return screen;
    }
    // The id must belong to a button that the opened script creates, because the child found is
    // used directly as a Button.
    bool Active(int id) const { return static_cast<Button*>(screen->FindChild(id))->IsActive(); }
    // Unlike a direct check of Char, this ignores whether a character was used, so it also serves
    // for characters that the field refuses.
    void Type(const std::string& text) {
        for (char c : text)
            root->Char(static_cast<unsigned char>(c));
    }
    // The row counts from the top of the visible page, not from the start of the list. The click
    // lands five pixels inside the row's corner.
    void ClickRow(int row) {
        const Rect area = SavedGamesScreen::RowArea(row);
        root->Click(Point{area.left + 5, area.top + 5});
    }

    ScreenDisc disc;
    std::unique_ptr<RecordingRoot> root;
    SavedGamesScreen* screen = nullptr;
};

TEST_F(SavedGamesScreenTest, ListsCciFilesInCapitalsWithoutTheExtension) {
    MakeGames({"a.cci", "Sea.cci", "ДОМ.cci", "notes.txt", "..cci", "дом.cci"});
    // A folder with the right extension must not be listed as a game.
    std::filesystem::create_directories(disc.dir.Path() / "GAMES" / "folder.cci");
    Open(false);
    // "..cci" would be the game "." and has no file of its own; дом and ДОМ are one game.
    const std::vector<std::string> expected = {"A", "SEA", Cp("ДОМ")};
    EXPECT_EQ(screen->Names(), expected);
    EXPECT_FALSE(root->IsEnabled());
    EXPECT_TRUE(screen->IsEnabled());
}

TEST_F(SavedGamesScreenTest, MissingFolderGivesAnEmptyList) {
    Open(false);
    EXPECT_TRUE(screen->Names().empty());
    EXPECT_FALSE(Active(SavedGamesScreen::kPageDownButton));
    EXPECT_FALSE(Active(SavedGamesScreen::kOkButton));
    root->Click(Point{130, 160});
    EXPECT_TRUE(screen->Name().empty());
}

TEST_F(SavedGamesScreenTest, PagesByNine) {
    std::vector<std::string> files;
    // Twelve games, A to L, make one page of nine and a second one that starts at index 9 and
    // holds three.
    for (char c = 'A'; c < 'A' + 12; ++c)
        files.push_back(std::string(1, c) + ".cci");
    MakeGames(files);
    Open(false);
    EXPECT_FALSE(Active(SavedGamesScreen::kPageUpButton));
    EXPECT_TRUE(Active(SavedGamesScreen::kPageDownButton));
    struct Step {
        int button;
        int top;
        bool upActive;
        bool downActive;
    };
    // 303 pages down and 302 pages up. Each is clicked twice so that the second click meets the
    // end of the list: the top index stays at 9 or 0, and the button for that direction stays
    // inactive.
    const Step steps[] = {
        {303, 9, true, false}, {303, 9, true, false}, {302, 0, false, true}, {302, 0, false, true}};
    for (const Step& step : steps) {
        root->Click(ScreenDisc::ScreenButton(step.button));
        EXPECT_EQ(screen->TopIndex(), step.top);
        EXPECT_EQ(Active(SavedGamesScreen::kPageUpButton), step.upActive);
        EXPECT_EQ(Active(SavedGamesScreen::kPageDownButton), step.downActive);
        // The button has to come up again after its click, even when the click moved nothing.
        EXPECT_FALSE(static_cast<Button*>(screen->FindChild(step.button))->IsLatched());
    }
    root->Click(ScreenDisc::ScreenButton(303));
    ClickRow(2);  // on the second page row 2 is game 11
    EXPECT_EQ(screen->Name(), "L");
}

TEST_F(SavedGamesScreenTest, RowsPickOnlyInsideTheirArea) {
    MakeGames({"a.cci", "b.cci"});
    // The default name shows whether a click picked something, as a miss leaves the X. The misses
    // therefore come first in the table, before a hit replaces it.
    Open(true, "X");
    // The right and bottom edges of an area are exclusive: right - 1 and bottom - 1 still belong
    // to row 1, and the pixel above its top already belongs to row 0.
    const Rect row1 = SavedGamesScreen::RowArea(1);
    const std::pair<Point, std::string> clicks[] = {
        {{row1.right, row1.top + 5}, "X"},         // right of the rows
        {{row1.left - 1, row1.top + 5}, "X"},      // left of them
        {{row1.left, row1.bottom + 5}, "X"},       // row 2 holds no game
        {{row1.right - 1, row1.bottom - 1}, "B"},  // the last pixel of row 1
        {{row1.left, row1.top - 1}, "A"},          // the last pixel of row 0
    };
    for (const auto& [p, name] : clicks) {
        root->Click(p);
        EXPECT_EQ(screen->Name(), name) << p.x << "," << p.y;
    }
}

TEST_F(SavedGamesScreenTest, TypingBackspaceAndTheOverwriteQuestion) {
    MakeGames({"SEA.cci"});
    Open(true, "HOUSE");
    EXPECT_EQ(screen->Name(), "HOUSE");
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(root->Char(kBackspace));
    EXPECT_TRUE(screen->Name().empty());
    EXPECT_FALSE(Active(SavedGamesScreen::kOkButton));
    root->Char(kBackspace);  // nothing left to drop
    // The field keeps small letters as typed. They still count as the existing game SEA, because
    // names are compared and reported in capitals.
    Type("sea");
    EXPECT_EQ(screen->Name(), "sea");
    EXPECT_TRUE(Active(SavedGamesScreen::kOkButton));

    root->Click(ScreenDisc::ScreenButton(SavedGamesScreen::kOkButton));
    // The question is a child of the screen and not of the root, and the screen is disabled
    // beneath it until an answer comes.
    auto* question = dynamic_cast<QuestionDialog*>(screen->LastChild());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->Kind(), SavedGamesScreen::kOverwriteQuestion);
    EXPECT_FALSE(screen->IsEnabled());
    EXPECT_TRUE(root->reports.empty());

    root->Char(kEscape);  // no: the list is usable again, nothing reported
    EXPECT_TRUE(screen->IsEnabled());
    EXPECT_TRUE(root->reports.empty());
    // Takes the answered question out of the tree, so that the next click on OK starts again from
    // the bare list.
    disc.Context().Windows().DeliverOneNotification();

    root->Click(ScreenDisc::ScreenButton(SavedGamesScreen::kOkButton));
    root->Char(13);  // Enter answers yes twice; the list reports once
    ASSERT_EQ(root->reports.size(), 1u);
    EXPECT_EQ(root->reports[0], std::make_pair(SavedGamesScreen::kSaveCode, 0));
    EXPECT_EQ(root->texts[0], "SEA");
    EXPECT_TRUE(root->IsEnabled());
    EXPECT_TRUE(screen->IsClosing());
}

TEST_F(SavedGamesScreenTest, NewCyrillicNameIsSavedInCapitalsWithoutAsking) {
    MakeGames({"SEA.cci"});
    Open(true);
    EXPECT_TRUE(screen->Name().empty()) << "no default name given";
    // No file ДОМ 2 exists, so OK reports at once, with the name in capitals although the field
    // still shows it as typed.
    Type(Cp("дом 2"));
    root->Char(1);  // no glyph: ignored
    EXPECT_EQ(screen->Name(), Cp("дом 2"));
    root->Click(ScreenDisc::ScreenButton(SavedGamesScreen::kOkButton));
    ASSERT_EQ(root->reports.size(), 1u);
    EXPECT_EQ(root->reports[0].first, SavedGamesScreen::kSaveCode);
    EXPECT_EQ(root->texts[0], Cp("ДОМ 2"));
    EXPECT_TRUE(screen->IsClosing());
}

TEST_F(SavedGamesScreenTest, TypingStopsAtTheFieldWidth) {
    Open(true);
    Type(std::string(80, 'W'));
    // A glyph is added while the text and the caret are narrower than the field.
    const size_t fits =
        (SavedGamesScreen::kTextWidth - ScreenDisc::kCaretWidth - 1) / ScreenDisc::kGlyphWidth + 1;
    // For instance, with a field of 100, a caret of 2 and glyphs of 10 the formula gives (100 - 2
    // - 1) / 10 + 1 = 10. Nine glyphs and the caret take 92 and let a tenth in; ten take 102 and
    // let in no more.
    EXPECT_EQ(screen->Name().size(), fits);
    // Dropping one glyph from a full field makes room for exactly one other.
    root->Char(kBackspace);
    root->Char('Z');
    EXPECT_EQ(screen->Name().back(), 'Z');
}

TEST_F(SavedGamesScreenTest, NamesThatMapToNoFileCannotBeSaved) {
    MakeGames({"_X.cci"});
    // The second text is the name to be reported, and an empty one means that OK must stay
    // inactive. "../x" becomes ".._x", loses its leading dots and ends as "_X" in capitals.
    const std::pair<const char*, const char*> cases[] = {
        {"..", ""}, {" . ", ""}, {"../x", "_X"}, {"a\\b", "A_B"}};
    for (const auto& [typed, reported] : cases) {
        SCOPED_TRACE(typed);
        // One root serves all the cases, so the records of the case before have to go.
        root->reports.clear();
        root->texts.clear();
        Open(true);
        Type(typed);
        // The button follows the mapped name and not the typed one: ".." fills the field but gives
        // no file.
        EXPECT_EQ(Active(SavedGamesScreen::kOkButton), *reported != '\0');
        root->Click(ScreenDisc::ScreenButton(SavedGamesScreen::kOkButton));
        if (std::string(reported) == "_X") {
            EXPECT_NE(dynamic_cast<QuestionDialog*>(screen->LastChild()), nullptr) << "_X exists: ask first";
        } else if (*reported != '\0') {
            ASSERT_EQ(root->texts.size(), 1u);
            EXPECT_EQ(root->texts[0], reported);
        } else {
            EXPECT_TRUE(root->reports.empty());
        }
        delete screen;
        // A case that ends without a report never enabled the root again, and the next screen
        // would then open under a disabled root.
        root->SetEnabled(true);
    }
}

TEST_F(SavedGamesScreenTest, LoadModeIgnoresTypingAndNeedsAPick) {
    MakeGames({"a.cci", "Sea.cci"});
    Open(false, "IGNORED");
    EXPECT_TRUE(screen->Name().empty());
    // In load mode the character is left unused and goes on to the windows behind.
    EXPECT_FALSE(root->Char('q'));
    EXPECT_TRUE(screen->Name().empty());
    EXPECT_FALSE(Active(SavedGamesScreen::kOkButton));
    root->Click(ScreenDisc::ScreenButton(SavedGamesScreen::kOkButton));
    EXPECT_TRUE(root->reports.empty());
    ClickRow(1);
    EXPECT_EQ(screen->Name(), "SEA");
    EXPECT_TRUE(Active(SavedGamesScreen::kOkButton));
    root->Click(ScreenDisc::ScreenButton(SavedGamesScreen::kOkButton));
    ASSERT_EQ(root->reports.size(), 1u);
    EXPECT_EQ(root->reports[0].first, SavedGamesScreen::kLoadCode);
    EXPECT_EQ(root->texts[0], "SEA");
    EXPECT_TRUE(root->IsEnabled());
}

TEST_F(SavedGamesScreenTest, EscapeCancelsAndIsUsedOnlyWhenSaving) {
    for (bool save : {true, false}) {
        SCOPED_TRACE(save);
        root->reports.clear();
        root->chars.clear();
        Open(save);
        const bool used = root->Char(kEscape);
        EXPECT_EQ(used, save);
        // Not used: the key goes on to the windows behind the list.
        EXPECT_EQ(root->chars.size(), save ? 0u : 1u);
        // The cancel is reported in both modes, even when the key itself counts as unused.
        ASSERT_EQ(root->reports.size(), 1u);
        EXPECT_EQ(root->reports[0].first,
                  save ? SavedGamesScreen::kSaveCancelledCode : SavedGamesScreen::kLoadCancelledCode);
        EXPECT_TRUE(root->IsEnabled());
        EXPECT_TRUE(screen->IsClosing());
        // Removes the closed screen, so that the next mode's Escape cannot reach it.
        disc.Context().Windows().DeliverOneNotification();
        EXPECT_EQ(root->LastChild(), nullptr);
    }
}

TEST_F(SavedGamesScreenTest, DrawsTheNameAndTheRowsWhereTheyBelong) {
    MakeGames({"a.cci"});
    Open(true, "N");
    // Starts from a black surface, so that any white found below was drawn by this one call.
    disc.BackBuffer().Fill(Rect{0, 0, 800, 600}, 0);
    screen->Draw();
    const uint16_t ink = UiEnvironment::Pixel(0x00FFFFFF);
    const Rect row0 = SavedGamesScreen::RowArea(0);
    // The name's first glyph starts at (160, 96) and is solid white from its top left pixel on.
    EXPECT_EQ(disc.BackBuffer().PixelAt(160, 96), ink);
    EXPECT_EQ(disc.BackBuffer().PixelAt(row0.left, row0.top), ink);
    EXPECT_NE(disc.BackBuffer().PixelAt(row0.left, row0.top + 30), ink) << "a second row with no game";
    // The row holds the single letter A. Ink one glyph further on would mean that the extension
    // was drawn as well.
    EXPECT_NE(disc.BackBuffer().PixelAt(row0.left + ScreenDisc::kGlyphWidth, row0.top), ink);
}

// A game never saved offers the hint: the field is empty and cannot be saved, the hint shows greyed, and
// what is typed is the whole name.
TEST_F(SavedGamesScreenTest, OfferedTheHintTheSaveFieldStartsEmpty) {
    Open(true, NameHint());
    EXPECT_EQ(screen->Name(), "");
    EXPECT_FALSE(Active(SavedGamesScreen::kOkButton));
    disc.BackBuffer().Fill(Rect{0, 0, 800, 600}, 0);
    screen->Draw();
    const int y = 96 + ScreenDisc::kGlyphHeight / 2;
    // Just inside the first glyph of the hint, past the caret at the field's start. The second
    // sample, more than three glyphs to the right, gives the background to compare with.
    const uint16_t hint = disc.BackBuffer().PixelAt(160 + ScreenDisc::kCaretWidth + 2, y);
    EXPECT_NE(hint, UiEnvironment::Pixel(0x00FFFFFF));
    EXPECT_NE(hint,
              disc.BackBuffer().PixelAt(160 + ScreenDisc::kCaretWidth + 3 * ScreenDisc::kGlyphWidth + 4, y));
    Type("a");
    EXPECT_EQ(screen->Name(), "a");
    EXPECT_TRUE(Active(SavedGamesScreen::kOkButton));
}

}  // namespace
