#include "app/GameApp.h"

#include <algorithm>

#include "audio/SoundSystem.h"
#include "graphics/Bitmap.h"
#include "graphics/CursorSet.h"
#include "graphics/Display.h"
#include "graphics/Surface.h"
#include "input/Keyboard.h"
#include "platform/Backend.h"
#include "platform/Cp1251.h"
#include "platform/KeyMask.h"
#include "platform/Messages.h"
#include "platform/Random.h"
#include "resources/Config.h"
#include "screens/PlayerNameDialog.h"
#include "screens/QuestionDialog.h"
#include "screens/SavedGameName.h"
#include "screens/TitleScreen.h"
#include "world/MainInterface.h"
#include "world/World.h"

GameApp* TheGame = nullptr;

namespace {

constexpr Rect kScreen{0, 0, 800, 600};
constexpr uint32_t kBackgroundColour = 0xFF0016;
constexpr uint32_t kKeyColour = 0xFF0000;
constexpr uint32_t kStartupPauseMs = 1000;
constexpr int kEscape = 27;

// Question kinds, as the dialogs report them back.
constexpr int kPauseQuestion = 0;
constexpr int kExitQuestion = 1;
constexpr int kRetryQuestion = 3;
constexpr int kNameQuestion = 4;
constexpr int kRecoverQuestion = 40;

// Notify codes.
constexpr int kStartCatalogueLevel = 1;
constexpr int kLoadSavedGame = 13;
constexpr int kLoadExample = 16;
constexpr int kRunFinished = 10;
constexpr int kQuitCode = 15;
constexpr int kDeferredCode = 1000;
constexpr int kReturnToTitleValue = 1;

void SelectArrow() {
    if (TheCursorSet != nullptr)
        TheCursorSet->Select(0);
}

void SetCursorVisible(bool visible) {
    if (TheCursorSet != nullptr)
        TheCursorSet->SetVisible(visible);
}

}  // namespace

GameApp::GameApp() : DDWindow(0, 0, 0, 20, 20, static_cast<Surface*>(nullptr)) {
    Construct();
}

void GameApp::Construct() {
    platform::SeedRandomFromTime();
    display_ = std::make_unique<Display>(1);
    if (!display_->IsOk())
        return;
    sound_ = std::make_unique<SoundSystem>();
    if (sound_->IsOk() && TheConfig != nullptr)
        TheConfig->SetSoundSystem(sound_.get());
    keyboard_ = std::make_unique<Keyboard>();

    backBuffer_ = std::make_unique<Surface>(*display_, 800, 600);
    backBuffer_->Fill(kScreen, kBackgroundColour);
    backBuffer_->SetColourKey(kKeyColour);
    if (!backBuffer_->IsOk())
        return;

    {
        Bitmap logo("vantorel.bmp");
        if (logo.IsLoaded()) {
            backBuffer_->Blit(Rect{0, 0, logo.Width(), logo.Height()}, &logo, 0, 0, 0, false);
            backBuffer_->Present(0, 0, kScreen);
        }
    }
    platform::ThePlatform().SetSystemPointerVisible(false);

    TheCursorSet = new CursorSet("cursors.xml");
    if (!TheCursorSet->IsOk())
        return;
    TheCursorSet->Select(0);

    inputRoot_ = this;
    SetTarget(backBuffer_.get());
    if (TheConfig != nullptr) {
        TheConfig->SetClickSound1("Button1.wav");
        TheConfig->SetClickSound2("Button2.wav");
    }
    ready_ = true;

    world_ = std::make_unique<World>(*display_);
    world_->SetAutosavePath(AutosavePath());
    if (!OfferRecovery())
        titleScreen_ = new TitleScreen(this, 1);
    backBuffer_->Fill(kScreen, kKeyColour);
    platform::ThePlatform().Sleep(kStartupPauseMs);

    active_ = true;
    platform::SeedRandomFromTime();
}

GameApp::~GameApp() {
    delete TheCursorSet;
    TheCursorSet = nullptr;
    // The screens go before the devices they draw on and the sounds they hold.
    while (LastChild() != nullptr)
        delete LastChild();
    titleScreen_ = nullptr;
    mainInterface_ = nullptr;
    inputRoot_ = nullptr;
    world_.reset();
    display_.reset();
    backBuffer_.reset();
    keyboard_.reset();
    if (TheConfig != nullptr && sound_ != nullptr && TheConfig->GetSoundSystem() == sound_.get())
        TheConfig->SetSoundSystem(nullptr);
    sound_.reset();
}

// A level left unsaved when the program last ended (a crash, a kill) is offered back before anything else:
// the question stands alone, and the title comes only when it is answered no.
bool GameApp::OfferRecovery() {
    if (world_ == nullptr || !world_->HasAutosave())
        return false;
    if (!SavedGameReadable(world_->AutosavePath())) {
        world_->DiscardAutosave();
        return false;
    }
    recoveryAsked_ = true;
    new QuestionDialog(this, "quest_recover.SCR", kRecoverQuestion);
    return true;
}

void GameApp::AnswerRecovery(bool yes) {
    if (!recoveryAsked_ || world_ == nullptr)
        return;
    recoveryAsked_ = false;
    if (yes && world_->RecoverAutosave()) {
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
    if (titleScreen_ != nullptr) {
        const bool presented = DrawFrame();
        DeliverOneNotification();
        return presented;
    }
    const uint32_t keys = keyboard_ != nullptr ? keyboard_->Read() : 0;
    if (mainInterface_ != nullptr && !worldHeld_)
        mainInterface_->Update();
    if (world_ != nullptr && !worldHeld_) {
        world_->Update(keys);
        if ((keys & keymask::kEscape) != 0 && world_->IsPlaying()) {
            worldHeld_ = true;
            HideMainInterface();
            new QuestionDialog(inputRoot_, "quest_pause.SCR", kPauseQuestion);
        }
    }
    DeliverOneNotification();
    return DrawFrame();
}

bool GameApp::DrawFrame() {
    if (!active_ || inputRoot_ == nullptr || backBuffer_ == nullptr)
        return false;
    if (titleScreen_ != nullptr) {
        inputRoot_->DrawTree();
    } else {
        if (world_ != nullptr)
            world_->Draw(*backBuffer_, kScreen);
        const bool undisturbedPlay = world_ != nullptr && world_->IsPlaying() && !worldHeld_;
        if (!undisturbedPlay)
            inputRoot_->DrawTree();
    }
    if (TheCursorSet != nullptr)
        TheCursorSet->Draw(*backBuffer_, kScreen);
    if (!display_->IsDirty())
        return false;
    backBuffer_->Present(0, 0, kScreen);
    display_->SetDirty(false);
    return true;
}

void GameApp::HandleMessage(int message, uint32_t firstParam, int32_t secondParam) {
    const Point p{msg::UnpackX(secondParam), msg::UnpackY(secondParam)};
    if (inputRoot_ != nullptr &&
        inputRoot_->DispatchInput(message, static_cast<int>(firstParam), secondParam)) {
        if (message == msg::kLButtonUp) {
            SelectArrow();
            if (world_ != nullptr)
                world_->OnLButtonUp(p);
        }
        return;
    }
    switch (message) {
        case msg::kLButtonDown:
            if (world_ != nullptr)
                world_->OnLButtonDown(p);
            break;
        case msg::kMouseMove:
            if (world_ != nullptr)
                world_->OnMouseMove(p);
            break;
        case msg::kLButtonUp:
            SelectArrow();
            if (world_ != nullptr)
                world_->OnLButtonUp(p);
            break;
        case msg::kActivateApp:
            active_ = firstParam != 0;
            if (keyboard_ != nullptr)
                keyboard_->SetActive(active_);
            break;
        default:
            break;
    }
}

bool GameApp::OnChar(int charCode) {
    if (charCode != kEscape || world_ == nullptr || world_->IsPlaying() || worldHeld_)
        return false;
    // With unsaved changes the constructor asks whether to save them instead.
    if (mainInterface_ != nullptr && mainInterface_->IsVisible() && world_->IsModified()) {
        mainInterface_->RequestLeave();
        return true;
    }
    worldHeld_ = true;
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
            platform::RequestQuit();
            break;
        case kDeferredCode:
            if (value == kReturnToTitleValue)
                ReturnToTitle();
            break;
        default:
            break;
    }
}

// A missing or damaged saved game is refused before anything is replaced: the title stays.
void GameApp::LoadSavedGame(const std::string& name) {
    if (world_ == nullptr)
        return;
    const std::string path = SavedGamePath(name);
    if (!SavedGameReadable(path)) {
        TellSavedGameProblem("Эту игру не удалось прочитать.");
        return;
    }
    world_->Load(path, false);
    StartConstructor();
    world_->SetGameName(SavedGameFileName(name));
}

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

void GameApp::HideMainInterface() {
    if (mainInterface_ == nullptr)
        return;
    mainInterface_->StopMusic();
    mainInterface_->SetVisible(false);
}

void GameApp::OnRunFinished(int value) {
    worldHeld_ = true;
    HideMainInterface();
    if (value == 0)
        new QuestionDialog(inputRoot_, "quest_retry2.SCR", kRetryQuestion);
    else if (world_ != nullptr && world_->IsHighScore())
        new PlayerNameDialog(inputRoot_, "quest_name_player.SCR", world_->GetPlayerName(), kNameQuestion);
    else
        new QuestionDialog(inputRoot_, "quest_retry1.SCR", kRetryQuestion);
}

void GameApp::OnQuestionNo(int kind) {
    switch (kind) {
        case kPauseQuestion:
            if (keyboard_ != nullptr) {
                keyboard_->SetActive(false);
                keyboard_->SetActive(true);
            }
            worldHeld_ = false;
            SetCursorVisible(false);
            break;
        case kExitQuestion:
            if (mainInterface_ != nullptr) {
                mainInterface_->SetControlsEnabled(true);
                mainInterface_->ResumeMusic();
            }
            worldHeld_ = false;
            break;
        case kRetryQuestion:
        case kNameQuestion:
            BackToConstructor();
            break;
        case kRecoverQuestion:
            AnswerRecovery(false);
            break;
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
        case kRecoverQuestion:
            AnswerRecovery(true);
            break;
        case kRetryQuestion:
            if (!worldHeld_)
                break;
            worldHeld_ = false;
            SetCursorVisible(false);
            if (world_ != nullptr) {
                world_->StopPlay();
                world_->Replay();
            }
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

void GameApp::BackToConstructor() {
    worldHeld_ = false;
    if (mainInterface_ != nullptr) {
        mainInterface_->ResumeMusic();
        mainInterface_->SetVisible(true);
    }
    SetCursorVisible(true);
    if (world_ != nullptr)
        world_->StopPlay();
}

void GameApp::ReturnToTitle() {
    // Only the constructor screen leads back to the title.
    if (mainInterface_ == nullptr)
        return;
    mainInterface_->Close();
    mainInterface_ = nullptr;
    worldHeld_ = false;
    titleScreen_ = new TitleScreen(this, 2);
    titleScreen_->EndIntro();
}

void GameApp::SetView(int x, int y) {
    viewX_ = x;
    viewY_ = y;
    if (world_ != nullptr)
        world_->SetScroll(x, y);
}

void GameApp::ScrollBy(int dx, int dy) {
    const int levelWidth = TheConfig != nullptr ? TheConfig->LevelWidth() : 0;
    const int screenWidth = TheConfig != nullptr ? TheConfig->ScreenWidth() : 800;
    // A level narrower than the screen scrolls nowhere rather than to a negative position.
    const int maxX = std::max(levelWidth - screenWidth, 0);
    const int x = std::clamp(viewX_ + dx, 0, maxX);
    const int y = std::max(viewY_ + dy, 0);
    SetView(x, y);
}
