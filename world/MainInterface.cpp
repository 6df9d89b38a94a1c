#include "world/MainInterface.h"

#include "audio/SoundSystem.h"
#include "graphics/Bitmap.h"
#include "platform/Backend.h"
#include "platform/Files.h"
#include "resources/Config.h"
#include "screens/CatalogueScreen.h"
#include "screens/HeroSelection.h"
#include "screens/QuestionDialog.h"
#include "screens/SavedGameName.h"
#include "screens/SavedGamesScreen.h"
#include "ui/Button.h"
#include "world/World.h"

namespace {

constexpr int kEnter = 13;
constexpr int kScreenWidth = 800;
constexpr int kDeleteActorQuestion = 8;
constexpr int kDeleteBarrierQuestion = 9;
constexpr int kHeroChosen = 2;
constexpr int kLeaveToTitle = 1;

// Codes of the selections and of the saved-games list.
constexpr int kSceneChosen = 1;
constexpr int kBarrierChosen = 3;
constexpr int kObjectChosen = 6;
constexpr int kSceneCancelled = 0;
constexpr int kBarrierCancelled = 2;
constexpr int kObjectCancelled = 7;

constexpr int kControlButtons[] = {
    MainInterface::kLeaveButton, MainInterface::kScrollLeftButton, MainInterface::kScrollRightButton,
    MainInterface::kLoadButton,  MainInterface::kSaveButton,       MainInterface::kDeleteButton,
    MainInterface::kPlayButton,  MainInterface::kSceneButton,      MainInterface::kBarrierButton,
    MainInterface::kBonusButton, MainInterface::kOpponentButton,   MainInterface::kMineButton};
constexpr int kSelectionButtons[] = {MainInterface::kLoadButton,  MainInterface::kSaveButton,
                                     MainInterface::kSceneButton, MainInterface::kBarrierButton,
                                     MainInterface::kBonusButton, MainInterface::kOpponentButton,
                                     MainInterface::kMineButton};

// The screen that owns the World's delete question; a newer screen replaces an older one still closing.
MainInterface* currentScreen = nullptr;

SoundSystem* Sounds() {
    return TheConfig != nullptr ? TheConfig->GetSoundSystem() : nullptr;
}

std::string SceneCatalogue(const char* pattern, int sceneId) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, sceneId);
    return name;
}

}  // namespace

MainInterface::MainInterface(DDWindow* parent, World& world)
    : ScriptWindow("MainInt.scr", parent),
      world_(world),
      knob_(std::make_unique<Bitmap>("int/b_dvigun.bmp")) {
    creationTime_ = platform::HasPlatform() ? platform::ThePlatform().Milliseconds() : 0;
    if (SoundSystem* sounds = Sounds())
        music_ = sounds->CreateSound(TheConfig->WavFolder() + "music1.wav");
    currentScreen = this;
    world_.SetMainInterface(this);
}

MainInterface::~MainInterface() {
    if (currentScreen == this) {
        currentScreen = nullptr;
        world_.SetMainInterface(nullptr);
    }
    if (dragging_)
        ReleaseMouse();
    knob_.reset();
    music_.reset();
}

void MainInterface::PlayMusic() {
    music_.reset();
    if (SoundSystem* sounds = Sounds())
        music_ = sounds->CreateSound(world_.GetSceneWave());
    if (music_ != nullptr) {
        music_->SetVolume(TheConfig->Volume2());
        music_->Play(true);
    }
}

void MainInterface::StopMusic() {
    if (music_ != nullptr)
        music_->Stop();
}

void MainInterface::ResumeMusic() {
    if (music_ != nullptr) {
        music_->Stop();
        music_->Play(true);
    }
}

void MainInterface::SetControlsEnabled(bool enabled) {
    controlsEnabled_ = enabled;
    for (int id : kControlButtons)
        SetButtonActive(id, enabled);
    world_.SetEditingAllowed(enabled);
}

int MainInterface::ScrollRange() const {
    return world_.GetLevelWidth() - kScreenWidth;
}

// A level no wider than the screen cannot scroll: the knob stays at the left end.
int MainInterface::KnobX() const {
    const int range = ScrollRange();
    if (range <= 0)
        return kKnobLeft;
    return kKnobLeft + static_cast<int>(static_cast<int64_t>(world_.GetScrollX()) * kKnobTravel / range);
}

Rect MainInterface::KnobRect() const {
    const int x = KnobX();
    return Rect{x, kKnobTop, x + knob_->Width(), kKnobTop + knob_->Height()};
}

void MainInterface::Draw() {
    ScriptWindow::Draw();
    if (knob_->IsLoaded())
        DrawBitmap(KnobRect(), knob_.get(), 0, 0, 0, false);
}

bool MainInterface::QuestionOpen() const {
    for (DDWindow* child = FirstChild(); child != nullptr; child = child->NextSibling()) {
        const auto* question = dynamic_cast<const QuestionDialog*>(child);
        if (question != nullptr && !question->IsClosing())
            return true;
        if (child == LastChild())
            break;
    }
    return false;
}

bool MainInterface::OnMouseDown(Point p) {
    // While a question waits for its answer the level under it takes no clicks.
    if (QuestionOpen())
        return true;
    if (!controlsEnabled_ || !knob_->IsLoaded() || !KnobRect().Contains(p))
        return false;
    grabPoint_ = p;
    grabScroll_ = world_.GetScrollX();
    dragging_ = true;
    CaptureMouse(this);
    return true;
}

// The scroll follows the knob's distance from where it was grabbed, so that the many small moves of a drag
// lose nothing to rounding and a slow drag over a short level still scrolls.
bool MainInterface::OnMouseMove(Point p) {
    const int range = ScrollRange();
    if (controlsEnabled_ && dragging_ && range > 0) {
        const int64_t travelled = static_cast<int64_t>(range) * (p.x - grabPoint_.x) / kKnobTravel;
        world_.ScrollBy(grabScroll_ + static_cast<int>(travelled) - world_.GetScrollX(), 0);
    }
    return false;
}

bool MainInterface::OnMouseUp(Point) {
    if (!dragging_)
        return false;
    dragging_ = false;
    ReleaseMouse();
    return true;
}

bool MainInterface::OnChar(int charCode) {
    if (world_.IsPlaying() || charCode != kEnter)
        return false;
    Notify(Button::kDown, kPlayButton, "");
    return true;
}

void MainInterface::LeaveDeleteMode() {
    world_.SetDeleteMode(false);
    ReleaseButton(kDeleteButton);
}

void MainInterface::ReleaseSelectionButtons() {
    for (int id : kSelectionButtons)
        ReleaseButton(id);
}

// The catalogue's button stays down until the choice or the cancellation arrives.
void MainInterface::OpenCatalogue(const std::string& catalogue, int okCode, int cancelCode, bool mirror) {
    LeaveDeleteMode();
    SetControlsEnabled(false);
    new CatalogueScreen(this, catalogue, okCode, cancelCode, mirror);
}

// The list disables this screen's buttons; editing stops too, so nothing under the list moves meanwhile.
void MainInterface::OpenSavedGames(int button, bool save) {
    LeaveDeleteMode();
    SetControlsEnabled(false);
    new SavedGamesScreen(this, save ? "save.scr" : "load.scr", world_.GetGameName(), save);
    ReleaseButton(button);
}

void MainInterface::OnButton(int id) {
    switch (id) {
        case kScrollLeftButton:
            world_.ScrollBy(-kScreenWidth, 0);
            ReleaseButton(id);
            break;
        case kScrollRightButton:
            world_.ScrollBy(kScreenWidth, 0);
            ReleaseButton(id);
            break;
        case kLoadButton:
        case kSaveButton:
            OpenSavedGames(id, id == kSaveButton);
            break;
        case kDeleteButton:
            world_.SetDeleteMode(true);
            break;
        case kPlayButton:
            new HeroSelection(this, "quest_hero.SCR", kHeroChosen, world_.GetHeroFile());
            ReleaseButton(id);
            break;
        case kSceneButton:
            OpenCatalogue("scene/Scenes.xml", kSceneChosen, kSceneCancelled, false);
            break;
        case kBarrierButton:
            OpenCatalogue(SceneCatalogue("scene/Barriers%d.xml", world_.GetSceneId()), kBarrierChosen,
                          kBarrierCancelled, false);
            break;
        case kBonusButton:
            OpenCatalogue("scene/Bonuses.xml", kObjectChosen, kObjectCancelled, false);
            break;
        case kOpponentButton:
            OpenCatalogue(SceneCatalogue("scene/Opponents%d.xml", world_.GetSceneId()), kObjectChosen,
                          kObjectCancelled, true);
            break;
        case kMineButton:
            OpenCatalogue("scene/mines.xml", kObjectChosen, kObjectCancelled, true);
            break;
        case kLeaveButton:
            StopMusic();
            SetControlsEnabled(false);
            new QuestionDialog(this, "quest_exit.SCR", kLeaveQuestion);
            ReleaseButton(id);
            break;
        default:
            break;
    }
}

// The name comes from the saved-games list; it is mapped once more here, so that no name from anywhere
// can write outside the games folder.
void MainInterface::SaveGame(const std::string& name) {
    const std::string fileName = SavedGameFileName(name);
    const std::string path = SavedGamePath(fileName);
    if (path.empty()) {
        TellSavedGameProblem("msg.name_bad");
        return;
    }
    if (!platform::MakeDirectory(TheConfig->GamesFolder()) || !world_.Save(path)) {
        TellSavedGameProblem("msg.save_failed");
        return;
    }
    world_.SetGameName(fileName);
}

// A saved game that is missing or damaged is refused before the level is replaced, so the player keeps
// the level being built.
void MainInterface::LoadGame(const std::string& name) {
    const std::string path = SavedGamePath(name);
    if (!SavedGameReadable(path)) {
        TellSavedGameProblem("msg.load_failed");
        return;
    }
    world_.Load(path, false);
    world_.ResetScroll();
    world_.SetGameName(SavedGameFileName(name));
    PlayMusic();
}

void MainInterface::OnQuestionNo(int kind) {
    SetControlsEnabled(true);
    if (kind == kLeaveQuestion) {
        ResumeMusic();
    } else if (kind == kDeleteActorQuestion || kind == kDeleteBarrierQuestion) {
        ReleaseButton(kDeleteButton);
        world_.SetDeleteMode(false);
        world_.ForgetPicked();
    }
}

// Enter answers a question with yes twice; the second finds nothing picked and does nothing.
void MainInterface::OnQuestionYes(int kind, const std::string& text) {
    switch (kind) {
        case kLeaveToTitle:
            PostNotify(Parent(), kLeaveToTitle, "");
            break;
        case kHeroChosen:
            if (!world_.IsPlaying()) {
                StopMusic();
                world_.StartPlay(text);
            }
            break;
        case kDeleteActorQuestion:
            if (world_.PickedActor() != nullptr)
                world_.DeletePickedActor();
            LeaveDeleteMode();
            break;
        case kDeleteBarrierQuestion:
            if (world_.PickedBarrier() != nullptr) {
                world_.DeletePickedBarrier();
                LeaveDeleteMode();
                world_.SettleBarriers();
            } else {
                LeaveDeleteMode();
            }
            break;
        default:
            break;
    }
}

void MainInterface::Notify(int code, int value, std::string text) {
    switch (code) {
        case Button::kDown:
            OnButton(value);
            break;
        case Button::kUp:
            if (value == kDeleteButton)
                world_.SetDeleteMode(false);
            break;
        case kSceneCancelled:
        case kBarrierCancelled:
        case kObjectCancelled:
        case SavedGamesScreen::kSaveCancelledCode:
        case SavedGamesScreen::kLoadCancelledCode:
            SetControlsEnabled(true);
            ReleaseSelectionButtons();
            break;
        case kSceneChosen:
            world_.Load(text, true);
            world_.ResetScroll();
            PlayMusic();
            ReleaseButton(kSceneButton);
            SetControlsEnabled(true);
            break;
        case kBarrierChosen:
            SetControlsEnabled(true);
            world_.PlaceBarrier(text);
            ReleaseButton(kBarrierButton);
            break;
        case kObjectChosen:
            SetControlsEnabled(true);
            world_.PlaceActor(text, value != 0);
            ReleaseButton(kBonusButton);
            ReleaseButton(kOpponentButton);
            ReleaseButton(kMineButton);
            break;
        case SavedGamesScreen::kSaveCode:
            SaveGame(text);
            SetControlsEnabled(true);
            ReleaseButton(kSaveButton);
            break;
        case SavedGamesScreen::kLoadCode:
            LoadGame(text);
            SetControlsEnabled(true);
            ReleaseButton(kLoadButton);
            ReleaseButton(kSaveButton);
            break;
        case QuestionDialog::kNoCode:
            OnQuestionNo(value);
            break;
        case QuestionDialog::kYesCode:
            OnQuestionYes(value, text);
            break;
        default:
            break;
    }
}
