/*
 * Works the level constructor, a MainInterface over a loaded World, through clicks, keys and
 * dialog answers, under a root window that records the reports and characters that reach it. While
 * a dialog or catalogue is open, the controls and the world's editing are both off, and the answer
 * brings them back together. An answered dialog is not gone at once: it stays a child until
 * DeliverOneNotification runs, so tests deliver before they open or look for the next window.
 * Save, load and hero choices are partly sent straight to Notify, as their dialogs would send
 * them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actors/Opponent.h"
#include "anim/Layer.h"
#include "anim/Sprite.h"
#include "graphics/CursorSet.h"
#include "platform/Backend.h"
#include "platform/Cp1251.h"
#include "platform/Files.h"
#include "platform/KeyNames.h"
#include "resources/CheckMark.h"
#include "screens/CatalogueScreen.h"
#include "screens/HeroSelection.h"
#include "screens/QuestionDialog.h"
#include "screens/SavedGamesScreen.h"
#include "screens/ScreenDisc.h"
#include "ui/Button.h"
#include "world/MainInterface.h"
#include "world/World.h"

namespace {

constexpr int kEnter = 13;
constexpr int kEscape = 27;
// The level is 2400 wide and the screen shows 800 of it, so the left edge of the view can go as
// far as 1600.
constexpr int kMaxScroll = 2400 - 800;

std::string Cp(const char* utf8) {
    return platform::Utf8ToCp1251(utf8);
}

class MainInterfaceTest : public ::testing::Test {
  protected:
    // The order counts: the cursors are put in the context before any window is made, and the
    // world has its level before the constructor takes a reference to it.
    void SetUp() override {
        ASSERT_TRUE(cursors.IsOk());
        disc.Context().SetCursors(&cursors);
        root = std::make_unique<RecordingRoot>(&disc.BackBuffer(), disc.Context());
        world = std::make_unique<World>(disc.Context(), *disc.display);
        ASSERT_TRUE(world->Load(ScreenDisc::kLevel, true));
        // The root is the parent and deletes the screen with itself, so the raw pointer is never
        // deleted here.
        screen = new MainInterface(root.get(), *world);
    }
    // The root goes first, because the constructor under it refers to the world. The context must
    // let go of the cursors before the fixture's member is destroyed.
    void TearDown() override {
        root.reset();
        world.reset();
        disc.Context().SetCursors(nullptr);
        disc.Context().Windows().ClearNotifications();
    }
    void Press(int id) { root->Click(ScreenDisc::MainButton(id)); }
    // The cast is unchecked, so the id has to be that of one of the constructor's buttons.
    Button* ButtonOf(int id) const { return static_cast<Button*>(screen->FindChild(id)); }
    void Mouse(platform::EventKind kind, Point p) { root->DispatchInput(platform::MouseEvent(kind, p)); }
    // Counts both kinds of barrier, solid ones and those that can be walked on, and leaves out the
    // other sprites that share the work layer.
    int PlacedBarriers() const {
        int count = 0;
        for (const auto& element : world->GetWorkLayer()->Elements())
            count += element->Kind() == Sprite::kSolid || element->Kind() == Sprite::kWalkOn ? 1 : 0;
        return count;
    }
    // The middle of the actor's picture, where a click is sure to fall inside its rectangle.
    // EXPECT is used because ASSERT does not compile in a function that returns a value.
    Point PointOn(const Opponent& actor) const {
        Rect place;
        EXPECT_TRUE(actor.PictureRect(place));
        return Point{place.left + place.Width() / 2, place.top + place.Height() / 2};
    }
    std::filesystem::path GamesFolder() const { return disc.dir.Path() / "GAMES"; }

    ScreenDisc disc;
    // Takes disc.config, so it has to be declared after disc.
    CursorSet cursors{"cursors.xml", disc.config};
    std::unique_ptr<RecordingRoot> root;
    std::unique_ptr<World> world;
    MainInterface* screen = nullptr;
};

// One press moves the view by 400. From 1300 that would give 1700, which is cut to 1600, and from
// 300 to the left it would give -100, which is cut to 0.
TEST_F(MainInterfaceTest, ScrollButtonsMoveByHalfAScreenInsideTheLevel) {
    struct Case {
        int from;
        int button;
        int to;
    };
    const Case cases[] = {{0, 101, 0},
                          {0, 102, 400},
                          {kMaxScroll - 300, 102, kMaxScroll},
                          {kMaxScroll, 102, kMaxScroll},
                          {kMaxScroll, 101, kMaxScroll - 400},
                          {300, 101, 0}};
    for (const Case& c : cases) {
        world->SetScroll(c.from, 0);
        Press(c.button);
        EXPECT_EQ(world->GetScrollX(), c.to) << c.from << " " << c.button;
        EXPECT_FALSE(ButtonOf(c.button)->IsLatched());
    }
}

// The wheel, the arrow keys, Home, End and the page keys scroll the level; nothing scrolls under a question.
TEST_F(MainInterfaceTest, WheelAndKeysScroll) {
    struct Case {
        int from;
        int chord;  // 0: one notch of the wheel away from the player
        int to;
    };
    // The page keys move by a whole screen of 800: 1000 goes back to 200 and 100 goes on to 900.
    // At the right end, another page changes nothing but the key still counts as handled.
    const Case cases[] = {
        {1000, 0, 1000 - MainInterface::kScrollStep},
        {1000, keys::kLeft, 1000 - MainInterface::kScrollStep},
        {1000, keys::kRight, 1000 + MainInterface::kScrollStep},
        {1000, keys::kHome, 0},
        {300, keys::kEnd, kMaxScroll},
        {1000, keys::kPageUp, 200},
        {100, keys::kPageDown, 900},
        {kMaxScroll, keys::kPageDown, kMaxScroll},
    };
    for (const Case& c : cases) {
        world->SetScroll(c.from, 0);
        EXPECT_TRUE(c.chord == 0 ? screen->OnWheel(1, Point{400, 300}) : screen->OnKey(c.chord));
        EXPECT_EQ(world->GetScrollX(), c.to) << c.from << " " << c.chord;
    }
    // The last case left the view at the right end, so two notches to the right keep it there,
    // while a turn taken the wrong way would show at once.
    EXPECT_TRUE(screen->OnWheel(-2, Point{400, 300}));
    EXPECT_EQ(world->GetScrollX(), kMaxScroll) << "toward the player scrolls right";
    Press(MainInterface::kLeaveButton);  // the leave question is open
    // False means that the key was not taken, and the view stays at the right end where Home would
    // have sent it to 0.
    EXPECT_FALSE(screen->OnKey(keys::kHome));
    EXPECT_EQ(world->GetScrollX(), kMaxScroll);
}

// Held down, a scroll button goes on scrolling after a moment; the release still counts as its click.
TEST_F(MainInterfaceTest, AHeldScrollButtonRepeats) {
    world->SetScroll(0, 0);
    const Point on = ScreenDisc::MainButton(MainInterface::kScrollRightButton);
    Mouse(platform::EventKind::MouseMove, on);
    Mouse(platform::EventKind::MouseDown, on);
    // Counted from the update at 1000, a wait of 300 is too short and one of 450 is enough, so the
    // first repeat falls between them. Repeating depends on Update being called, since the held
    // button sends nothing by itself.
    disc.backend.now = 1000;
    screen->Update();
    disc.backend.now = 1300;
    screen->Update();
    EXPECT_EQ(world->GetScrollX(), 0) << "not yet";
    disc.backend.now = 1450;
    screen->Update();
    const int first = world->GetScrollX();
    EXPECT_GT(first, 0);
    disc.backend.now = 1600;
    screen->Update();
    EXPECT_GT(world->GetScrollX(), first);
    // The click on release adds its full 400 to what the repeats have scrolled. The sum below
    // holds only as long as it stays within the 1600 of the level.
    const int held = world->GetScrollX();
    Mouse(platform::EventKind::MouseUp, on);
    EXPECT_EQ(world->GetScrollX(), held + 400);
    disc.backend.now = 3000;
    screen->Update();
    EXPECT_EQ(world->GetScrollX(), held + 400) << "released: no more repeats";
}

TEST_F(MainInterfaceTest, KnobShowsTheScrollPosition) {
    // The knob starts at 114 and travels 249 while the level scrolls 1600, in whole numbers: 800 *
    // 249 / 1600 is 124.5 and gives 124, and a scroll of 1 gives 0, so the knob does not move yet.
    const std::pair<int, int> cases[] = {{0, 114}, {800, 114 + 124}, {kMaxScroll, 114 + 249}, {1, 114}};
    for (auto [scroll, knob] : cases) {
        world->SetScroll(scroll, 0);
        EXPECT_EQ(screen->KnobX(), knob) << scroll;
    }
    world->SetScroll(800, 0);
    disc.BackBuffer().Fill(Rect{0, 0, 800, 600}, 0);
    screen->Draw();
    const uint16_t knob = UiEnvironment::Pixel(ScreenDisc::kKnobColour);
    // At a scroll of 800 the knob's left edge is 114 + 124 = 238. Two opposite corners and the
    // pixel just left of it fix both its place and its size.
    EXPECT_EQ(disc.BackBuffer().PixelAt(238, 564), knob);
    EXPECT_EQ(disc.BackBuffer().PixelAt(238 + ScreenDisc::kKnobWidth - 1, 564 + ScreenDisc::kKnobHeight - 1),
              knob);
    EXPECT_NE(disc.BackBuffer().PixelAt(237, 564), knob);
}

TEST_F(MainInterfaceTest, DraggingTheKnobAcrossItsTravelScrollsTheWholeLevel) {
    const Point grip{MainInterface::kKnobLeft + 5, MainInterface::kKnobTop + 5};
    Mouse(platform::EventKind::MouseDown, grip);
    ASSERT_TRUE(screen->IsDragging());
    // The capture is what keeps the moves coming once the mouse has left the slider, so it must be
    // taken with the press and given back with the release.
    EXPECT_EQ(disc.Context().Windows().CapturedWindow(), screen);
    Mouse(platform::EventKind::MouseMove,
          Point{grip.x + 100, grip.y - 300});  // off the slider: still dragging
    // The scroll follows the distance from the point of the press, not the knob's edge: 249 to the
    // right is the whole level, and 50 more is cut off at the end.
    Mouse(platform::EventKind::MouseMove, Point{grip.x + MainInterface::kKnobTravel, grip.y});
    EXPECT_EQ(world->GetScrollX(), kMaxScroll);
    Mouse(platform::EventKind::MouseMove, Point{grip.x + MainInterface::kKnobTravel + 50, grip.y});
    EXPECT_EQ(world->GetScrollX(), kMaxScroll);
    // The release comes back at the point of the press, yet the view stays at the right end:
    // letting go ends the drag and does not scroll.
    Mouse(platform::EventKind::MouseUp, grip);
    EXPECT_FALSE(screen->IsDragging());
    EXPECT_EQ(disc.Context().Windows().CapturedWindow(), nullptr);
    Mouse(platform::EventKind::MouseMove, Point{grip.x - 200, grip.y});
    EXPECT_EQ(world->GetScrollX(), kMaxScroll) << "moves after the release do not scroll";
}

// Here one pixel of the mouse is worth less than one pixel of the level, 200 / 249. If each move
// were rounded and added up, single steps would come to 0 and the view would never move. Counting
// from the start of the drag avoids that: 249 gives 200, and going back to 100 gives 200 * 100 /
// 249 = 80.
TEST_F(MainInterfaceTest, SlowDragFollowsTheMouseOnAShortLevel) {
    disc.config->SetLevelWidth(1000);  // 200 pixels to scroll over 249 of travel
    const Point grip{MainInterface::kKnobLeft + 5, MainInterface::kKnobTop + 5};
    Mouse(platform::EventKind::MouseDown, grip);
    for (int dx = 1; dx <= MainInterface::kKnobTravel; ++dx)
        Mouse(platform::EventKind::MouseMove, Point{grip.x + dx, grip.y});
    EXPECT_EQ(world->GetScrollX(), 200);
    for (int dx = MainInterface::kKnobTravel; dx >= 100; --dx)
        Mouse(platform::EventKind::MouseMove, Point{grip.x + dx, grip.y});
    EXPECT_EQ(world->GetScrollX(), 200 * 100 / MainInterface::kKnobTravel);
    Mouse(platform::EventKind::MouseUp, grip);
}

TEST_F(MainInterfaceTest, KnobDoesNothingWhenDisabledOrTheLevelIsOneScreen) {
    const Point grip{MainInterface::kKnobLeft + 5, MainInterface::kKnobTop + 5};
    screen->SetControlsEnabled(false);
    Mouse(platform::EventKind::MouseDown, grip);
    EXPECT_FALSE(screen->IsDragging());
    // Switched on again so that the second half depends on the level's width alone.
    screen->SetControlsEnabled(true);

    // A level as wide as the screen leaves 0 to scroll. The knob's place is a share of that
    // amount, so this case must be handled apart from the division: the knob rests at the left and
    // a drag changes nothing.
    disc.config->SetLevelWidth(800);
    EXPECT_EQ(screen->KnobX(), MainInterface::kKnobLeft);
    Mouse(platform::EventKind::MouseDown, grip);
    Mouse(platform::EventKind::MouseMove, Point{grip.x + 100, grip.y});
    Mouse(platform::EventKind::MouseUp, grip);
    EXPECT_EQ(world->GetScrollX(), 0);
}

TEST_F(MainInterfaceTest, ControlsSwitchButtonsAndEditingTogether) {
    screen->SetControlsEnabled(false);
    for (int id : ScreenDisc::kMainButtons)
        EXPECT_FALSE(ButtonOf(id)->IsActive()) << id;
    EXPECT_FALSE(world->IsEditingAllowed());
    screen->SetControlsEnabled(true);
    for (int id : ScreenDisc::kMainButtons)
        EXPECT_TRUE(ButtonOf(id)->IsActive()) << id;
    EXPECT_TRUE(world->IsEditingAllowed());
}

// This button keeps its state between presses: the first switches delete mode on and the second
// switches it off.
TEST_F(MainInterfaceTest, DeleteButtonLatches) {
    Press(MainInterface::kDeleteButton);
    EXPECT_TRUE(world->IsDeleteMode());
    Press(MainInterface::kDeleteButton);
    EXPECT_FALSE(world->IsDeleteMode());
}

TEST_F(MainInterfaceTest, CataloguesOpenWithTheirFilesAndMirrorButton) {
    struct Case {
        int button;
        const char* firstItem;
        bool mirror;
    };
    const Case cases[] = {{201, ScreenDisc::kLevel, false},
                          {202, "box.xml", false},
                          {203, "bonus.xml", false},
                          {204, "walker.xml", true},
                          {205, "walker.xml", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Delete mode is switched on first to show that opening a catalogue ends it and lets the
        // delete button up. Otherwise the next click in the level would delete something.
        Press(MainInterface::kDeleteButton);
        Press(c.button);
        auto* catalogue = dynamic_cast<CatalogueScreen*>(screen->LastChild());
        ASSERT_NE(catalogue, nullptr);
        ASSERT_EQ(catalogue->Entries().size(), 1u);
        EXPECT_EQ(catalogue->Entries()[0].name, c.firstItem);
        // The mirror button exists in each catalogue but is shown only for the two that offer
        // walker.xml, where the direction an actor faces matters.
        EXPECT_EQ(catalogue->FindChild(CatalogueScreen::kMirrorButton)->IsVisible(), c.mirror);
        EXPECT_FALSE(world->IsDeleteMode());
        EXPECT_FALSE(ButtonOf(MainInterface::kDeleteButton)->IsLatched());
        EXPECT_FALSE(screen->ControlsEnabled());
        EXPECT_FALSE(world->IsEditingAllowed());
        EXPECT_TRUE(ButtonOf(c.button)->IsLatched()) << "stays down while the catalogue is open";

        root->Char(kEscape);
        EXPECT_TRUE(screen->ControlsEnabled());
        EXPECT_TRUE(world->IsEditingAllowed());
        EXPECT_FALSE(ButtonOf(c.button)->IsLatched());
        // Escape has already given the controls back, but the closed catalogue is still a child.
        // Delivering removes it, so LastChild finds the new catalogue in the next round.
        disc.Context().Windows().DeliverOneNotification();
    }
}

TEST_F(MainInterfaceTest, ChosenItemsArePlaced) {
    // A point well inside the first cell, which holds the single entry of each catalogue on the
    // test disc.
    const Point cell{CatalogueScreen::CellCorner(0).x + 100, CatalogueScreen::CellCorner(0).y + 75};
    // The click only marks the item and Enter chooses it. The item is placed when Enter is handled
    // or, at the latest, with the delivery that follows, so callers may count straight after this.
    auto choose = [&](int button) {
        Press(button);
        root->Click(cell);
        root->Char(kEnter);
        disc.Context().Windows().DeliverOneNotification();
        EXPECT_FALSE(ButtonOf(button)->IsLatched()) << button;
        EXPECT_TRUE(screen->ControlsEnabled()) << button;
    };
    choose(MainInterface::kOpponentButton);
    ASSERT_EQ(world->Actors().size(), 1u);
    EXPECT_EQ(world->Actors()[0]->Name(), "walker");
    EXPECT_FALSE(world->Actors()[0]->Facing());
    choose(MainInterface::kMineButton);  // mirrored in its catalogue
    ASSERT_EQ(world->Actors().size(), 2u);
    // Exactly one of the two faces the other way. The sum is used so that the test does not depend
    // on the order in which the world keeps its actors.
    EXPECT_EQ(world->Actors()[0]->Facing() + world->Actors()[1]->Facing(), 1);
    choose(MainInterface::kBonusButton);
    // A bonus is counted among the actors, while the barrier below goes into the work layer and
    // leaves this count at three.
    EXPECT_EQ(world->Actors().size(), 3u);
    choose(MainInterface::kBarrierButton);
    EXPECT_EQ(PlacedBarriers(), 1);

    // Another scene asks first whether to save what was built; no drops it for a fresh level, back at the
    // start, and that change too can be undone.
    world->SetScroll(700, 0);
    Press(MainInterface::kSceneButton);
    auto* question = dynamic_cast<QuestionDialog*>(screen->LastChild());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->Kind(), MainInterface::kChangesQuestion);
    // No goes straight to the question's own handler. After one delivery the catalogue of scenes
    // is on top and gets the click and the Enter that follow.
    question->Notify(Button::kDown, QuestionDialog::kNoButton, "");
    disc.Context().Windows().DeliverOneNotification();
    root->Click(cell);
    root->Char(kEnter);
    disc.Context().Windows().DeliverOneNotification();
    EXPECT_TRUE(world->Actors().empty());
    EXPECT_EQ(PlacedBarriers(), 0);
    EXPECT_EQ(world->GetScrollX(), 0);
    EXPECT_TRUE(screen->ControlsEnabled());
    // A single undo brings back all three actors and the barrier, so the change of scene is one
    // step and not one for each thing it removed.
    ASSERT_TRUE(world->Undo());
    EXPECT_EQ(world->Actors().size(), 3u);
    EXPECT_EQ(PlacedBarriers(), 1);
}

TEST_F(MainInterfaceTest, LeaveAsksFirst) {
    Press(MainInterface::kLeaveButton);
    auto* question = dynamic_cast<QuestionDialog*>(screen->LastChild());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->Kind(), MainInterface::kLeaveQuestion);
    EXPECT_FALSE(screen->ControlsEnabled());
    EXPECT_FALSE(ButtonOf(MainInterface::kLeaveButton)->IsLatched());
    root->Char(kEscape);  // no
    EXPECT_TRUE(screen->ControlsEnabled());
    disc.Context().Windows().DeliverOneNotification();
    // No stays within the constructor: the root, which stands where the controller would be, hears
    // nothing of it.
    EXPECT_TRUE(root->reports.empty());

    Press(MainInterface::kLeaveButton);
    root->Char(kEnter);  // yes: the controller hears it on a later tick
    EXPECT_TRUE(root->reports.empty());
    // Emptied in a loop because the closing of the question and the report to the root share the
    // queue, and the test should not depend on how many come before the report.
    while (disc.Context().Windows().PendingNotifications() > 0)
        disc.Context().Windows().DeliverOneNotification();
    ASSERT_FALSE(root->reports.empty());
    // Code 1000 with value 1 is what tells the parent that the player leaves the constructor.
    EXPECT_EQ(root->reports[0], std::make_pair(1000, 1));
}

TEST_F(MainInterfaceTest, PlayButtonAndEnterOpenTheHeroSelection) {
    // Looks the dialog up anew each time, since it is deleted after its answer and a kept pointer
    // would be left hanging.
    auto selection = [this] { return dynamic_cast<HeroSelection*>(screen->LastChild()); };
    Press(MainInterface::kPlayButton);
    ASSERT_NE(selection(), nullptr);
    EXPECT_EQ(selection()->Kind(), 2);
    // The dialog opens on the hero the world already has: hero.xml is number 2 and any other file
    // gives number 1.
    EXPECT_EQ(selection()->ChosenHero(), world->GetHeroFile() == "hero.xml" ? 2 : 1);
    EXPECT_FALSE(ButtonOf(MainInterface::kPlayButton)->IsLatched());
    EXPECT_TRUE(root->Char(kEscape));  // cancelled: no run
    EXPECT_FALSE(world->IsPlaying());
    disc.Context().Windows().DeliverOneNotification();
    EXPECT_EQ(selection(), nullptr);

    EXPECT_TRUE(root->Char(kEnter));
    // The root records characters that nobody below it took, so an empty list means that the
    // constructor used this Enter itself.
    EXPECT_TRUE(root->chars.empty());
    ASSERT_NE(selection(), nullptr);
    root->Click(Point{100 + 50, 100 + 100});  // hero 1
    EXPECT_TRUE(root->Char(kEnter));
    // The run starts as soon as Enter is pressed, while the dialog is still waiting to be removed.
    EXPECT_TRUE(world->IsPlaying());
    disc.Context().Windows().DeliverOneNotification();
    EXPECT_EQ(selection(), nullptr);

    EXPECT_FALSE(root->Char(kEnter)) << "Enter during a run is not the constructor's";
    EXPECT_EQ(root->chars, std::vector<int>{kEnter});
    EXPECT_EQ(selection(), nullptr);
}

TEST_F(MainInterfaceTest, HeroChosenDuringARunIsIgnored) {
    world->StartPlay("hero.xml");
    // Code 5 is yes and value 2 is the hero selection, so this is what a late answer of that
    // dialog looks like. It must neither restart the run nor change its hero.
    screen->Notify(5, 2, "hero_alt.xml");
    EXPECT_TRUE(world->IsPlaying());
    EXPECT_EQ(world->GetHeroFile(), "hero.xml");
}

TEST_F(MainInterfaceTest, SaveWritesAUtf8FileInACreatedFolder) {
    ASSERT_FALSE(std::filesystem::exists(GamesFolder()));
    // One actor at the time of the first save. A second one is added further down, so the count
    // after loading tells the saved level from the current one.
    world->PlaceActor("walker.xml", false);
    screen->Notify(SavedGamesScreen::kSaveCode, 0, Cp("ДОМ"));
    EXPECT_TRUE(std::filesystem::exists(GamesFolder() / "ДОМ.cci"));
    EXPECT_EQ(world->GetGameName(), Cp("ДОМ"));
    screen->Notify(SavedGamesScreen::kSaveCode, 0, "SEA");  // the folder is there already
    EXPECT_TRUE(std::filesystem::exists(GamesFolder() / "SEA.cci"));
    screen->Notify(SavedGamesScreen::kSaveCode, 0, "../../UP");
    // The leading dots are dropped and each slash becomes an underscore, so ../../UP is saved as
    // _.._UP inside the folder and not two folders higher.
    EXPECT_TRUE(std::filesystem::exists(GamesFolder() / "_.._UP.cci"));
    EXPECT_FALSE(std::filesystem::exists(disc.dir.Path().parent_path() / "UP.cci"));
    EXPECT_TRUE(disc.backend.messages.empty());

    world->PlaceActor("walker.xml", false);
    screen->Notify(SavedGamesScreen::kLoadCode, 0, Cp("ДОМ"));
    EXPECT_EQ(world->Actors().size(), 1u) << "the saved game had one actor";
    EXPECT_EQ(world->GetGameName(), Cp("ДОМ"));
}

// A save checks only a game whose file was never checked: F6's answer for the very level is kept at once,
// any other level goes to the background check, and a game whose mark still fits it goes nowhere.
TEST_F(MainInterfaceTest, SavingAGameNeverCheckedChecksIt) {
    std::vector<std::string> asked;
    world->SetSavedLevelCheck([&asked](const std::string& path) { asked.push_back(path); });
    // Answers at once for F6 in place of the real level check. The saved game can get
    // NotFinishable from nowhere else.
    world->SetLevelCheck([](const std::string&, const std::string&) {
        LevelCheckOutcome outcome;
        outcome.answer = LevelCheckOutcome::Answer::NotFinishable;
        return outcome;
    });
    const std::string one = (GamesFolder() / "ONE.cci").string();
    const std::string two = (GamesFolder() / "TWO.cci").string();
    EXPECT_TRUE(screen->OnKey(keys::kF6));
    // Asks for the first child again after each delete, as a deleted window cannot be asked for
    // its sibling. This empties the whole child list, so the rest of the test speaks to the screen
    // through Notify.
    for (DDWindow* child = screen->FirstChild(); child != nullptr; child = screen->FirstChild())
        delete child;  // the answer's dialog
    screen->Notify(SavedGamesScreen::kSaveCode, 0, "ONE");
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(ReadCheckMark(one), CheckMark::NotFinishable);

    // A changed level no longer matches the one F6 answered for, so that answer must not be
    // written for TWO.
    world->PlaceActor("walker.xml", false);
    screen->Notify(SavedGamesScreen::kSaveCode, 0, "TWO");
    ASSERT_EQ(asked.size(), 1u);
    // The path handed to the check may be in another form than the one built here, so it is made
    // native before the two are compared.
    EXPECT_EQ(platform::NativePath(asked[0]), two);
    EXPECT_EQ(ReadCheckMark(two), CheckMark::None);

    const auto saved = platform::ReadWholeFile(two);
    ASSERT_TRUE(saved);
    // Plays the part of a background check that has finished. The mark is tied to the text of the
    // file, so the exact bytes on disk are handed over with it.
    ASSERT_TRUE(WriteCheckMark(two, std::string(saved->begin(), saved->end()), CheckMark::Finishable));
    // The level has not changed, so the same text is written and the mark still fits. This is why
    // the list of asked paths does not grow.
    screen->Notify(SavedGamesScreen::kSaveCode, 0, "TWO");
    EXPECT_EQ(asked.size(), 1u) << "a game checked already was checked again";
    EXPECT_EQ(ReadCheckMark(two), CheckMark::Finishable);
}

TEST_F(MainInterfaceTest, FailedSaveOrLoadIsToldAndChangesNothing) {
    // A plain file takes the folder's name, so the folder cannot be created and the save has to
    // fail.
    disc.dir.Write("GAMES", std::string("a file where the folder should be"));
    world->SetGameName("OLD");
    screen->Notify(SavedGamesScreen::kSaveCode, 0, "NEW");
    ASSERT_EQ(disc.backend.messages.size(), 1u);
    // The world takes the new name only after the file has been written. Otherwise the next save
    // would offer the name of a game that does not exist.
    EXPECT_EQ(world->GetGameName(), "OLD");

    world->PlaceActor("walker.xml", false);
    screen->Notify(SavedGamesScreen::kLoadCode, 0, "NONE");
    EXPECT_EQ(disc.backend.messages.size(), 2u);
    EXPECT_EQ(world->Actors().size(), 1u) << "the level being built stays";
    EXPECT_TRUE(screen->ControlsEnabled());
}

TEST_F(MainInterfaceTest, DamagedSavedGamesAreToldAndLeaveTheLevelAsItWas) {
    // The deep and the big file are well formed once closed, so they must be refused for their
    // nesting of 300 and their 20001 opponents and not for a syntax error.
    std::string tooDeep = "<boot><opponents/><barriers/>";
    for (int i = 0; i < 300; ++i)
        tooDeep += "<a>";
    for (int i = 0; i < 300; ++i)
        tooDeep += "</a>";
    std::string tooBig = "<boot><opponents>";
    for (int i = 0; i < 20001; ++i)
        tooBig += "<opponent/>";
    tooBig += "</opponents><barriers/></boot>";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"BROKEN", "<boot><opponents></boot>"},
        {"NOTXML", std::string("\x00\x01garbage", 9)},
        {"DEEP", tooDeep + "</boot>"},
        {"BIG", tooBig},
    };
    std::filesystem::create_directories(GamesFolder());
    world->PlaceActor("walker.xml", false);
    world->SetGameName("KEPT");
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        disc.dir.Write(std::string("GAMES/") + name + ".cci", text);
        const size_t shown = disc.backend.messages.size();
        // The player sees one general message, while the reason goes to the error stream with the
        // file's name. It is captured just around the load so that each case sees its own output.
        testing::internal::CaptureStderr();
        screen->Notify(SavedGamesScreen::kLoadCode, 0, name);
        const std::string errors = testing::internal::GetCapturedStderr();
        ASSERT_EQ(disc.backend.messages.size(), shown + 1);
        EXPECT_EQ(disc.backend.messages.back().text, Cp("Эту игру не удалось прочитать."));
        EXPECT_NE(errors.find(std::string(name) + ".cci\""), std::string::npos)
            << "named with the reason: " << errors;
        EXPECT_EQ(world->Actors().size(), 1u) << "the level being built stays";
        EXPECT_EQ(world->GetGameName(), "KEPT");
    }
}

TEST_F(MainInterfaceTest, SaveAndLoadButtonsOpenTheListWithTheGameName) {
    world->SetGameName("FARM");
    for (int id : {MainInterface::kLoadButton, MainInterface::kSaveButton}) {
        SCOPED_TRACE(id);
        Press(MainInterface::kDeleteButton);
        Press(id);
        auto* list = dynamic_cast<SavedGamesScreen*>(screen->LastChild());
        ASSERT_NE(list, nullptr);
        const bool save = id == MainInterface::kSaveButton;
        EXPECT_EQ(list->SaveMode(), save);
        // Saving offers the current name for writing over the same game. Loading starts with an
        // empty name even though the world has one.
        EXPECT_EQ(list->Name(), save ? "FARM" : "");
        EXPECT_FALSE(world->IsDeleteMode());
        EXPECT_FALSE(world->IsEditingAllowed()) << "nothing under the list moves";
        EXPECT_FALSE(ButtonOf(id)->IsLatched());
        root->Char(kEscape);
        EXPECT_TRUE(world->IsEditingAllowed());
        disc.Context().Windows().DeliverOneNotification();
    }
}

TEST_F(MainInterfaceTest, DeleteQuestionAnswers) {
    // Yes comes first because it removes the actor, so the second round again starts with one. The
    // other way round, the actor kept by no would make two.
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        world->PlaceActor("walker.xml", false);
        ASSERT_EQ(world->Actors().size(), 1u);
        Press(MainInterface::kDeleteButton);
        // The click goes to the world itself, and the question it raises appears on the
        // constructor's screen.
        world->OnLButtonDown(PointOn(*world->Actors()[0]));
        auto* question = dynamic_cast<QuestionDialog*>(screen->LastChild());
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->Kind(), World::kDeleteActorQuestion);
        // While it waits, the level under it takes no clicks.
        EXPECT_TRUE(
            root->DispatchInput(platform::MouseEvent(platform::EventKind::MouseDown, Point{600, 400})));

        root->Char(yes ? kEnter : kEscape);
        EXPECT_EQ(world->Actors().size(), yes ? 0u : 1u);
        // Either answer ends delete mode and forgets the picked actor, so one press of the button
        // serves for one question.
        EXPECT_FALSE(world->IsDeleteMode());
        EXPECT_FALSE(ButtonOf(MainInterface::kDeleteButton)->IsLatched());
        EXPECT_EQ(world->PickedActor(), nullptr);
        disc.Context().Windows().DeliverOneNotification();
        EXPECT_FALSE(
            root->DispatchInput(platform::MouseEvent(platform::EventKind::MouseDown, Point{600, 400})));
    }
}

TEST_F(MainInterfaceTest, BarrierDeleteSettlesTheRest) {
    world->PlaceBarrier("box.xml");
    world->PlaceBarrier("box.xml");  // lands on the first
    ASSERT_EQ(PlacedBarriers(), 2);
    Sprite* lower = nullptr;
    for (const auto& element : world->GetWorkLayer()->Elements()) {
        // The world's Y grows upward, so the box on the ground is the one with the smaller Y.
        if (element->Kind() == Sprite::kSolid && (lower == nullptr || element->Y() < lower->Y()))
            lower = element.get();
    }
    ASSERT_NE(lower, nullptr);
    // Copied now, because confirming the deletion destroys the sprite and the pointer may not be
    // followed afterwards.
    const int32_t groundY = lower->Y();
    Press(MainInterface::kDeleteButton);
    const Rect box = lower->BoxOnScreen();
    // Near the bottom edge of the lower box, away from the one standing on it. On the screen Y
    // grows downward, so bottom - 5 lies inside the box.
    world->OnLButtonDown(Point{box.left + 5, box.bottom - 5});
    ASSERT_EQ(world->PickedBarrier(), lower);
    root->Char(kEnter);
    ASSERT_EQ(PlacedBarriers(), 1);
    // The one box left is the former upper one. It has to stand where the deleted box stood, which
    // shows that deleting lets the rest fall and does not leave them in the air.
    for (const auto& element : world->GetWorkLayer()->Elements()) {
        if (element->Kind() == Sprite::kSolid) {
            EXPECT_EQ(element->Y(), groundY) << "the upper box fell into the gap";
        }
    }
}

}  // namespace
