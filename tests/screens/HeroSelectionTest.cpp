/*
 * Drives the hero choice dialog through a recording root window: a test opens the dialog as a
 * child of the root, sends mouse and character events to the root, and checks the chosen hero, the
 * reports that come back and the pixels drawn. Hero 1 stands for hero_alt.xml and hero 2 for
 * hero.xml. A report pairs an answer, 5 for confirm or 4 for cancel, with the number 2 that the
 * dialog was opened with, and the file name travels beside it as text.
 */
#include <gtest/gtest.h>

#include <memory>

#include "graphics/CursorSet.h"
#include "screens/HeroSelection.h"
#include "screens/ScreenDisc.h"

namespace {

constexpr int kEnter = 13;
constexpr int kEscape = 27;
// Must match the INIT(100,100,...) of the dialog script that ScreenDisc writes, since the tests
// give their points relative to this corner.
constexpr Point kDialog{100, 100};

class HeroSelectionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(cursors.IsOk());
        disc.Context().SetCursors(&cursors);
        root = std::make_unique<RecordingRoot>(&disc.BackBuffer(), disc.Context());
    }
    // The root goes first, so that the windows destroyed with it still find the cursor set in the
    // context. Removals that are still queued are dropped last.
    void TearDown() override {
        root.reset();
        disc.Context().SetCursors(nullptr);
        disc.Context().Windows().ClearNotifications();
    }
    HeroSelection* Open(const std::string& currentHero) {
        return new HeroSelection(root.get(), "quest_hero.SCR", 2, currentHero);
    }
    // Window coordinates of the dialog to the screen point that the root dispatches.
    static Point OnScreen(Point p) { return Point{kDialog.x + p.x, kDialog.y + p.y}; }
    // Returns whether the press was used, not the release. The release is sent as well so that no
    // button is left held down for the next click.
    bool Press(Point windowPoint) {
        const Point at = OnScreen(windowPoint);
        const bool used = root->DispatchInput(platform::MouseEvent(platform::EventKind::MouseDown, at));
        root->DispatchInput(platform::MouseEvent(platform::EventKind::MouseUp, at));
        return used;
    }
    uint16_t ScreenPixel(Point windowPoint) const {
        const Point p = OnScreen(windowPoint);
        return disc.surface->PixelAt(p.x, p.y);
    }

    ScreenDisc disc;
    CursorSet cursors{"cursors.xml", disc.config};
    std::unique_ptr<RecordingRoot> root;
};

TEST_F(HeroSelectionTest, OpensOnTheCurrentHeroWithTheCursorShown) {
    struct Case {
        const char* current;
        int chosen;
    };
    // Only the exact text "hero.xml" opens on hero 2. An empty name, other capitals or a folder in
    // front all fall back to hero 1.
    const Case cases[] = {{"hero.xml", 2}, {"hero_alt.xml", 1}, {"", 1}, {"HERO.XML", 1}, {"x/hero.xml", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        cursors.SetVisible(false);
        HeroSelection* selection = Open(c.current);
        EXPECT_TRUE(selection->ScriptLoaded());
        EXPECT_EQ(selection->ChosenHero(), c.chosen);
        EXPECT_TRUE(cursors.IsVisible());
        delete selection;
    }
}

TEST_F(HeroSelectionTest, ClicksOnThePortraitsChooseTheHero) {
    struct Case {
        Point at;  // window coordinates
        bool used;
        int chosen;  // after the click, starting from hero 2
    };
    // The portraits are 195 by 175 pixels. Hero 1 starts at x 17 and covers 17 to 211; hero 2 ends
    // at 405 and so starts at 211, which makes column 211 common to both. Rows run from 33 to 207.
    const Case cases[] = {
        {{17, 33}, true, 1},     // hero 1's top left corner
        {{211, 100}, true, 1},   // the shared column belongs to hero 1
        {{212, 100}, true, 2},   // just past hero 1
        {{405, 207}, true, 2},   // hero 2's last pixel
        {{406, 100}, false, 2},  // right of hero 2
        {{100, 208}, false, 2},  // below both
        {{16, 100}, false, 2},   // left of hero 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        HeroSelection* selection = Open("hero.xml");
        EXPECT_EQ(Press(c.at), c.used) << "an unused click goes to nothing else";
        EXPECT_EQ(selection->ChosenHero(), c.chosen);
        delete selection;
    }
}

TEST_F(HeroSelectionTest, ConfirmReportsTheChosenFileOnce) {
    HeroSelection* selection = Open("hero_alt.xml");
    Press({300, 100});
    EXPECT_TRUE(root->Char(kEnter));
    EXPECT_TRUE(root->Char(kEnter));  // the second, before the dialog is gone, sends nothing
    EXPECT_TRUE(selection->IsClosing());
    ASSERT_EQ(root->reports.size(), 1u);
    EXPECT_EQ(root->reports[0], std::make_pair(5, 2));
    EXPECT_EQ(root->texts[0], "hero.xml");
    EXPECT_TRUE(root->chars.empty());

    // A closing dialog stays attached to the root until its queued notification is delivered,
    // which is why the second Enter above still reached it.
    disc.Context().Windows().DeliverOneNotification();
    EXPECT_EQ(root->LastChild(), nullptr);
}

TEST_F(HeroSelectionTest, ConfirmButtonReportsHero1AndCancelReportsEmpty) {
    Open("hero.xml");
    Press({50, 100});
    Press({10 + 10, 10 + 10});  // the confirm button
    ASSERT_EQ(root->reports.size(), 1u);
    EXPECT_EQ(root->reports[0], std::make_pair(5, 2));
    EXPECT_EQ(root->texts[0], "hero_alt.xml");
    // Removes the first dialog, so that the keys below go to the second one alone. The root keeps
    // its reports, so the cancel is found at index 1.
    disc.Context().Windows().DeliverOneNotification();

    Open("hero.xml");
    EXPECT_TRUE(root->Char(kEscape));
    EXPECT_TRUE(root->Char(kEscape));
    ASSERT_EQ(root->reports.size(), 2u);
    EXPECT_EQ(root->reports[1], std::make_pair(4, 2));
    EXPECT_EQ(root->texts[1], "");
    EXPECT_FALSE(root->Char('a')) << "other characters are not the dialog's";
}

TEST_F(HeroSelectionTest, OnlyTheChosenPortraitIsDrawn) {
    HeroSelection* selection = Open("hero.xml");
    const uint16_t hero1 = UiEnvironment::Pixel(ScreenDisc::kHero1Colour);
    const uint16_t hero2 = UiEnvironment::Pixel(ScreenDisc::kHero2Colour);
    root->DrawTree();
    EXPECT_EQ(ScreenPixel({300, 120}), hero2);
    EXPECT_NE(ScreenPixel({100, 120}), hero1);
    EXPECT_NE(ScreenPixel({405, 207}), hero1);

    // Wipes the first drawing. Hero 2's pixels would otherwise still be there and the last check
    // could not tell whether he was drawn again.
    disc.surface->Fill(Rect{0, 0, 800, 600}, 0);
    Press({100, 120});
    ASSERT_EQ(selection->ChosenHero(), 1);
    root->DrawTree();
    EXPECT_EQ(ScreenPixel({17, 33}), hero1);
    EXPECT_EQ(ScreenPixel({211, 207}), hero1);
    EXPECT_NE(ScreenPixel({212, 100}), hero1) << "hero 1's area ends at x 212";
    EXPECT_NE(ScreenPixel({300, 120}), hero2);
}

}  // namespace
