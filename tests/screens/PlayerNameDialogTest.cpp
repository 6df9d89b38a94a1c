/*
 * Exercises the dialog that asks for the player's name, from the default text through typing and
 * backspace to the answer it reports. Characters enter through the root window as code page 1251
 * bytes, and the tests read the result from the dialog's name, the root's recorded reports or the
 * pixels of the drawn field. Confirming gives 5 with the name and cancelling gives 4 with an empty
 * text; the second number of a report is the 4 passed in when opening. Drawing checks set the
 * backend's clock first, because the caret blinks with it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "graphics/CursorSet.h"
#include "platform/Cp1251.h"
#include "screens/NameHint.h"
#include "screens/PlayerNameDialog.h"
#include "screens/ScreenDisc.h"

namespace {

constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kBackspace = 8;
constexpr Point kDialog{100, 100};

// Names are held one byte per character, while the literals here are UTF-8 with two bytes for a
// Cyrillic letter. Without the conversion one letter would be typed as two characters.
std::string Cp(const char* utf8) {
    return platform::Utf8ToCp1251(utf8);
}

class PlayerNameDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(cursors.IsOk());
        disc.Context().SetCursors(&cursors);
        root = std::make_unique<RecordingRoot>(&disc.BackBuffer(), disc.Context());
    }
    void TearDown() override {
        root.reset();
        disc.Context().SetCursors(nullptr);
        disc.Context().Windows().ClearNotifications();
    }
    PlayerNameDialog* Open(const std::string& name) {
        return new PlayerNameDialog(root.get(), "quest_name_player.SCR", name, 4);
    }
    // The cast keeps bytes from 0x80 up positive. Where char is signed, the Cyrillic М, byte 0xCC,
    // would otherwise be sent as -52 instead of 204. Each byte is also expected to be used by the
    // dialog.
    void Type(const std::string& bytes) {
        for (char c : bytes)
            EXPECT_TRUE(root->Char(static_cast<unsigned char>(c)));
    }
    // Whether a glyph's (white) pixel is drawn at the given distance right of the name's start.
    bool InkAt(int dx) const {
        const int x = kDialog.x + PlayerNameDialog::kNameX + dx;
        // The row halfway down the glyphs, which crosses letters and caret alike.
        const int y = kDialog.y + PlayerNameDialog::kNameY + ScreenDisc::kGlyphHeight / 2;
        return disc.surface->PixelAt(x, y) == UiEnvironment::Pixel(0x00FFFFFF);
    }

    ScreenDisc disc;
    CursorSet cursors{"cursors.xml", disc.config};
    std::unique_ptr<RecordingRoot> root;
};

TEST_F(PlayerNameDialogTest, ShowsTheDefaultNameWithTheCaretAndConfirmsIt) {
    cursors.SetVisible(false);
    PlayerNameDialog* dialog = Open("ANNA");
    EXPECT_TRUE(dialog->ScriptLoaded());
    EXPECT_TRUE(cursors.IsVisible());
    disc.backend.now = 400;  // the caret's visible phase
    disc.surface->Fill(Rect{0, 0, 800, 600}, 0);
    root->DrawTree();
    // The four letters cover offsets 0 to nameWidth - 1, the caret starts at nameWidth, and the
    // first offset past the caret must be free of ink. A caret drawn too early, too late or too
    // wide fails one of the four checks.
    const int nameWidth = 4 * ScreenDisc::kGlyphWidth;
    EXPECT_TRUE(InkAt(0));
    EXPECT_TRUE(InkAt(nameWidth - 1));
    EXPECT_TRUE(InkAt(nameWidth)) << "the caret after the name";
    EXPECT_FALSE(InkAt(nameWidth + ScreenDisc::kCaretWidth));

    EXPECT_TRUE(root->Char(kEnter));
    ASSERT_EQ(root->reports.size(), 1u);
    EXPECT_EQ(root->reports[0], std::make_pair(5, 4));
    EXPECT_EQ(root->texts[0], "ANNA");
    EXPECT_TRUE(dialog->IsClosing());
    // A second Enter before the dialog is removed answers again; the controller takes only the first.
    EXPECT_TRUE(root->Char(kEnter));
    EXPECT_EQ(root->reports.size(), 2u);
    disc.Context().Windows().DeliverOneNotification();
    EXPECT_EQ(root->LastChild(), nullptr);
}

TEST_F(PlayerNameDialogTest, EscapeAnswersNoWithAnEmptyText) {
    Open("ANNA");
    EXPECT_TRUE(root->Char(kEscape));
    ASSERT_EQ(root->reports.size(), 1u);
    EXPECT_EQ(root->reports[0], std::make_pair(4, 4));
    EXPECT_EQ(root->texts[0], "");
}

TEST_F(PlayerNameDialogTest, TypingEditsTheName) {
    struct Case {
        const char* what;
        std::string start;
        std::string typed;
        std::string name;
    };
    // The limit is 20 characters, so these two are one below it and exactly at it.
    const std::string nineteen(19, 'W');
    const std::string twenty(20, 'W');
    // The test font has glyphs for 32 to 126 and for 0xC0 to 0xFF, so 0x01, 0x7f, 0x85 and 0xa8
    // are the ignored ones. That literal is split before the B because B is a hex digit and would
    // be read as part of the escape \xa8.
    const Case cases[] = {
        {"letters and digits", "", "Bob 7", "Bob 7"},
        {"Cyrillic letters of code page 1251", "", Cp("Щука Юля"), Cp("Щука Юля")},
        {"backspace drops the last character", "ANNA", "\b\bYA", "ANYA"},
        {"backspace on an empty name", "", "\b\bX", "X"},
        {"characters without a glyph are ignored", "A",
         "\x01\x7f\x85\xa8"
         "B",
         "AB"},
        {"below the limit one more fits, past it", nineteen, "XY", nineteen + "X"},
        {"at the limit nothing more", twenty, "X", twenty},
        {"backspace frees room again", twenty, "\bZ", nineteen + "Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerNameDialog* dialog = Open(c.start);
        for (char ch : c.typed)
            EXPECT_TRUE(root->Char(ch == '\b' ? kBackspace : static_cast<unsigned char>(ch)));
        EXPECT_EQ(dialog->Name(), c.name);
        EXPECT_TRUE(root->reports.empty());
        // Ignored characters count as used too. If they were passed on, the root would have
        // recorded them.
        EXPECT_TRUE(root->chars.empty()) << "every character is the dialog's";
        delete dialog;
    }
}

// Nothing typed, nothing recorded: neither Enter nor the confirm button answers until a character is there.
TEST_F(PlayerNameDialogTest, ConfirmWaitsForATypedName) {
    PlayerNameDialog* dialog = Open("AB");
    // Empties the field through the keyboard, since a name that was deleted must block the answer
    // as well.
    Type("\b\b");
    EXPECT_TRUE(root->Char(kEnter));
    // The mouse goes the same way as Enter: the click lands on the confirm button, yet with an
    // empty name nothing is reported and the dialog stays open.
    root->Click(ScreenDisc::DialogButton(3000));
    EXPECT_TRUE(root->reports.empty());
    EXPECT_FALSE(dialog->IsClosing());
    Type("C");
    EXPECT_TRUE(root->Char(kEnter));
    ASSERT_EQ(root->reports.size(), 1u);
    EXPECT_EQ(root->reports[0], std::make_pair(5, 4));
    EXPECT_EQ(root->texts[0], "C");
}

// Offered the hint, the field is empty: the hint is drawn greyed after the caret, and the first character
// typed is the whole name.
TEST_F(PlayerNameDialogTest, TheHintIsGreyedAndGoesAtTheFirstCharacter) {
    // The hint text is passed as if it were a default name, and the dialog recognises it and
    // starts with an empty name instead.
    PlayerNameDialog* dialog = Open(NameHint());
    EXPECT_EQ(dialog->Name(), "");
    disc.backend.now = 400;
    root->DrawTree();
    const int y = kDialog.y + PlayerNameDialog::kNameY + ScreenDisc::kGlyphHeight / 2;
    // With no name the caret stands at the field's start, so two pixels past it is inside the
    // hint's first glyph.
    const int hintX = kDialog.x + PlayerNameDialog::kNameX + ScreenDisc::kCaretWidth + 2;
    // Far enough to the right to lie beyond the hint, which makes this pixel a sample of the plain
    // background.
    const int pastHint = hintX + 3 * ScreenDisc::kGlyphWidth + 4;
    EXPECT_TRUE(InkAt(0)) << "the caret before the hint";
    // The colour itself is not fixed here. It only has to differ from the white of a name and from
    // the background, which together show that something greyed was drawn.
    const uint16_t hint = disc.surface->PixelAt(hintX, y);
    EXPECT_NE(hint, UiEnvironment::Pixel(0x00FFFFFF)) << "the hint is not drawn like a name";
    EXPECT_NE(hint, disc.surface->PixelAt(pastHint, y)) << "the hint is drawn at all";

    Type(Cp("М"));
    EXPECT_EQ(dialog->Name(), Cp("М"));
    root->DrawTree();
    EXPECT_TRUE(InkAt(0));
    // The hint would begin right after the letter and the caret, so this is the place where its
    // first glyph would show.
    EXPECT_FALSE(InkAt(ScreenDisc::kGlyphWidth + ScreenDisc::kCaretWidth + 2)) << "no hint after a name";
    Type("\b");
    EXPECT_TRUE(root->Char(kEnter));
    EXPECT_TRUE(root->reports.empty()) << "the hint is never confirmed as a name";
}

}  // namespace
