/*
 * Drives a whole GameApp on a test disc and backend by sending it characters, held keys, ticks and
 * Notify codes, then checks which window is on top and what the world and cursor do. Start stops
 * at the title and StartLevel goes on to the constructor. A run begins with StartPlay and ends
 * with code 10, value 1 for completed and 0 for lost. A completed run shows a results card before
 * the next question. Questions answer with code 5 for yes and 4 for no, and the value is the kind
 * of question.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/GameApp.h"
#include "graphics/CursorSet.h"
#include "graphics/Surface.h"
#include "platform/Backend.h"
#include "platform/Cp1251.h"
#include "platform/KeyMask.h"
#include "resources/Settings.h"
#include "screens/PlayerNameDialog.h"
#include "screens/QuestionDialog.h"
#include "screens/ScoreTableScreen.h"
#include "screens/ScreenDisc.h"
#include "screens/TitleScreen.h"
#include "ui/Button.h"
#include "world/MainInterface.h"
#include "world/ResultsCard.h"
#include "world/World.h"

namespace {

constexpr int kEscape = 27;

class GameAppTest : public ::testing::Test {
  protected:
    // The app goes before the queue is cleared, so notifications queued up to and during its
    // destruction are dropped as well.
    void TearDown() override {
        app.reset();
        disc.Context().Windows().ClearNotifications();
    }
    // A failed ASSERT here returns from this helper and not from the test that called it, so the
    // test still goes on after the failure.
    void Start() {
        app = std::make_unique<GameApp>(disc.Context());
        ASSERT_TRUE(app->Ready());
    }
    // Leaves the title as a level chosen from the scene catalogue does.
    void StartLevel() {
        Start();
        app->Notify(1, 0, "scene\\forest.cci");
        ASSERT_EQ(app->GetTitleScreen(), nullptr);
        ASSERT_NE(app->GetMainInterface(), nullptr);
    }
    void Char(int c) { app->HandleEvent(platform::CharEvent(c)); }
    // Looks at the last child alone, so the result is null as soon as another kind of window lies
    // on top.
    QuestionDialog* OpenQuestion() const { return dynamic_cast<QuestionDialog*>(app->LastChild()); }
    // A finished run shows the results card first; Enter goes on.
    void PassResults() {
        ASSERT_NE(dynamic_cast<ResultsCard*>(app->LastChild()), nullptr) << "no results card";
        Char(13);
    }

    // What a code that must do nothing could disturb. A newly opened dialog shows up as another
    // lastChild pointer, and the defaulted comparison covers all six members.
    struct Snapshot {
        bool held;
        bool quit;
        DDWindow* lastChild;
        TitleScreen* title;
        int viewX;
        int viewY;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() const {
        return {app->WorldHeld(), disc.backend.QuitRequested(),
                app->LastChild(), app->GetTitleScreen(),
                app->ViewX(),     app->ViewY()};
    }

    ScreenDisc disc;
    // Declared after disc and so destroyed before it, since the app is built on the disc's
    // context.
    std::unique_ptr<GameApp> app;
};

TEST_F(GameAppTest, StartsOnTheTitleAfterTheLogoPause) {
    disc.backend.now = 100;
    Start();
    EXPECT_TRUE(app->IsActive());
    EXPECT_FALSE(disc.backend.pointerVisible);
    // The pause runs on the backend's clock inside the constructor: 100 at the start plus a pause
    // of 1000 gives 1100.
    EXPECT_EQ(disc.backend.now, 1100u);
    ASSERT_NE(app->GetTitleScreen(), nullptr);
    EXPECT_EQ(app->GetTitleScreen()->Mode(), 1);
    ASSERT_NE(disc.Context().Cursors(), nullptr);
    EXPECT_EQ(disc.Context().Cursors()->SelectedKind(), 0);
    EXPECT_EQ(app->BackBuffer()->ColourKey(), 0xFF0000);
    EXPECT_TRUE(app->Tick());  // the first intro frame
}

// The mode the game opened in is not a choice; a switch afterwards (Alt+Enter) is kept.
TEST_F(GameAppTest, AScreenModeSwitchIsKeptInTheSettings) {
    const std::string path = disc.dir.File("settings.ini");
    disc.config->KeepSettingsIn(path);
    disc.backend.fullScreen = false;
    Start();
    app->Tick();
    EXPECT_FALSE(std::filesystem::exists(path)) << "an opening in a window is kept as nothing";
    EXPECT_TRUE(disc.config->CurrentSettings().fullScreen);

    // The settings already say full screen, so this write must come from the mode changing between
    // two ticks, not from a difference between the mode and the settings.
    disc.backend.fullScreen = true;
    app->Tick();
    EXPECT_TRUE(LoadSettings(path).fullScreen);
    disc.backend.fullScreen = false;
    app->Tick();
    EXPECT_FALSE(LoadSettings(path).fullScreen);
    EXPECT_FALSE(disc.config->CurrentSettings().fullScreen);
}

TEST_F(GameAppTest, StopsWithoutTheCursorSet) {
    // The file has to go before the app is built, because the constructor loads it. The failure is
    // reported through Ready, and Tick can still be called on the failed app.
    std::filesystem::remove(disc.dir.Path() / "scr" / "cursors.xml");
    GameApp failed(disc.Context());
    EXPECT_FALSE(failed.Ready());
    EXPECT_EQ(failed.GetTitleScreen(), nullptr);
    EXPECT_FALSE(failed.Tick());
}

TEST_F(GameAppTest, StopsWithoutAScreen) {
    disc.backend.screenOpens = false;
    GameApp failed(disc.Context());
    EXPECT_FALSE(failed.Ready());
    // The screen is opened before the cursors are loaded, so a failure there leaves the context
    // without a cursor set.
    EXPECT_EQ(disc.Context().Cursors(), nullptr);
}

TEST_F(GameAppTest, EscapeOnTheConstructorAsksToExitButNotDuringPlay) {
    StartLevel();
    Char(kEscape);
    ASSERT_NE(OpenQuestion(), nullptr);
    EXPECT_EQ(OpenQuestion()->Kind(), 1);
    EXPECT_TRUE(app->WorldHeld());
    Char(kEscape);  // the question takes it as no
    EXPECT_FALSE(app->WorldHeld());
    app->Tick();  // the question goes

    app->GetWorld()->StartPlay("");
    // Taken after the tick has removed the answered question. Taken earlier, it would point to a
    // dialog that is about to go, and the comparison below would mean nothing.
    DDWindow* before = app->LastChild();
    Char(kEscape);
    EXPECT_EQ(app->LastChild(), before);
    EXPECT_FALSE(app->WorldHeld());
}

TEST_F(GameAppTest, EscapeHeldDuringPlayOpensOnePause) {
    StartLevel();
    app->GetWorld()->StartPlay("");
    // Escape is given here as a held key, which Tick polls, and not as a character. It stays down
    // over three ticks, and the second and third must not stack another pause on the first.
    disc.backend.keys = keymask::kEscape;
    app->Tick();
    QuestionDialog* pause = OpenQuestion();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->Kind(), 0);
    app->Tick();
    app->Tick();
    EXPECT_EQ(OpenQuestion(), pause);  // still the one dialog
    disc.backend.keys = 0;
    // Value 0 is the pause question, and no to it means play on. The cursor shown for the dialog
    // is hidden again with it.
    app->Notify(4, 0, "");  // continue
    EXPECT_FALSE(app->WorldHeld());
    EXPECT_FALSE(disc.Context().Cursors()->IsVisible());
}

TEST_F(GameAppTest, RetryOnlyWhileHeld) {
    StartLevel();
    app->GetWorld()->StartPlay("");
    const Snapshot idle = Take();
    // A yes to the retry question while none is open. The world is not held, so the answer is
    // dropped; otherwise a stray one would restart the run.
    app->Notify(5, 3, "");
    EXPECT_EQ(Take(), idle);

    app->Notify(10, 0, "");  // the run is lost
    EXPECT_TRUE(app->WorldHeld());
    ASSERT_NE(OpenQuestion(), nullptr);
    EXPECT_EQ(OpenQuestion()->Kind(), 3);
    Char(13);  // Enter answers yes twice; the second finds the world released
    EXPECT_FALSE(app->WorldHeld());
    EXPECT_TRUE(app->GetWorld()->IsPlaying());
    EXPECT_FALSE(disc.Context().Cursors()->IsVisible());
}

// The answers go straight to the app while the retry question is the one open, so the app must
// choose by code and value and not by the dialog on top. The values are the kinds: 0 pause, 1
// exit, 3 retry, 4 name.
TEST_F(GameAppTest, AnswersOfTheQuestions) {
    struct Case {
        const char* what;
        int code;
        int value;
        bool playingAfter;
        bool cursorAfter;
        bool constructorShown;
    };
    const Case cases[] = {
        {"pause yes: back to the constructor", 5, 0, false, true, true},
        {"retry no: back to the constructor", 4, 3, false, true, true},
        {"name no: back to the constructor", 4, 4, false, true, true},
        {"exit no: go on, the cursor as the question left it", 4, 1, true, true, false},
    };
    StartLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app->GetWorld()->StartPlay("");
        // Hidden first, so that in the exit row a visible cursor proves that the question at the
        // run's end switched it on and the answer left it alone.
        disc.Context().Cursors()->SetVisible(false);
        app->Notify(10, 0, "");
        EXPECT_FALSE(app->GetMainInterface()->IsVisible()) << "hidden while the run's end is asked";
        app->Notify(c.code, c.value, "");
        EXPECT_FALSE(app->WorldHeld());
        EXPECT_EQ(app->GetWorld()->IsPlaying(), c.playingAfter);
        EXPECT_EQ(disc.Context().Cursors()->IsVisible(), c.cursorAfter);
        EXPECT_EQ(app->GetMainInterface()->IsVisible(), c.constructorShown);
        // The exit row leaves the constructor hidden, so it is shown again to give each round the
        // same start, whatever the order of the rows.
        app->GetMainInterface()->SetVisible(true);
    }
}

// A score of 0 is a record while the table has room: with nineteen entries it takes the twentieth
// place. With twenty, the lowest score is 1000 - 19 = 981, which beats 0, so the retry question
// comes instead, as it does after a lost run.
TEST_F(GameAppTest, RunEndAsksForTheNameOnlyForARecord) {
    struct Case {
        const char* what;
        int entries;  // scores 1000, 999, ... against the Hero's 0
        int result;
        bool nameDialog;
    };
    const Case cases[] = {
        {"completed, empty table", 0, 1, true},
        {"completed, nineteen entries", 19, 1, true},
        {"completed, twenty better entries", 20, 1, false},
        {"lost", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The score file lies in the working folder and would carry its entries into the next row.
        std::filesystem::remove("score.dat");
        disc.WriteScoreFile(c.entries);
        StartLevel();
        app->GetWorld()->StartPlay("");
        app->Notify(10, c.result, "");
        if (c.result == 1)
            PassResults();
        EXPECT_TRUE(app->WorldHeld());
        EXPECT_FALSE(app->GetMainInterface()->IsVisible());
        auto* name = dynamic_cast<PlayerNameDialog*>(app->LastChild());
        EXPECT_EQ(name != nullptr, c.nameDialog);
        if (name != nullptr)
            EXPECT_EQ(name->Kind(), 4);
        else if (QuestionDialog* retry = OpenQuestion(); retry != nullptr)
            EXPECT_EQ(retry->Kind(), 3);
        else
            ADD_FAILURE() << "no question at the run's end";
        // Start assigns a new app over the old one, which would then still be alive while the new
        // one is built. Dropping it first, with its queued notifications, keeps the rounds apart.
        app.reset();
        disc.Context().Windows().ClearNotifications();
    }
}

TEST_F(GameAppTest, TypedNameIsRecordedInCapitalsOnce) {
    StartLevel();
    World* world = app->GetWorld();
    world->StartPlay("");
    app->Notify(10, 1, "");
    PassResults();
    auto* dialog = dynamic_cast<PlayerNameDialog*>(app->LastChild());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Name(), "") << "the World's default name is only the greyed hint";
    Char(13);
    EXPECT_TRUE(app->WorldHeld()) << "Enter on the hint recorded a name";
    // The dialog takes Windows-1251 character codes, so the UTF-8 literal is converted first. The
    // cast matters because these letters lie above 127 and would become negative where char is
    // signed.
    for (char c : platform::Utf8ToCp1251("анна"))
        Char(static_cast<unsigned char>(c));
    Char(13);
    EXPECT_FALSE(app->WorldHeld());
    EXPECT_FALSE(world->IsPlaying());
    EXPECT_TRUE(app->GetMainInterface()->IsVisible());
    EXPECT_TRUE(disc.Context().Cursors()->IsVisible());
    EXPECT_EQ(world->GetPlayerName(), platform::Utf8ToCp1251("АННА"));

    // A late second answer of the closing dialog records nothing.
    app->Notify(5, 4, "OTHER");
    EXPECT_EQ(world->GetPlayerName(), platform::Utf8ToCp1251("АННА"));

    ScoreTableScreen table(app.get(), "results.scr");
    // One entry means that neither Enter on the hint nor the late second answer added a row. The
    // score is 0 because the hero gathered nothing in this run.
    ASSERT_EQ(table.Entries().size(), 1u);
    EXPECT_EQ(table.Entries()[0].name, platform::Utf8ToCp1251("АННА"));
    EXPECT_EQ(table.Entries()[0].scene, "Forest");
    EXPECT_EQ(table.Entries()[0].score, 0);
}

TEST_F(GameAppTest, NextRecordOffersThePlayerName) {
    StartLevel();
    app->GetWorld()->StartPlay("");
    app->Notify(10, 1, "");
    PassResults();
    app->Notify(5, 4, "Ivan");
    // Without this tick the first run's closed windows would still be children of the app when the
    // second run ends.
    app->Tick();  // the dialogs go
    app->GetWorld()->StartPlay("");
    app->Notify(10, 1, "");
    PassResults();
    auto* dialog = dynamic_cast<PlayerNameDialog*>(app->LastChild());
    ASSERT_NE(dialog, nullptr);
    // A name the player once gave comes back as real text that Enter would accept, unlike the
    // World's default name, for which Name() is empty. It comes back in capitals, as it was
    // recorded.
    EXPECT_EQ(dialog->Name(), "IVAN");
}

// The card shows the run's tallies while the world and its clock are held; however often it is answered,
// it leads on once.
TEST_F(GameAppTest, FinishedRunShowsItsResultsBeforeGoingOn) {
    StartLevel();
    World* world = app->GetWorld();
    world->StartPlay("");
    // Four different values, so that a tally copied into the wrong field of the results would be
    // noticed.
    world->GetHero()->AddScore(150);
    world->GetHero()->AddMedal();
    world->GetHero()->SetSeconds(75);
    world->GetHero()->SetEnergy(7);
    app->Notify(10, 1, "");
    auto* card = dynamic_cast<ResultsCard*>(app->LastChild());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Results().score, 150);
    EXPECT_EQ(card->Results().medals, 1);
    EXPECT_EQ(card->Results().seconds, 75);
    EXPECT_EQ(card->Results().energy, 7);
    EXPECT_TRUE(app->WorldHeld());
    EXPECT_TRUE(world->ClockHeld());
    card->Notify(Button::kDown, ResultsCard::kNextButton, "");
    // The second press reaches a card that has been answered but not yet removed, so the pointer
    // is still valid. It must not open a second name dialog.
    card->Notify(Button::kDown, ResultsCard::kNextButton, "");
    auto* name = dynamic_cast<PlayerNameDialog*>(app->LastChild());
    ASSERT_NE(name, nullptr);
    int nameDialogs = 0;
    // All children are walked, since a second name dialog could lie below the top one. The break
    // ends the walk at the last child and does not rely on what its NextSibling returns.
    for (DDWindow* child = app->FirstChild(); child != nullptr; child = child->NextSibling()) {
        nameDialogs += dynamic_cast<PlayerNameDialog*>(child) != nullptr ? 1 : 0;
        if (child == app->LastChild())
            break;
    }
    EXPECT_EQ(nameDialogs, 1);
    Char(27);
    // The clock stays held past the card and is let go once the name question that follows it is
    // answered.
    EXPECT_FALSE(world->ClockHeld());
}

TEST_F(GameAppTest, CancelledNameRecordsNothing) {
    StartLevel();
    app->GetWorld()->StartPlay("");
    app->Notify(10, 1, "");
    PassResults();
    Char(27);
    EXPECT_FALSE(app->WorldHeld());
    EXPECT_FALSE(app->GetWorld()->IsPlaying());
    EXPECT_TRUE(app->GetMainInterface()->IsVisible());
    // Cancelling writes no table at all, not even an empty one, so the file is absent and not
    // merely unchanged.
    EXPECT_FALSE(std::filesystem::exists("score.dat"));
}

// The new table is written beside the old one and renamed over it: a second link to the old file keeps
// the old contents, and no temporary file is left behind.
TEST_F(GameAppTest, ScoreFileIsReplacedByRename) {
    disc.WriteScoreFile(1);
    // Both names now stand for one file on disk. If the table were written in place, before.dat
    // would change with it and hold two entries where one is expected below.
    std::filesystem::create_hard_link("score.dat", "before.dat");
    auto listing = [] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator("."))
            names.push_back(entry.path().filename().string());
        // The order in which a directory is listed is unspecified, so the names are sorted to make
        // two listings comparable.
        std::sort(names.begin(), names.end());
        return names;
    };
    StartLevel();
    // Taken after the level has started, so files made by the start itself do not count as left
    // behind by the save.
    const std::vector<std::string> filesBefore = listing();
    app->GetWorld()->StartPlay("");
    app->Notify(10, 1, "");
    // The name answer goes straight to the app with the results card still open, and it is
    // recorded all the same.
    app->Notify(5, 4, "NEW");
    ScoreTable now;
    now.Read("score.dat");
    EXPECT_EQ(now.Entries().size(), 2u);
    ScoreTable old;
    old.Read("before.dat");
    ASSERT_EQ(old.Entries().size(), 1u);
    EXPECT_EQ(old.Entries()[0].name, "P0");
    EXPECT_EQ(listing(), filesBefore);
}

TEST_F(GameAppTest, CatalogueLevelOpensTheConstructor) {
    Start();
    // The view is moved off the origin first, so the zeros below prove that opening a level resets
    // it.
    app->SetView(300, 20);
    app->Notify(1, 0, ScreenDisc::kLevel);
    EXPECT_EQ(app->GetTitleScreen(), nullptr);
    ASSERT_NE(app->GetMainInterface(), nullptr);
    EXPECT_EQ(app->LastChild(), app->GetMainInterface());
    EXPECT_NE(app->GetWorld()->GetScene(), nullptr);
    EXPECT_EQ(app->ViewX(), 0);
    EXPECT_EQ(app->ViewY(), 0);
    EXPECT_TRUE(app->GetWorld()->IsEditingAllowed());
}

TEST_F(GameAppTest, SavedGameLoadsFromTheGamesFolder) {
    std::filesystem::create_directories(disc.dir.Path() / "GAMES");
    disc.dir.Write("GAMES/ДОМ.cci", ScreenDisc::LevelXml(""));
    Start();
    // Code 13 carries the bare game name in Windows-1251. The app adds the folder and the
    // extension and finds the file under its UTF-8 name.
    app->Notify(13, 0, platform::Utf8ToCp1251("ДОМ"));
    EXPECT_EQ(app->GetTitleScreen(), nullptr);
    ASSERT_NE(app->GetMainInterface(), nullptr);
    EXPECT_NE(app->GetWorld()->GetScene(), nullptr);
    EXPECT_EQ(app->GetWorld()->GameName(), platform::Utf8ToCp1251("ДОМ"));
    EXPECT_TRUE(disc.backend.messages.empty());
}

TEST_F(GameAppTest, MissingOrDamagedSavedGameKeepsTheTitle) {
    std::filesystem::create_directories(disc.dir.Path() / "GAMES");
    disc.dir.Write("GAMES/BAD.cci", std::string("<boot><unclosed"));
    Start();
    // A name with no file, a file with broken XML, and a name that is a folder. Each must give one
    // message, and the title must survive it, since it is replaced only once a game has loaded.
    for (const char* name : {"NONE", "BAD", ".."}) {
        SCOPED_TRACE(name);
        disc.backend.messages.clear();
        app->Notify(13, 0, name);
        EXPECT_NE(app->GetTitleScreen(), nullptr);
        EXPECT_EQ(app->GetMainInterface(), nullptr);
        ASSERT_EQ(disc.backend.messages.size(), 1u);
        EXPECT_EQ(disc.backend.messages[0].caption, platform::Utf8ToCp1251("Внимание"));
        EXPECT_FALSE(disc.backend.QuitRequested());
    }
}

TEST_F(GameAppTest, EscapeInTheConstructorStopsEditingUntilAnswered) {
    StartLevel();
    MainInterface* constructor = app->GetMainInterface();
    Char(kEscape);
    EXPECT_FALSE(constructor->ControlsEnabled());
    EXPECT_FALSE(app->GetWorld()->IsEditingAllowed());
    Char(kEscape);  // no
    EXPECT_TRUE(constructor->ControlsEnabled());
    EXPECT_TRUE(app->GetWorld()->IsEditingAllowed());
    EXPECT_FALSE(app->WorldHeld());
}

TEST_F(GameAppTest, LeavingTheConstructorShowsTheMenu) {
    StartLevel();
    MainInterface* constructor = app->GetMainInterface();
    app->Notify(1000, 1, "");
    EXPECT_EQ(app->GetMainInterface(), nullptr);
    // The constructor is off the app's books at once but stays alive until the next tick, so it
    // may still be asked here.
    EXPECT_TRUE(constructor->IsClosing());
    ASSERT_NE(app->GetTitleScreen(), nullptr);
    // The title comes back in mode 2 with its intro done, where a fresh start gives mode 1 and
    // plays the intro first.
    EXPECT_EQ(app->GetTitleScreen()->Mode(), 2);
    EXPECT_TRUE(app->GetTitleScreen()->IntroDone());
    app->Tick();  // the constructor goes
    // After the tick the pointer must no longer be followed. It serves here as an address to look
    // for among the children.
    EXPECT_FALSE(app->HasChild(constructor));
    app->Notify(1, 0, ScreenDisc::kLevel);  // and a new game makes a new one
    EXPECT_NE(app->GetMainInterface(), nullptr);
}

TEST_F(GameAppTest, QuitCodeEndsTheProgram) {
    Start();
    EXPECT_FALSE(disc.backend.QuitRequested());
    app->Notify(15, 0, "");
    EXPECT_TRUE(disc.backend.QuitRequested());
}

TEST_F(GameAppTest, UnknownCodesChangeNothing) {
    StartLevel();
    const Snapshot before = Take();
    // Some of these codes are known ones with a value that means nothing: 1000 leaves the
    // constructor with 1 but not with 0 or 2, and 5 and 4 come with values that match no question
    // used in these tests.
    const std::pair<int, int> cases[] = {{11, 0}, {12, 1}, {14, 1}, {1000, 0}, {1000, 2}, {5, 9}, {4, 8}};
    for (auto [code, value] : cases) {
        app->Notify(code, value, "x");
        EXPECT_EQ(Take(), before) << code << "/" << value;
    }
}

// Across, the view runs from 0 to the level width less the 800 of the screen: 2400 gives 1600, so
// 5000 is cut to 1600. A level of 600 is narrower than the screen and cannot scroll. Downwards,
// -10 is cut to 0 while 900 is kept.
TEST_F(GameAppTest, ScrollStaysInsideTheLevel) {
    Start();
    struct Case {
        int levelWidth;
        int dx;
        int dy;
        int x;
        int y;
    };
    const Case cases[] = {
        {2400, 100, 5, 100, 5},   {2400, -300, -10, 0, 0}, {2400, 5000, 0, 1600, 0},
        {2400, 1599, 0, 1599, 0}, {2400, 0, 900, 0, 900},  {600, 50, 0, 0, 0},
    };
    for (const Case& c : cases) {
        disc.config->SetLevelWidth(c.levelWidth);
        app->SetView(0, 0);
        app->ScrollBy(c.dx, c.dy);
        EXPECT_EQ(app->ViewX(), c.x) << c.levelWidth << " " << c.dx;
        EXPECT_EQ(app->ViewY(), c.y) << c.dy;
        // The world keeps its own scroll, which has to follow the app's view or the level would be
        // drawn out of step.
        EXPECT_EQ(app->GetWorld()->ScrollX(), c.x);
    }
}

TEST_F(GameAppTest, DeactivationStopsTicksAndTheKeyboard) {
    Start();
    ASSERT_TRUE(app->Tick());
    app->HandleEvent(platform::Event{platform::EventKind::Activate, 0, 0, 0});
    const int shown = disc.backend.framesShown;
    // Time moves on so that a frame is due. Without it, the missing frame could be put down to the
    // clock and not to the app being inactive.
    disc.backend.now += 500;
    EXPECT_FALSE(app->Tick());
    EXPECT_EQ(disc.backend.framesShown, shown);
    EXPECT_FALSE(app->IsActive());
    app->HandleEvent(platform::Event{platform::EventKind::Activate, 0, 0, 1});
    EXPECT_TRUE(app->Tick());
    EXPECT_GT(disc.backend.framesShown, shown);
}

TEST_F(GameAppTest, ALevelWithoutItsPicturesShowsBlackNotTheLastFrame) {
    StartLevel();
    disc.Context().Cursors()->SetVisible(false);
    app->GetMainInterface()->SetVisible(false);
    // A loud colour stands for the last frame. The cursor and the constructor are hidden above so
    // that neither can cover the two points read back.
    app->BackBuffer()->Fill(Rect{0, 0, 800, 600}, 0xFF00FF);
    app->Tick();
    EXPECT_EQ(app->BackBuffer()->PixelAt(400, 300), 0);
    EXPECT_EQ(app->BackBuffer()->PixelAt(5, 595), 0);
}

TEST_F(GameAppTest, FramesArePresentedOnlyWhenSomethingWasDrawn) {
    StartLevel();
    app->Tick();
    disc.Context().Cursors()->SetVisible(false);
    app->GetMainInterface()->SetVisible(false);
    app->GetWorld()->Load("scene/none.xml", true);  // the disc prompt is cancelled: no scene
    // Any quit request the cancelled prompt left behind is cleared, so that the ticks below are
    // about drawing and not about the program ending.
    disc.backend.ClearQuitRequest();
    // This tick takes up whatever change is still waiting to be shown. Only after it can the next
    // one be expected to present nothing.
    app->Tick();
    // Nothing is left to draw: no world picture, the constructor's screen hidden, no cursor.
    const int shown = disc.backend.framesShown;
    EXPECT_FALSE(app->Tick());
    EXPECT_EQ(disc.backend.framesShown, shown);
}

}  // namespace
