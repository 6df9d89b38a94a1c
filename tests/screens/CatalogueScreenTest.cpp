/*
 * Drives the catalogue screen the way a player would and checks what it reports. A test writes a
 * catalogue file to the disc, opens the screen under a recording root, and sends clicks and keys
 * through that root. The screen shows six entries at a time, and OK or Cancel makes it report a
 * code, a mirror flag and the picked file name to the root, which the tests read from reports and
 * texts. After reporting, the screen is closing but still exists, and the root is enabled again.
 */
#include <gtest/gtest.h>

#include "graphics/CursorSet.h"
#include "platform/Backend.h"
#include "platform/Cp1251.h"
#include "resources/Language.h"
#include "screens/CatalogueScreen.h"
#include "screens/ScreenDisc.h"
#include "ui/Button.h"

namespace {

// These codes are handed to the screen's constructor and come back as the first half of a report,
// so they must differ for the tests to tell OK from Cancel.
constexpr int kOkCode = 6;
constexpr int kCancelCode = 7;

class CatalogueScreenTest : public ::testing::Test {
  protected:
    // The cursors are checked and installed in the context before the root is created from that
    // same context.
    void SetUp() override {
        ASSERT_TRUE(cursors.IsOk());
        disc.Context().SetCursors(&cursors);
        root = std::make_unique<RecordingRoot>(&disc.BackBuffer(), disc.Context());
    }
    // The root goes first, while the cursors are still installed. The context holds a plain
    // pointer to the cursors member, so it is reset before that member is destroyed, and leftover
    // notifications are dropped before the next test.
    void TearDown() override {
        root.reset();
        disc.Context().SetCursors(nullptr);
        disc.Context().Windows().ClearNotifications();
        disc.backend.ClearQuitRequest();
    }
    // Writes a catalogue of the given size and opens it. A missing icon name replaces that of
    // entry 1, so it takes effect only with two or more items. The screen pointer is simply
    // overwritten, so a test that opens a second screen has to finish with the first one itself.
    CatalogueScreen* Open(int items, bool mirror = true, const std::string& missingIcon = "") {
        std::vector<std::string> icons(static_cast<size_t>(items), "icon.bmp");
        if (!missingIcon.empty() && items > 1)
            icons[1] = missingIcon;
        disc.WriteScrFile("scene/cat.xml", ScreenDisc::Catalogue(icons));
        screen = new CatalogueScreen(root.get(), "scene/cat.xml", kOkCode, kCancelCode, mirror);
        return screen;
    }
    // The id must belong to a button on the current screen, since neither the lookup nor the cast
    // is checked.
    bool Active(int id) const { return static_cast<Button*>(screen->FindChild(id))->IsActive(); }
    // Clicks the middle of a 200 by 150 cell, whether or not the cell holds an entry.
    void ClickCell(int cell) {
        const Point corner = CatalogueScreen::CellCorner(cell);
        root->Click(Point{corner.x + 100, corner.y + 75});
    }
    void Press(int id) { root->Click(ScreenDisc::ScreenButton(id)); }

    ScreenDisc disc;
    // Built from disc.config, so it has to stay below disc.
    CursorSet cursors{"cursors.xml", disc.config};
    std::unique_ptr<RecordingRoot> root;
    CatalogueScreen* screen = nullptr;
};

TEST_F(CatalogueScreenTest, ThirteenEntriesGiveThreePages) {
    Open(13);
    ASSERT_EQ(screen->Entries().size(), 13u);
    // The root is disabled while the screen is open, which makes the screen modal.
    EXPECT_FALSE(root->IsEnabled());
    EXPECT_FALSE(Active(CatalogueScreen::kPreviousPageButton));
    struct Step {
        int button;
        int top;
        int iconsShown;
        bool nextActive;
        bool previousActive;
    };
    // Button 302 pages forward and 303 back. Thirteen entries split into 6 + 6 + 1, so the top
    // index runs 0, 6, 12 and the last page shows one icon. The repeated rows press a button that
    // is already inactive at either end, and nothing may change.
    const Step steps[] = {{302, 6, 6, true, true}, {302, 12, 1, false, true}, {302, 12, 1, false, true},
                          {303, 6, 6, true, true}, {303, 0, 6, true, false},  {303, 0, 6, true, false}};
    for (const Step& step : steps) {
        Press(step.button);
        EXPECT_EQ(screen->TopIndex(), step.top);
        int shown = 0;
        for (int cell = 0; cell < CatalogueScreen::kCells; ++cell)
            shown += screen->HasIcon(cell) ? 1 : 0;
        EXPECT_EQ(shown, step.iconsShown) << step.top;
        EXPECT_EQ(Active(CatalogueScreen::kNextPageButton), step.nextActive);
        EXPECT_EQ(Active(CatalogueScreen::kPreviousPageButton), step.previousActive);
    }
}

TEST_F(CatalogueScreenTest, PickOnTheSecondPageIsReportedOnOk) {
    Open(13);
    EXPECT_FALSE(Active(CatalogueScreen::kOkButton));
    Press(CatalogueScreen::kNextPageButton);
    ClickCell(2);
    // The pick is an index into the whole catalogue, not a cell: top index 6 plus cell 2 gives 8.
    EXPECT_EQ(screen->Selected(), 8);
    EXPECT_EQ(cursors.SelectedKind(), 1);
    EXPECT_TRUE(Active(CatalogueScreen::kOkButton));
    Press(CatalogueScreen::kPreviousPageButton);  // the pick survives the page change
    EXPECT_EQ(screen->Selected(), 8);
    Press(CatalogueScreen::kOkButton);
    ASSERT_EQ(root->reports.size(), 1u);
    EXPECT_EQ(root->reports[0], std::make_pair(kOkCode, 0));
    EXPECT_EQ(root->texts[0], "item8.xml");
    EXPECT_TRUE(root->IsEnabled());
    EXPECT_TRUE(screen->IsClosing());
    root->Char(13);  // a late Enter reports nothing more
    EXPECT_EQ(root->reports.size(), 1u);
}

TEST_F(CatalogueScreenTest, MirrorTurnsThePickedEntry) {
    // Entry 3 is mirrored in the file, entry 0 is not.
    struct Case {
        int cell;
        int presses;
        int reported;
    };
    // The reported flag is the entry's own flag turned over once per press. Entry 3 starts at 1,
    // so one press reports 0; entry 0 starts at 0, so two presses bring it back to 0.
    const Case cases[] = {{0, 0, 0}, {0, 1, 1}, {0, 2, 0}, {3, 0, 1}, {3, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell << " pressed " << c.presses);
        root->reports.clear();
        Open(6);
        // If this early press counted, the first case would report 1 instead of 0.
        Press(CatalogueScreen::kMirrorButton);  // nothing picked yet: no change
        ClickCell(c.cell);
        for (int i = 0; i < c.presses; ++i)
            Press(CatalogueScreen::kMirrorButton);
        Press(CatalogueScreen::kOkButton);
        ASSERT_EQ(root->reports.size(), 1u);
        EXPECT_EQ(root->reports[0].second, c.reported);
        // The root is shared by the cases, so the notification left by the closing screen is
        // delivered before the next one opens.
        disc.Context().Windows().DeliverOneNotification();
    }
}

TEST_F(CatalogueScreenTest, MirrorButtonHiddenWhenNotOffered) {
    for (bool mirror : {true, false}) {
        Open(2, mirror);
        EXPECT_EQ(screen->FindChild(CatalogueScreen::kMirrorButton)->IsVisible(), mirror);
        // No report was made here to close the screen, so the test deletes it before opening the
        // next.
        delete screen;
    }
}

TEST_F(CatalogueScreenTest, KeysAreAlwaysUsed) {
    Open(3);
    // Character 13 is Enter and 27 below is Escape, which cancels. A true result together with an
    // empty root->chars shows that the screen used the key and did not pass it on to the root.
    EXPECT_TRUE(root->Char(13));  // OK without a pick does nothing
    EXPECT_TRUE(root->Char('x'));
    EXPECT_TRUE(root->reports.empty());
    EXPECT_FALSE(screen->IsClosing());
    EXPECT_TRUE(root->chars.empty());
    EXPECT_TRUE(root->Char(27));
    ASSERT_EQ(root->reports.size(), 1u);
    EXPECT_EQ(root->reports[0], std::make_pair(kCancelCode, 0));
    EXPECT_TRUE(root->texts[0].empty());
    EXPECT_TRUE(root->IsEnabled());
    EXPECT_TRUE(screen->IsClosing());
}

TEST_F(CatalogueScreenTest, OnlyCellsWithAnIconArePicked) {
    Open(3, true, "missing.bmp");
    EXPECT_FALSE(screen->HasIcon(1));
    const Point gap{CatalogueScreen::CellCorner(0).x + 200 + 10, CatalogueScreen::CellCorner(0).y + 10};
    // A cell covers 150 rows, 0 to 149, so an offset of 150 is the first row outside it. In the
    // same way the gap point lies 10 pixels past the 200 wide cell.
    const Point belowFirstRow{CatalogueScreen::CellCorner(0).x + 10, CatalogueScreen::CellCorner(0).y + 150};
    for (Point p : {gap, belowFirstRow}) {
        root->Click(p);
        EXPECT_EQ(screen->Selected(), -1) << p.x << "," << p.y;
    }
    ClickCell(1);  // the entry exists, its icon does not
    EXPECT_EQ(screen->Selected(), -1);
    ClickCell(3);  // no entry at all
    EXPECT_EQ(screen->Selected(), -1);
    ClickCell(2);
    EXPECT_EQ(screen->Selected(), 2);
}

TEST_F(CatalogueScreenTest, MissingCatalogueLeavesOnlyCancel) {
    // The answer is queued before the screen is built, because it is the constructor that meets
    // the missing file.
    disc.backend.answers.push_back(platform::MessageAnswer::Cancel);
    screen = new CatalogueScreen(root.get(), "scene/none.xml", kOkCode, kCancelCode, false);
    EXPECT_TRUE(screen->Entries().empty());
    EXPECT_FALSE(Active(CatalogueScreen::kNextPageButton));
    EXPECT_FALSE(Active(CatalogueScreen::kOkButton));
    ClickCell(0);
    Press(CatalogueScreen::kOkButton);
    EXPECT_TRUE(root->reports.empty());
    Press(CatalogueScreen::kCancelButton);
    ASSERT_EQ(root->reports.size(), 1u);
    EXPECT_EQ(root->reports[0].first, kCancelCode);
}

TEST_F(CatalogueScreenTest, DrawsFramesMarkerAndMirroredIcons) {
    Open(6);
    ClickCell(1);
    // Clearing the buffer first means that any colour found below was painted by this Draw.
    disc.BackBuffer().Fill(Rect{0, 0, 800, 600}, 0);
    screen->Draw();
    const Surface& s = disc.BackBuffer();
    const uint16_t frame = UiEnvironment::Pixel(ScreenDisc::kFrameColour);
    const uint16_t marker = UiEnvironment::Pixel(ScreenDisc::kMarkerColour);
    const uint16_t icon = UiEnvironment::Pixel(ScreenDisc::kIconColour);
    // The icon is centred in its cell. dx counts from the icon's left edge, and the sample is
    // taken 5 rows below its top.
    auto iconAt = [](int cell, int dx) {
        const Point c = CatalogueScreen::CellCorner(cell);
        return Point{c.x + (200 - ScreenDisc::kIconWidth) / 2 + dx,
                     c.y + (150 - ScreenDisc::kIconHeight) / 2 + 5};
    };
    const Point c0 = CatalogueScreen::CellCorner(0);
    const Point c1 = CatalogueScreen::CellCorner(1);
    EXPECT_EQ(s.PixelAt(c0.x - 7, c0.y - 8), frame);
    // The marker reaches further out than a frame, 14 and 16 pixels against 7 and 8, and is drawn
    // instead of the frame on the picked cell.
    EXPECT_EQ(s.PixelAt(c1.x - 14, c1.y - 16), marker);
    EXPECT_EQ(s.PixelAt(c1.x - 7 + 20, c1.y - 8), 0) << "the marker's clear part shows no frame";
    // The icon's left half is its colour, the right half clear; entry 3 is drawn mirrored.
    for (int cell : {0, 3}) {
        const Point left = iconAt(cell, 2);
        // Both samples lie two pixels in from an edge column, one in each half. Where the icon is
        // clear the frame's colour shows through, so mirroring swaps the two expected colours.
        const Point right = iconAt(cell, ScreenDisc::kIconWidth - 3);
        const bool mirrored = cell == 3;
        EXPECT_EQ(s.PixelAt(left.x, left.y), mirrored ? frame : icon) << cell;
        EXPECT_EQ(s.PixelAt(right.x, right.y), mirrored ? icon : frame) << cell;
    }
}

}  // namespace

// An item's words follow the game's language through its text id; without one, or with an id the tables
// lack, the words written in the file stay.
TEST_F(CatalogueScreenTest, ItemWordsFollowTheLanguage) {
    disc.WriteScrFile(
        "scene/words.xml",
        "<boot>\n"
        "  <item name=\"a.xml\" title=\"Ящик\" text=\"barrier.crate\" icon=\"icon.bmp\" desc=\"Д\"/>\n"
        "  <item name=\"b.xml\" title=\"Свой\" icon=\"icon.bmp\" desc=\"Своё\"/>\n"
        "  <item name=\"c.xml\" title=\"Чужой\" text=\"no.such.id\" icon=\"icon.bmp\"/>\n"
        "</boot>\n");
    // The language is global, and English is set only around the constructor, so the words must be
    // looked up there. Russian is set before the first ASSERT, so a failure can't leave English on
    // for later tests.
    SetCurrentLanguage(Language::English);
    screen = new CatalogueScreen(root.get(), "scene/words.xml", kOkCode, kCancelCode, false);
    SetCurrentLanguage(Language::Russian);
    ASSERT_EQ(screen->Entries().size(), 3u);
    EXPECT_EQ(screen->Entries()[0].title, "Crate");
    // One text id replaces both the title and the description.
    EXPECT_EQ(screen->Entries()[0].description, "A big crate: jump over it");
    // Words kept from the file are UTF-8 there and are held as Cp1251 in the entry, hence the
    // conversion.
    EXPECT_EQ(screen->Entries()[1].title, platform::Utf8ToCp1251("Свой"));
    EXPECT_EQ(screen->Entries()[1].description, platform::Utf8ToCp1251("Своё"));
    EXPECT_EQ(screen->Entries()[2].title, platform::Utf8ToCp1251("Чужой"));
}
