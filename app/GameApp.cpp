/*
 * Runs the game from a root window that switches between title, constructor and play. Each tick
 * polls the keys and controllers, updates the world unless it is held, delivers one notification
 * and draws. Platform events go through the window tree first and then to the world. Dialogs and
 * screens answer through Notify, which sorts by code and, for questions, by the kind given when
 * the dialog was opened. Which of the title and main interface pointers is set tells the mode, and
 * worldHeld_ marks a question or screen that stops the world, so both must be kept in step with
 * what is open.
 */
#include "app/GameApp.h"

#include <algorithm>

#include "audio/SoundSystem.h"
#include "checker/LevelChecker.h"
#include "graphics/Bitmap.h"
#include "graphics/CursorSet.h"
#include "graphics/Display.h"
#include "graphics/Surface.h"
#include "input/Keyboard.h"
#include "platform/Backend.h"
#include "platform/Cp1251.h"
#include "platform/KeyMask.h"
#include "platform/Random.h"
#include "resources/Config.h"
#include "screens/HelpScreen.h"
#include "screens/PlayerNameDialog.h"
#include "screens/QuestionDialog.h"
#include "screens/SavedGameName.h"
#include "screens/TitleScreen.h"
#include "ui/Button.h"
#include "ui/GameContext.h"
#include "world/LoadingScreen.h"
#include "world/MainInterface.h"
#include "world/ResultsCard.h"
#include "world/World.h"

namespace {

constexpr Rect kScreen{0, 0, 800, 600};
constexpr uint32_t kBackgroundColour = 0xFF0016;
constexpr uint32_t kKeyColour = 0xFF0000;
constexpr uint32_t kStartupPauseMs = 1000;
// The character code of the Escape key; controllers and the close request send it too, so that
// leaving takes one path.
constexpr int kEscape = 27;

// Question kinds, as the dialogs report them back.
constexpr int kPauseQuestion = 0;
constexpr int kExitQuestion = 1;
constexpr int kRetryQuestion = 3;
constexpr int kNameQuestion = 4;
// The title's exit question asked by the window's close request over another screen.
constexpr int kLeaveTitleQuestion = 6;
constexpr int kResultsCard = 7;
constexpr int kRecoverQuestion = 40;

// Notify codes.
constexpr int kStartCatalogueLevel = 1;
// Notify switches on these codes, while the question kinds above travel in its value argument.
// That is why kExitQuestion and kStartCatalogueLevel can both be 1.
constexpr int kLoadSavedGame = 13;
constexpr int kLoadExample = 16;
constexpr int kRunFinished = 10;
constexpr int kQuitCode = 15;
// The action wanted is in the value: 1 returns to the title, 2 leaves the title's screens.
constexpr int kDeferredCode = 1000;
constexpr int kReturnToTitleValue = 1;
constexpr int kLeaveTitleValue = 2;
constexpr int kHelpClosedCode = HelpScreen::kClosedCode;
constexpr int kEnter = 13;

// The constructor's "can this level be finished?" runs the checker with its usual budget.
LevelCheckOutcome CheckForConstructor(GameContext& game, const std::string& levelPath,
                                      const std::string& heroFile) {
    const CheckResult result = CheckLevel(game, levelPath, false, CheckBudget{}, heroFile);
    LevelCheckOutcome outcome;
    outcome.answer = result.answer == CheckAnswer::Finishable      ? LevelCheckOutcome::Answer::Finishable
                     : result.answer == CheckAnswer::NotFinishable ? LevelCheckOutcome::Answer::NotFinishable
                                                                   : LevelCheckOutcome::Answer::Unknown;
    outcome.furthestX = result.furthestX;
    outcome.furthestY = result.furthestY;
    outcome.reason = result.reason;
    // The lambda takes its own copy of the route, because result is gone once this function
    // returns. For the other answers routeKeys stays unset, so test it before calling it.
    if (result.answer == CheckAnswer::Finishable)
        outcome.routeKeys = [route = result.route](uint32_t ms) { return route.KeysAt(ms); };
    return outcome;
}

// A null window, a window without children and a last child of another type all give null.
template <typename T>
T* LastChildAs(const DDWindow* window) {
    return window != nullptr ? dynamic_cast<T*>(window->LastChild()) : nullptr;
}

}  // namespace

GameApp::GameApp(GameContext& context, SavedLevelCheck savedLevelCheck)
    : DDWindow(0, 0, 0, 20, 20, static_cast<Surface*>(nullptr), context),
      savedLevelCheck_(std::move(savedLevelCheck)) {
    Construct();
}

// Each early return leaves ready_ and active_ false, so Ready reports the failure and Tick does
// nothing. Only the display, the back buffer and the cursors are required.
void GameApp::Construct() {
    GameContext& context = Context();
    platform::SeedRandomFromTime();
    display_ = std::make_unique<Display>(context.Platform());
    if (!display_->IsOk())
        return;
    sound_ = std::make_unique<SoundSystem>(context.Platform().Audio());
    // A sound system that did not start is not given to the context, and the game goes on without
    // it.
    if (sound_->IsOk())
        context.SetSoundSystem(sound_.get());
    keyboard_ = std::make_unique<Keyboard>(context.Platform());

    backBuffer_ = std::make_unique<Surface>(*display_, 800, 600);
    backBuffer_->Fill(kScreen, kBackgroundColour);
    backBuffer_->SetColourKey(kKeyColour);
    if (!backBuffer_->IsOk())
        return;

    {
        Bitmap logo("vantorel.bmp", &context.GetConfig());
        if (logo.IsLoaded()) {
            backBuffer_->Blit(Rect{0, 0, logo.Width(), logo.Height()}, &logo, 0, 0, 0, false);
            backBuffer_->Present(0, 0, kScreen);
        }
    }
    context.Platform().SetSystemPointerVisible(false);

    cursors_ = std::make_unique<CursorSet>("cursors.xml", &context.GetConfig());
    if (!cursors_->IsOk())
        return;
    context.SetCursors(cursors_.get());
    cursors_->Select(0);

    // From here on events enter the window tree at this window; while inputRoot_ is null,
    // DrawFrame draws nothing and OpenHelp opens nothing.
    inputRoot_ = this;
    SetTarget(backBuffer_.get());
    context.SetClickSound1("Button1.wav");
    context.SetClickSound2("Button2.wav");
    ready_ = true;

    world_ = std::make_unique<World>(context, *display_);
    world_->SetEvents(this);
    // The context is captured by reference and so must outlive the world; the other two arguments
    // come with each call.
    world_->SetLevelCheck([&context](const std::string& levelPath, const std::string& heroFile) {
        return CheckForConstructor(context, levelPath, heroFile);
    });
    world_->SetSavedLevelCheck(savedLevelCheck_);
    world_->SetAutosavePath(AutosavePath(context.GetConfig()));
    loadingScreen_ = std::make_unique<LoadingScreen>(*world_, *backBuffer_);
    // Either the recovery question or the title opens, never both. With the question up
    // titleScreen_ stays null until AnswerRecovery.
    if (!OfferRecovery())
        titleScreen_ = new TitleScreen(this, 1);
    // This fill is not presented, so the picture last presented stays up during the pause that
    // follows.
    backBuffer_->Fill(kScreen, kKeyColour);
    context.Platform().Sleep(kStartupPauseMs);

    // Set last, because Tick returns at once while it is false.
    active_ = true;
    platform::SeedRandomFromTime();
}

GameApp::~GameApp() {
    // The context holds only a plain pointer to the cursors, so it is cleared before they are
    // destroyed. It is left alone if it points to another set.
    if (Context().Cursors() == cursors_.get())
        Context().SetCursors(nullptr);
    cursors_.reset();
    // The screens go before the devices they draw on and the sounds they hold.
    while (LastChild() != nullptr)
        delete LastChild();
    titleScreen_ = nullptr;
    mainInterface_ = nullptr;
    inputRoot_ = nullptr;
    loadingScreen_.reset();
    world_.reset();
    display_.reset();
    backBuffer_.reset();
    keyboard_.reset();
    if (sound_ != nullptr && Context().Sound() == sound_.get())
        Context().SetSoundSystem(nullptr);
    sound_.reset();
}

// A level left unsaved when the program last ended (a crash, a kill) is offered back before anything else:
// the question stands alone, and the title comes only when it is answered no.
bool GameApp::OfferRecovery() {
    if (world_ == nullptr || !world_->HasAutosave())
        return false;
    // An unreadable autosave is discarded at once; otherwise it would be found again at the next
    // start.
    if (!SavedGameReadable(world_->AutosavePath())) {
        world_->DiscardAutosave();
        return false;
    }
    recoveryAsked_ = true;
    new QuestionDialog(this, "quest_recover.SCR", kRecoverQuestion);
    return true;
}

void GameApp::AnswerRecovery(bool yes) {
    // The flag is cleared by the first answer, so a second one cannot recover the level again or
    // open another title.
    if (!recoveryAsked_ || world_ == nullptr)
        return;
    recoveryAsked_ = false;
    // A yes whose recovery fails falls through to the same path as a no: the autosave is dropped
    // and the title opens.
    if (yes && world_->RecoverAutosave()) {
        // The name is copied before the constructor opens and set again afterwards, so it holds
        // whatever the opening does to it.
        const std::string name = world_->GetGameName();
        StartConstructor();
        world_->SetGameName(name);
        return;
    }
    world_->DiscardAutosave();
    titleScreen_ = new TitleScreen(this, 1);
}

bool GameApp::Tick() {
    if (!active_)
        return false;
    KeepScreenMode();
    const uint32_t keys = ReadKeys();
    // With the title up the world is not updated at all. The frame is drawn before the
    // notification is delivered, since that delivery may delete the title.
    if (titleScreen_ != nullptr) {
        const bool presented = DrawFrame();
        DeliverOneNotification();
        return presented;
    }
    if (mainInterface_ != nullptr && !worldHeld_)
        mainInterface_->Update();
    if (world_ != nullptr && !worldHeld_) {
        world_->Update(keys);
        // The request is taken and cleared in one go, so it opens one question at most. The test
        // follows Update, so a run that has just stopped playing gets no pause question.
        const bool closing = closeRequested_;
        closeRequested_ = false;
        if (((keys & keymask::kEscape) != 0 || closing) && world_->IsPlaying())
            OpenPauseQuestion();
    }
    // A request made while the world was held is dropped here rather than opening a pause question
    // after the hold ends.
    closeRequested_ = false;
    DeliverOneNotification();
    return DrawFrame();
}

void GameApp::KeepScreenMode() {
    const std::optional<bool> fullScreen = Context().Platform().FullScreen();
    // Nothing is saved while the platform reports no mode or the same one. For example, a first
    // report of false is only remembered, and a later true is saved.
    if (!fullScreen || fullScreen == shownFullScreen_)
        return;
    // The mode the game opened in is where it started, not a choice: --windowed must not be kept.
    const bool switched = shownFullScreen_.has_value();
    shownFullScreen_ = fullScreen;
    if (!switched)
        return;
    Context().GetConfig().SetFullScreen(*fullScreen);
    Context().GetConfig().SaveSettings();
}

// The world is held before the dialog opens, so the clock stops with the question. The dialog's no
// resumes the run and its yes goes back to the constructor.
void GameApp::OpenPauseQuestion() {
    SetWorldHeld(true);
    HideMainInterface();
    new QuestionDialog(inputRoot_, "quest_pause.SCR", kPauseQuestion);
}

uint32_t GameApp::ReadKeys() {
    uint32_t keys = keyboard_ != nullptr ? keyboard_->Read() : 0;
    // Only the tick in which the key goes down counts. previousKeys_ must keep the help bit, so it
    // is stored before the bit is masked out; otherwise a held key would ask for help every tick.
    const bool helpPressed = (keys & keymask::kHelp) != 0 && (previousKeys_ & keymask::kHelp) == 0;
    previousKeys_ = keys;
    keys &= ~keymask::kHelp;
    if (helpPressed)
        OpenHelp();
    pad_.Update(Context().Platform().Pad());
    // Worked out after OpenHelp, which may have just held the world; the controller then already
    // steers the help screen in this same tick.
    const bool playing = titleScreen_ == nullptr && world_ != nullptr && world_->IsPlaying() && !worldHeld_;
    if (playing)
        return keys | pad_.PlayKeys();
    SteerMenusWithPad();
    return keys;
}

// Outside play: Back or B leaves like Escape; in the constructor the stick moves the pointer and A is the
// mouse button; elsewhere the D-pad moves between the buttons and A presses the one it is on.
void GameApp::SteerMenusWithPad() {
    using platform::PadButton;
    if (pad_.Pressed(PadButton::Back) || pad_.Pressed(PadButton::B)) {
        HandleEvent(platform::CharEvent(kEscape));
        return;
    }
    if (pad_.Pressed(PadButton::Start)) {
        HandleEvent(platform::CharEvent(kEnter));
        return;
    }
    // A dialog or help screen opened over the constructor becomes the last child, and then the
    // D-pad moves between its buttons instead of the stick moving the pointer.
    const bool constructor = mainInterface_ != nullptr && LastChild() == mainInterface_ && !worldHeld_;
    const Point step = pad_.PointerStep();
    if (constructor && (step.x != 0 || step.y != 0)) {
        // The pointer stays on the screen's pixels: at x 795 a step of 10 gives 799, not 805.
        pointer_ = Point{std::clamp(pointer_.x + step.x, 0, kScreen.right - 1),
                         std::clamp(pointer_.y + step.y, 0, kScreen.bottom - 1)};
        Context().Platform().SetMousePosition(pointer_);
        HandleEvent(platform::MouseEvent(platform::EventKind::MouseMove, pointer_));
    }
    if (!constructor) {
        const std::vector<DDWindow*> buttons = UsableButtons(this);
        if (DDWindow* next = NextFocus(buttons, const_cast<DDWindow*>(padFocus_), pad_.MenuStep())) {
            padFocus_ = next;
            // The pointer jumps to the middle of the button, so edges at 100 and 180 give 140. The
            // platform's pointer moves too, because DrawFrame places the cursor by it.
            const Rect r = next->GetScreenRect();
            pointer_ = Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
            Context().Platform().SetMousePosition(pointer_);
            HandleEvent(platform::MouseEvent(platform::EventKind::MouseMove, pointer_));
        }
    }
    if (pad_.Pressed(PadButton::A))
        PressWithPad(pointer_);
    // Only a press made by PressWithPad gets a release. A button pressed during play and let go in
    // a menu sends no mouse up.
    if (pad_.Released(PadButton::A) && padPressing_) {
        padPressing_ = false;
        HandleEvent(platform::MouseEvent(platform::EventKind::MouseUp, pointer_));
    }
}

// The move goes first, so the window under the pointer has seen it arrive before the button goes
// down.
void GameApp::PressWithPad(Point at) {
    padPressing_ = true;
    HandleEvent(platform::MouseEvent(platform::EventKind::MouseMove, at));
    HandleEvent(platform::MouseEvent(platform::EventKind::MouseDown, at));
}

// Help may hang from this window or from the title, so both are asked. Only the topmost child of
// each counts.
bool GameApp::HelpOpen() const {
    return LastChildAs<HelpScreen>(this) != nullptr ||
           (titleScreen_ != nullptr && LastChildAs<HelpScreen>(titleScreen_) != nullptr);
}

void GameApp::OpenHelp() {
    if (HelpOpen() || inputRoot_ == nullptr)
        return;
    if (titleScreen_ != nullptr && !titleScreen_->IntroDone())
        return;
    // Noted before the world is held, since holding it would make the answer false. The help
    // screen is told whether a run waits behind it.
    const bool playing = world_ != nullptr && world_->IsPlaying() && !worldHeld_ && titleScreen_ == nullptr;
    if (playing) {
        SetWorldHeld(true);
        HideMainInterface();
    }
    new HelpScreen(this, playing);
}

// The window's close button and Alt+F4: the question the place would ask for Escape.
void GameApp::OnCloseRequest() {
    if (HelpOpen())
        return;
    if (titleScreen_ != nullptr) {
        AskToLeaveTitle();
        return;
    }
    // A held world already has a question or screen open, so the request adds no second one.
    if (world_ == nullptr || worldHeld_)
        return;
    if (world_->IsPlaying()) {
        closeRequested_ = true;  // the next tick opens the pause question, as Escape would
        return;
    }
    OnChar(kEscape);
}

void GameApp::AskToLeaveTitle() {
    if (titleScreen_->Mode() == 3)
        return;
    if (!titleScreen_->IntroDone()) {
        titleScreen_->OnChar(kEscape);  // skips the intro
    }
    // A question already open, whichever of the two windows owns it, is enough.
    if (LastChildAs<QuestionDialog>(this) != nullptr || LastChildAs<QuestionDialog>(titleScreen_) != nullptr)
        return;
    // A button as the title's last child means that no screen has been opened on top of the
    // title's own controls. The null test guards a title without children.
    if (LastChild() == titleScreen_ && titleScreen_->LastChild() != nullptr &&
        dynamic_cast<Button*>(titleScreen_->LastChild()) != nullptr && titleScreen_->IsEnabled()) {
        titleScreen_->OnChar(kEscape);  // the title's own exit question
        return;
    }
    // Another screen is open over the title: the question goes over it.
    new QuestionDialog(this, "quest_exit2.SCR", kLeaveTitleQuestion);
}

bool GameApp::DrawFrame() {
    if (!active_ || inputRoot_ == nullptr || backBuffer_ == nullptr)
        return false;
    if (titleScreen_ != nullptr) {
        inputRoot_->DrawTree();
    } else {
        if (world_ != nullptr && world_->GetScene() != nullptr) {
            // The level's pictures cover the screen; where one could not be loaded, black shows rather than
            // what the last frame left there.
            backBuffer_->Fill(kScreen, 0);
            world_->Draw(*backBuffer_, kScreen);
        }
        // During undisturbed play the window tree is skipped and only the world and the cursor are
        // drawn. Once the world is held the tree is drawn over it, which is how the questions
        // show.
        const bool undisturbedPlay = world_ != nullptr && world_->IsPlaying() && !worldHeld_;
        if (!undisturbedPlay)
            inputRoot_->DrawTree();
    }
    // Drawn last so that the cursor lies over everything else.
    if (cursors_ != nullptr)
        cursors_->Draw(*backBuffer_, kScreen, Context().Platform().MousePosition());
    // A clean display is not presented, and Tick then reports false. The flag is cleared only
    // after presenting.
    if (!display_->IsDirty())
        return false;
    backBuffer_->Present(0, 0, kScreen);
    display_->SetDirty(false);
    return true;
}

void GameApp::HandleEvent(const platform::Event& event) {
    using platform::EventKind;
    const Point p{event.x, event.y};
    const bool mouse = event.kind == EventKind::MouseMove || event.kind == EventKind::MouseDown ||
                       event.kind == EventKind::MouseUp;
    // The real mouse and the controller share this position, so the stick goes on from where the
    // mouse left off.
    if (mouse)
        pointer_ = p;
    if (event.kind == EventKind::Close) {
        OnCloseRequest();
        return;
    }
    if (inputRoot_ != nullptr && inputRoot_->DispatchInput(event)) {
        // The world gets the release even when a window took it. Otherwise a press that began in
        // the world would never end if the button were let go over a window.
        if (event.kind == EventKind::MouseUp) {
            Context().SelectCursor(0);
            if (world_ != nullptr)
                world_->OnLButtonUp(p);
        }
        return;
    }
    switch (event.kind) {
        case EventKind::MouseDown:
            if (world_ != nullptr)
                world_->OnLButtonDown(p);
            break;
        case EventKind::MouseMove:
            if (world_ != nullptr)
                world_->OnMouseMove(p);
            break;
        case EventKind::MouseUp:
            Context().SelectCursor(0);
            if (world_ != nullptr)
                world_->OnLButtonUp(p);
            break;
        case EventKind::Activate:
            // While the program is inactive Tick returns at its first test, so neither the world
            // nor the screens advance; the keyboard is told as well.
            active_ = event.code != 0;
            if (keyboard_ != nullptr)
                keyboard_->SetActive(active_);
            break;
        default:
            break;
    }
}

bool GameApp::OnChar(int charCode) {
    // During play this does nothing, because Tick reads Escape from the polled keys there. The
    // held test keeps a second Escape from stacking another question.
    if (charCode != kEscape || world_ == nullptr || world_->IsPlaying() || worldHeld_)
        return false;
    // With unsaved changes the constructor asks whether to save them instead.
    if (mainInterface_ != nullptr && mainInterface_->IsVisible() && world_->IsModified()) {
        mainInterface_->RequestLeave();
        return true;
    }
    // The music and the controls stopped here are started again by OnQuestionNo; a yes closes the
    // main interface instead.
    SetWorldHeld(true);
    if (mainInterface_ != nullptr) {
        mainInterface_->StopMusic();
        mainInterface_->SetControlsEnabled(false);
    }
    new QuestionDialog(this, "quest_exit.SCR", kExitQuestion);
    return true;
}

void GameApp::Notify(int code, int value, std::string text) {
    switch (code) {
        case kStartCatalogueLevel:
            if (world_ != nullptr)
                world_->Load(text, true);
            StartConstructor();
            break;
        case kLoadSavedGame:
            LoadSavedGame(text);
            break;
        case kLoadExample:
            // An example that does not load leaves the current screen as it is.
            if (world_ != nullptr && world_->LoadExample(text))
                StartConstructor();
            break;
        case kRunFinished:
            OnRunFinished(value);
            break;
        case QuestionDialog::kNoCode:
            OnQuestionNo(value);
            break;
        case QuestionDialog::kYesCode:
            OnQuestionYes(value, text);
            break;
        case kQuitCode:
            Context().Platform().RequestQuit();
            break;
        case kDeferredCode:
            // These actions delete screens, so they run from a posted notification rather than
            // inside the dialog that asked for them.
            if (value == kReturnToTitleValue)
                ReturnToTitle();
            else if (value == kLeaveTitleValue)
                LeaveTitleScreens();
            break;
        case kHelpClosedCode:
            // A nonzero value means that a run was waiting behind the help screen; with zero
            // nothing was held and nothing is resumed.
            if (value != 0)
                ResumeRun();
            break;
        default:
            break;
    }
}

// A missing or damaged saved game is refused before anything is replaced: the title stays.
void GameApp::LoadSavedGame(const std::string& name) {
    if (world_ == nullptr)
        return;
    const std::string path = SavedGamePath(Context().GetConfig(), name);
    if (!SavedGameReadable(path)) {
        TellSavedGameProblem(Context().Platform(), "msg.load_failed");
        return;
    }
    world_->Load(path, false);
    StartConstructor();
    // Set after loading and opening the constructor, so this name is the one that stays.
    world_->SetGameName(SavedGameFileName(name));
}

// Used for every way into the constructor. An existing main interface is kept, and clearing
// titleScreen_ after the deletion makes Tick leave its title branch.
void GameApp::StartConstructor() {
    SetView(0, 0);
    if (world_ != nullptr && mainInterface_ == nullptr) {
        mainInterface_ = new MainInterface(this, *world_);
        mainInterface_->PlayMusic();
    }
    if (titleScreen_ != nullptr) {
        delete titleScreen_;
        titleScreen_ = nullptr;
    }
}

// BackToConstructor undoes this; ResumeRun and a replay leave the interface hidden.
void GameApp::HideMainInterface() {
    if (mainInterface_ == nullptr)
        return;
    mainInterface_->StopMusic();
    mainInterface_->SetVisible(false);
}

void GameApp::OnRunFinished(int value) {
    // A ghost shows the way and is done: no card, no question.
    if (world_ != nullptr && world_->IsGhostRun()) {
        BackToConstructor();
        return;
    }
    SetWorldHeld(true);
    HideMainInterface();
    // Zero goes straight to the retry question. Any other value shows the card first, whose yes
    // leads to AfterResults.
    if (value == 0) {
        new QuestionDialog(inputRoot_, "quest_retry2.SCR", kRetryQuestion);
        return;
    }
    if (world_ == nullptr) {
        AfterResults();
        return;
    }
    const HudState tallies = world_->GetHudState();
    const RunResults results{tallies.seconds, tallies.score, tallies.medals, tallies.energy};
    new ResultsCard(inputRoot_, "quest_results.SCR", results, world_->Hud(), kResultsCard);
}

// After the results card: a record run asks for the name, any other offers to play again.
void GameApp::AfterResults() {
    if (world_ != nullptr && world_->IsHighScore())
        new PlayerNameDialog(inputRoot_, "quest_name_player.SCR", world_->GetPlayerName(), kNameQuestion);
    else
        new QuestionDialog(inputRoot_, "quest_retry1.SCR", kRetryQuestion);
}

void GameApp::OnQuestionNo(int kind) {
    switch (kind) {
        // For the pause question no means playing on.
        case kPauseQuestion:
            ResumeRun();
            break;
        case kExitQuestion:
            if (mainInterface_ != nullptr) {
                mainInterface_->SetControlsEnabled(true);
                mainInterface_->ResumeMusic();
            }
            SetWorldHeld(false);
            break;
        case kRetryQuestion:
        case kNameQuestion:
            BackToConstructor();
            break;
        case kRecoverQuestion:
            AnswerRecovery(false);
            break;
        // The question over the title held and disabled nothing, so its no has nothing to undo.
        default:
            break;
    }
}

void GameApp::OnQuestionYes(int kind, const std::string& text) {
    switch (kind) {
        case kPauseQuestion:
            BackToConstructor();
            break;
        case kExitQuestion:
            ReturnToTitle();
            break;
        case kLeaveTitleQuestion:
            // The dialog that answers is still inside its own handler; the screens go on a later tick.
            PostNotify(this, kLeaveTitleValue, "");
            break;
        case kRecoverQuestion:
            AnswerRecovery(true);
            break;
        case kRetryQuestion:
            // The first yes releases the world, so a repeated one stops here instead of restarting
            // the new run.
            if (!worldHeld_)
                break;
            SetWorldHeld(false);
            Context().ShowCursor(false);
            if (world_ != nullptr) {
                world_->StopPlay();
                world_->Replay();
            }
            break;
        case kResultsCard:
            // A late answer from the card, after the world was released, opens no further dialog.
            if (worldHeld_)
                AfterResults();
            break;
        case kNameQuestion:
            // The name dialog answers once per Enter; only the answer to an open run's end records, so a
            // second Enter cannot overwrite the record with the score of a run already stopped.
            if (!worldHeld_)
                break;
            if (world_ != nullptr)
                world_->AddScore(platform::ToUpper1251(text));
            BackToConstructor();
            break;
        default:
            break;
    }
}

// Yes to the exit question asked over a screen opened from the title: that screen goes, the outro plays.
void GameApp::LeaveTitleScreens() {
    if (titleScreen_ == nullptr)
        return;
    // Removes whatever lies above the title in this window. The loop ends because a deleted child
    // leaves its parent's list.
    while (LastChild() != nullptr && LastChild() != titleScreen_)
        delete LastChild();
    // The screens are gathered first and deleted afterwards, since deleting a child during the
    // walk would break the step to its next sibling. Buttons belong to the title itself and stay.
    std::vector<DDWindow*> screens;
    for (DDWindow* child = titleScreen_->FirstChild(); child != nullptr; child = child->NextSibling()) {
        if (dynamic_cast<Button*>(child) == nullptr)
            screens.push_back(child);
        if (child == titleScreen_->LastChild())
            break;
    }
    for (DDWindow* screen : screens)
        delete screen;
    // A screen may have left the title disabled. It is enabled again and then told yes as if its
    // own exit question had been answered.
    titleScreen_->SetEnabled(true);
    titleScreen_->Notify(QuestionDialog::kYesCode, 1, "");
}

void GameApp::ResumeRun() {
    if (keyboard_ != nullptr) {
        // The keyboard is switched off and on while the world is still held, so this is done
        // before the next Update reads keys.
        keyboard_->SetActive(false);
        keyboard_->SetActive(true);
    }
    SetWorldHeld(false);
    Context().ShowCursor(false);
}

// Ends a run from the pause, retry or name question and after a ghost. It releases the world,
// brings back what HideMainInterface hid, shows the cursor and stops play.
void GameApp::BackToConstructor() {
    SetWorldHeld(false);
    if (mainInterface_ != nullptr) {
        mainInterface_->ResumeMusic();
        mainInterface_->SetVisible(true);
    }
    Context().ShowCursor(true);
    if (world_ != nullptr)
        world_->StopPlay();
}

void GameApp::ReturnToTitle() {
    // Only the constructor screen leads back to the title.
    if (mainInterface_ == nullptr)
        return;
    mainInterface_->Close();
    // Cleared at once, because the other methods take a set pointer to mean that the constructor
    // is open.
    mainInterface_ = nullptr;
    // Ends the hold set by the exit question, so the next level does not start frozen.
    SetWorldHeld(false);
    titleScreen_ = new TitleScreen(this, 2);
    titleScreen_->EndIntro();
}

// Holding the world also stops the run's clock: a question, the name entry or the pause costs no time.
void GameApp::SetWorldHeld(bool held) {
    worldHeld_ = held;
    if (world_ != nullptr)
        world_->HoldClock(held);
}

void GameApp::SetView(int x, int y) {
    viewX_ = x;
    viewY_ = y;
    if (world_ != nullptr)
        world_->SetScroll(x, y);
}

// Goes through Notify directly, so the world is held and the dialog opened before this call
// returns to the world.
void GameApp::RunFinished(int result) {
    Notify(kRunFinished, result, std::string());
}

void GameApp::ScrollBy(int dx, int dy) {
    const int levelWidth = Context().GetConfig().LevelWidth();
    const int screenWidth = Context().GetConfig().ScreenWidth();
    // A level narrower than the screen scrolls nowhere rather than to a negative position.
    const int maxX = std::max(levelWidth - screenWidth, 0);
    // std::clamp needs its upper bound not below the lower one, which the maximum above ensures. A
    // level 2000 wide on a screen 800 wide gives 1200, so 1190 plus 20 stops at 1200.
    const int x = std::clamp(viewX_ + dx, 0, maxX);
    const int y = std::max(viewY_ + dy, 0);
    SetView(x, y);
}
