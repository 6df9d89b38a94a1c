/*
 * Runs the level constructor's screen: buttons, keys, wheel and knob become calls on the World,
 * which holds the level. Dialogs and lists are opened as children and answer later through Notify,
 * so a task such as saving before leaving is split over several calls, with pending_ and
 * afterSave_ remembering what comes next. While a list or a question about changes is open,
 * SetControlsEnabled keeps buttons and editing off, and the answer must turn them on again. Update
 * repeats held scrolling, and Draw adds the knob, the saved note and the mark of a failed check.
 */
#include "world/MainInterface.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "audio/SoundSystem.h"
#include "graphics/Bitmap.h"
#include "platform/Backend.h"
#include "platform/Files.h"
#include "platform/KeyNames.h"
#include "resources/Config.h"
#include "resources/LevelPicture.h"
#include "screens/CatalogueScreen.h"
#include "screens/HeroSelection.h"
#include "screens/QuestionDialog.h"
#include "screens/SavedGameName.h"
#include "screens/SavedGamesScreen.h"
#include "ui/Button.h"
#include "ui/GameContext.h"
#include "world/World.h"

namespace {

constexpr int kEnter = 13;
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kDeleteActorQuestion = 8;
constexpr int kDeleteBarrierQuestion = 9;
constexpr int kHeroChosen = 2;
// Compared with a question's kind in OnQuestionYes, and sent to the parent as a code. It can share
// its value with kSceneChosen, because that one is compared with the code in Notify, not with the
// kind. The same holds for kHeroChosen and kBarrierCancelled.
constexpr int kLeaveToTitle = 1;

// Codes of the selections and of the saved-games list.
constexpr int kSceneChosen = 1;
constexpr int kBarrierChosen = 3;
constexpr int kObjectChosen = 6;
constexpr int kSceneCancelled = 0;
constexpr int kBarrierCancelled = 2;
constexpr int kObjectCancelled = 7;

// The buttons that SetControlsEnabled switches together. A new button has to be listed here, or it
// stays active under an open list.
constexpr int kControlButtons[] = {
    MainInterface::kLeaveButton,    MainInterface::kScrollLeftButton, MainInterface::kScrollRightButton,
    MainInterface::kLoadButton,     MainInterface::kSaveButton,       MainInterface::kDeleteButton,
    MainInterface::kPlayButton,     MainInterface::kSceneButton,      MainInterface::kBarrierButton,
    MainInterface::kBonusButton,    MainInterface::kOpponentButton,   MainInterface::kMineButton,
    MainInterface::kPlayHereButton, MainInterface::kUndoButton,       MainInterface::kRedoButton,
    MainInterface::kCheckButton};
constexpr uint32_t kSavedNoteMs = 1500;
// A scroll button held down starts repeating after a moment, then scrolls in short steps.
constexpr uint32_t kRepeatDelayMs = 400;
constexpr uint32_t kRepeatEveryMs = 100;
constexpr int kRepeatStep = 80;
constexpr int kSavedNoteY = 90;
// Buttons that open a list or catalogue; they are let go together when it is cancelled or a
// question about changes is answered.
constexpr int kSelectionButtons[] = {MainInterface::kLoadButton,  MainInterface::kSaveButton,
                                     MainInterface::kSceneButton, MainInterface::kBarrierButton,
                                     MainInterface::kBonusButton, MainInterface::kOpponentButton,
                                     MainInterface::kMineButton};

// Never gives CheckMark::None, which this screen uses for a level without an answer.
CheckMark MarkOf(const LevelCheckOutcome& outcome) {
    switch (outcome.answer) {
        case LevelCheckOutcome::Answer::Finishable:
            return CheckMark::Finishable;
        case LevelCheckOutcome::Answer::NotFinishable:
            return CheckMark::NotFinishable;
        case LevelCheckOutcome::Answer::Unknown:
            break;
    }
    return CheckMark::Unknown;
}

// The check reads a file, written next to the autosave (or in the temporary folder) like the autosave is.
std::string CheckFilePath(const World& world) {
    const std::string& autosave = world.AutosavePath();
    if (!autosave.empty())
        return autosave + ".check.cci";
    // The error_code overload does not throw. Without a temporary folder the path is empty, and
    // CheckLevelNow then gives up.
    std::error_code error;
    const auto folder = std::filesystem::temp_directory_path(error);
    if (error)
        return {};
    // The process id keeps two running games from writing the same file.
    return (folder / ("brindlewick-check-" + std::to_string(::getpid()) + ".cci")).string();
}

// The answer's dialog: one per reason, as each has its own picture.
const char* CheckAnswerScript(const LevelCheckOutcome& outcome) {
    using Answer = LevelCheckOutcome::Answer;
    if (outcome.answer == Answer::Finishable)
        return "quest_check_ok.SCR";
    if (outcome.answer == Answer::Unknown)
        return "quest_check_unknown.SCR";
    // These texts must match the reasons listed in LevelCheckOutcome letter for letter. An empty
    // or unknown reason falls through to the general "stuck" dialog.
    if (outcome.reason == "too high")
        return "quest_check_high.SCR";
    if (outcome.reason == "too wide")
        return "quest_check_wide.SCR";
    if (outcome.reason == "a trap")
        return "quest_check_trap.SCR";
    if (outcome.reason == "no finish")
        return "quest_check_nofinish.SCR";
    return "quest_check_stuck.SCR";
}

std::string SceneCatalogue(const char* pattern, int sceneId) {
    // A pattern such as scene/Barriers%d.xml with scene 3 gives scene/Barriers3.xml. A longer
    // result would be cut at 63 characters.
    char name[64];
    std::snprintf(name, sizeof name, pattern, sceneId);
    return name;
}

}  // namespace

MainInterface::MainInterface(DDWindow* parent, World& world)
    : ScriptWindow("MainInt.scr", parent),
      world_(world),
      knob_(std::make_unique<Bitmap>("int/b_dvigun.bmp", &Context().GetConfig())),
      savedNote_(std::make_unique<Bitmap>("int/mi_saved.bmp", &Context().GetConfig())),
      stuckMark_(std::make_unique<Bitmap>("int/mi_stuck.bmp", &Context().GetConfig())) {
    if (savedNote_->IsLoaded())
        savedNote_->SetTransparentColour(0, 0, 255);
    if (stuckMark_->IsLoaded())
        stuckMark_->SetTransparentColour(0, 0, 255);
    creationTime_ = Context().Platform().Milliseconds();
    if (SoundSystem* sounds = Context().Sound())
        music_ = sounds->CreateSound(Context().GetConfig().WavFolder() + "music1.wav");
    // A newer screen replaces an older one still closing as the owner of the World's delete question.
    world_.SetMainInterface(this);
}

MainInterface::~MainInterface() {
    // A newer screen may have registered itself by now; its registration must stay.
    if (world_.GetMainInterface() == this)
        world_.SetMainInterface(nullptr);
    // The capture would otherwise outlast the screen if it closes in the middle of a drag.
    if (dragging_)
        ReleaseMouse();
    knob_.reset();
    music_.reset();
}

void MainInterface::PlayMusic() {
    // The old sound goes first, so a game without a sound system ends up with null instead of the
    // previous scene's music.
    music_.reset();
    if (SoundSystem* sounds = Context().Sound())
        music_ = sounds->CreateSound(world_.GetSceneWave());
    if (music_ != nullptr) {
        music_->SetVolume(Context().GetConfig().Volume2());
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
    // Must come last: the loop has just switched undo and redo on with the others, and this turns
    // them off again when there is nothing to undo or redo.
    UpdateHistoryButtons();
}

void MainInterface::UpdateHistoryButtons() {
    SetButtonActive(kUndoButton, controlsEnabled_ && world_.CanUndo());
    SetButtonActive(kRedoButton, controlsEnabled_ && world_.CanRedo());
}

void MainInterface::Update() {
    const uint32_t now = Context().Platform().Milliseconds();
    // With both buttons held the right one wins, as it is looked at last.
    int held = 0;
    for (int id : {kScrollLeftButton, kScrollRightButton}) {
        const auto* button = dynamic_cast<const Button*>(FindChild(id));
        if (button != nullptr && button->IsPressed())
            held = id;
    }
    // Forgetting the button here makes the next press wait the full delay again.
    if (held == 0 || !Editable()) {
        heldScrollButton_ = 0;
        return;
    }
    // A newly held button only starts the delay; the scroll for the press itself is done in
    // OnButton.
    if (held != heldScrollButton_) {
        heldScrollButton_ = held;
        nextRepeatMs_ = now + kRepeatDelayMs;
        return;
    }
    // The signed difference stays right when the counter wraps: with the next repeat at 5 and now
    // 11 before that, just short of the wrap, it is -11 and the repeat waits.
    if (static_cast<int32_t>(now - nextRepeatMs_) < 0)
        return;
    world_.ScrollBy(held == kScrollLeftButton ? -kRepeatStep : kRepeatStep, 0);
    nextRepeatMs_ = now + kRepeatEveryMs;
}

bool MainInterface::SavedNoteShown() const {
    // Zero means that no note was ever asked for. The signed difference copes with a wrapping
    // counter.
    return savedNoteUntil_ != 0 &&
           static_cast<int32_t>(savedNoteUntil_ - Context().Platform().Milliseconds()) > 0;
}

int MainInterface::ScrollRange() const {
    return world_.GetLevelWidth() - kScreenWidth;
}

// A level no wider than the screen cannot scroll: the knob stays at the left end.
int MainInterface::KnobX() const {
    const int range = ScrollRange();
    if (range <= 0)
        return kKnobLeft;
    // The knob's share of its travel equals the scroll's share of the range. A level 2400 wide has
    // a range of 1600, so scroll 400 puts the knob a quarter of the way along. The product is made
    // in 64 bits before the division.
    return kKnobLeft + static_cast<int>(static_cast<int64_t>(world_.GetScrollX()) * kKnobTravel / range);
}

Rect MainInterface::KnobRect() const {
    const int x = KnobX();
    return Rect{x, kKnobTop, x + knob_->Width(), kKnobTop + knob_->Height()};
}

void MainInterface::Draw() {
    // Undo and redo by key or button do not refresh their buttons themselves; each draw does it,
    // before the buttons are painted.
    UpdateHistoryButtons();
    ScriptWindow::Draw();
    if (knob_->IsLoaded())
        DrawBitmap(KnobRect(), knob_.get(), 0, 0, 0, false);
    if (SavedNoteShown() && savedNote_->IsLoaded()) {
        const int x = (kScreenWidth - savedNote_->Width()) / 2;
        DrawBitmap(Rect{x, kSavedNoteY, x + savedNote_->Width(), kSavedNoteY + savedNote_->Height()},
                   savedNote_.get(), 0, 0, savedNote_->TransparentIndex(), false);
    }
    DrawStuckMark();
}

bool MainInterface::StuckMarkShown() const {
    // The mark goes when its time is up, and earlier once the level's change count differs from
    // the one noted with it, as the spot may no longer be where the Hero stops. It is also hidden
    // during play.
    return stuckMarkUntil_ != 0 && world_.ChangeCount() == stuckMarkChanges_ && !world_.IsPlaying() &&
           static_cast<int32_t>(stuckMarkUntil_ - Context().Platform().Milliseconds()) > 0;
}

// The pin's tip points at the spot; level heights count up from the bottom of the screen.
void MainInterface::DrawStuckMark() {
    if (!StuckMarkShown() || !stuckMark_->IsLoaded())
        return;
    // Half the width is taken off to centre the tip. For a point 200 up and a mark 40 high the top
    // is 600 - 200 - 40 = 360 and the tip is at 400. The limit of 0 keeps the mark from starting
    // above the screen.
    const int x = stuckAt_.x - world_.GetScrollX() - stuckMark_->Width() / 2;
    const int y = std::max(kScreenHeight - stuckAt_.y - stuckMark_->Height(), 0);
    DrawBitmap(Rect{x, y, x + stuckMark_->Width(), y + stuckMark_->Height()}, stuckMark_.get(), 0, 0,
               stuckMark_->TransparentIndex(), false);
}

void MainInterface::CheckLevelNow() {
    const LevelCheck& check = world_.GetLevelCheck();
    if (!check || world_.IsPlaying())
        return;
    LeaveDeleteMode();
    const std::string path = CheckFilePath(world_);
    const std::string level = world_.Snapshot();
    // An empty snapshot, an empty path and a failed write all end the check before any dialog
    // opens, and leave the previous answer untouched.
    if (path.empty() || level.empty() || !platform::WriteFileAtomically(path, level.data(), level.size())) {
        std::fprintf(stderr, "level check: cannot write the level to %s\n", path.c_str());
        return;
    }
    // The check runs within this call, so its file can be removed as soon as it returns.
    const LevelCheckOutcome outcome = check(path, world_.GetHeroFile());
    platform::RemoveFile(path);
    // Remembered with the level's fingerprint, so that CheckSavedGame can reuse the answer when
    // the same level is saved.
    lastCheckMark_ = MarkOf(outcome);
    lastCheckedLevel_ = LevelFingerprint(level);
    ShowCheckAnswer(outcome);
}

// Not finishable: the view moves to the furthest point and marks it for a while. The point goes left of the
// middle, so that the answer's dialog does not hide the mark.
void MainInterface::ShowCheckAnswer(const LevelCheckOutcome& outcome) {
    if (outcome.answer == LevelCheckOutcome::Answer::NotFinishable) {
        // ScrollBy takes a distance, so the present scroll is subtracted from the wanted one. The
        // wanted scroll puts the point kStuckMarkViewX from the left edge.
        world_.ScrollBy(outcome.furthestX - kStuckMarkViewX - world_.GetScrollX(), 0);
        stuckAt_ = Point{outcome.furthestX, outcome.furthestY};
        stuckMarkChanges_ = world_.ChangeCount();
        stuckMarkUntil_ = Context().Platform().Milliseconds() + kStuckMarkMs;
    } else {
        // Drops the mark of an earlier check.
        stuckMarkUntil_ = 0;
    }
    // Set for each answer, so a route from an earlier check cannot be started by this dialog.
    foundRoute_ = outcome.answer == LevelCheckOutcome::Answer::Finishable ? outcome.routeKeys : nullptr;
    new QuestionDialog(this, CheckAnswerScript(outcome), kCheckAnswer);
}

// Enter answers yes twice: the route goes with the first.
void MainInterface::OnCheckAnswer(int code) {
    // Taken out before the tests, so answering no forgets the route as well.
    auto route = std::exchange(foundRoute_, nullptr);
    if (code != QuestionDialog::kYesCode || !route || world_.IsPlaying())
        return;
    StopMusic();
    world_.StartGhostRun(world_.GetHeroFile(), std::move(route));
}

bool MainInterface::QuestionOpen() const {
    for (DDWindow* child = FirstChild(); child != nullptr; child = child->NextSibling()) {
        const auto* question = dynamic_cast<const QuestionDialog*>(child);
        // A dialog that is already closing has its answer and no longer blocks the level.
        if (question != nullptr && !question->IsClosing())
            return true;
        // The walk ends at the last child as well as at null, so it also ends if the siblings form
        // a ring.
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
    // Point and scroll at the grab are the fixed base that OnMouseMove measures from; they do not
    // change during a drag.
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
        // Moving the knob by half of kKnobTravel scrolls by half the range. ScrollBy wants a
        // distance, so the target, grabScroll_ plus this amount, is compared with the present
        // scroll.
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

bool MainInterface::Editable() const {
    // The common gate for keys, the wheel and held scroll buttons: nothing happens during play,
    // under a question, or while the controls are off.
    return controlsEnabled_ && !world_.IsPlaying() && !QuestionOpen() && IsVisible();
}

bool MainInterface::OnKey(int chord) {
    if (!Editable())
        return false;
    const int width = world_.GetLevelWidth();
    switch (chord) {
        case keys::kCtrl | 'Z':
            world_.Undo();
            return true;
        case keys::kCtrl | 'Y':
        case keys::kCtrl | keys::kShift | 'Z':
            world_.Redo();
            return true;
        case keys::kCtrl | 'S':
            OpenSavedGames(kSaveButton, true);
            return true;
        case keys::kLeft:
        case keys::kRight:
            world_.ScrollBy(chord == keys::kLeft ? -kScrollStep : kScrollStep, 0);
            return true;
        case keys::kPageUp:
        case keys::kPageDown:
            world_.ScrollBy(chord == keys::kPageUp ? -kScreenWidth : kScreenWidth, 0);
            return true;
        case keys::kHome:
        case keys::kEnd:
            // A whole level width is more than the distance from any scroll position to either
            // end.
            world_.ScrollBy(chord == keys::kHome ? -width : width, 0);
            return true;
        case keys::kDelete:
            // Deleting by key goes by what lies under the mouse, without the delete button's mode.
            world_.AskDeleteAt(Context().Platform().MousePosition());
            return true;
        case keys::kF5:
            PlayFromHere();
            return true;
        case keys::kF6:
            CheckLevelNow();
            return true;
        default:
            return false;
    }
}

// Turning the wheel away from the player goes back toward the start of the level.
bool MainInterface::OnWheel(int notches, Point) {
    if (!Editable())
        return false;
    // Two notches away from the player give a distance of -2 * kScrollStep.
    world_.ScrollBy(-notches * kScrollStep, 0);
    return true;
}

void MainInterface::PlayFromHere() {
    if (world_.IsPlaying())
        return;
    LeaveDeleteMode();
    StopMusic();
    world_.StartPlayHere(world_.GetHeroFile());
}

void MainInterface::RequestLeave() {
    AskBeforeDropping(Pending::Leave);
}

void MainInterface::AskBeforeDropping(Pending action) {
    LeaveDeleteMode();
    // An unmodified level has nothing to lose, so the action goes ahead at once, still unanswered:
    // leaving then asks its own question.
    if (!world_.IsModified()) {
        Proceed(action, false);
        return;
    }
    // OnChangesAnswer picks this up when the dialog answers.
    pending_ = action;
    SetControlsEnabled(false);
    new QuestionDialog(this, "quest_changes.SCR", kChangesQuestion);
}

// answered: the player already said what becomes of the changes, so leaving asks nothing more.
void MainInterface::Proceed(Pending action, bool answered) {
    switch (action) {
        case Pending::Leave:
            StopMusic();
            SetControlsEnabled(false);
            // After the question about changes the screen closes without asking again, and the
            // autosave is dropped because its fate is settled. Otherwise the leave question
            // follows; answering no turns the controls and the music stopped above back on.
            if (answered) {
                world_.DiscardAutosave();
                PostNotify(Parent(), kLeaveToTitle, "");
            } else {
                new QuestionDialog(this, "quest_exit.SCR", kLeaveQuestion);
            }
            break;
        case Pending::Load:
            OpenSavedGames(kLoadButton, false);
            break;
        case Pending::Scene:
            OpenCatalogue("scene/Scenes.xml", kSceneChosen, kSceneCancelled, false);
            break;
        // A plain save ends here, as nothing was waiting for it.
        case Pending::None:
            break;
    }
}

// Enter answers yes twice: only the first answer to an open question counts.
void MainInterface::OnChangesAnswer(int code) {
    const Pending action = pending_;
    if (action == Pending::None)
        return;
    pending_ = Pending::None;
    // Done for all answers, so that cancelling leaves a usable screen. The save list and the next
    // step switch the controls off again where they need to.
    SetControlsEnabled(true);
    ReleaseSelectionButtons();
    if (code == QuestionDialog::kYesCode) {
        // The action waits until the save list reports. A successful save carries on with it; a
        // failed or cancelled one drops it.
        afterSave_ = action;
        OpenSavedGames(kSaveButton, true);
    } else if (code == QuestionDialog::kNoCode) {
        world_.DiscardAutosave();
        Proceed(action, true);
    }
}

bool MainInterface::OnChar(int charCode) {
    if (world_.IsPlaying() || charCode != kEnter)
        return false;
    // Enter takes the same way as a press of the play button, including its hero selection.
    Notify(Button::kDown, kPlayButton, "");
    return true;
}

void MainInterface::LeaveDeleteMode() {
    // Mode and button have to change together, or the button would show a mode that is no longer
    // on.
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
    // Unlike a catalogue's button, this one is let go at once; the list itself shows what is open.
    ReleaseButton(button);
}

void MainInterface::OnButton(int id) {
    switch (id) {
        case kScrollLeftButton:
        case kScrollRightButton:
            // Half a screen keeps part of what was seen in view.
            world_.ScrollBy(id == kScrollLeftButton ? -kScreenWidth / 2 : kScreenWidth / 2, 0);
            ReleaseButton(id);
            break;
        case kLoadButton:
            ReleaseButton(id);
            AskBeforeDropping(Pending::Load);
            break;
        case kSaveButton:
            OpenSavedGames(id, true);
            break;
        case kUndoButton:
            world_.Undo();
            ReleaseButton(id);
            break;
        case kRedoButton:
            world_.Redo();
            ReleaseButton(id);
            break;
        case kPlayHereButton:
            ReleaseButton(id);
            PlayFromHere();
            break;
        case kCheckButton:
            ReleaseButton(id);
            CheckLevelNow();
            break;
        case kDeleteButton:
            // The button is not released here: it stays down while the mode lasts. Letting it up
            // ends the mode in Notify, and most other actions end it through LeaveDeleteMode.
            world_.SetDeleteMode(true);
            break;
        case kPlayButton:
            new HeroSelection(this, "quest_hero.SCR", kHeroChosen, world_.GetHeroFile());
            ReleaseButton(id);
            break;
        case kSceneButton:
            // The button stays down through the question and the catalogue, and is released when
            // either one is answered or cancelled.
            AskBeforeDropping(Pending::Scene);
            break;
        case kBarrierButton:
            // Barriers and opponents have a catalogue for each scene, chosen by the World's
            // present scene id; bonuses and mines share one.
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
            ReleaseButton(id);
            RequestLeave();
            break;
        default:
            break;
    }
}

// The file being replaced becomes version 1 of the game, the older ones move up, version 5 goes.
void MainInterface::KeepPreviousVersion(const std::string& path) {
    // A first save has nothing to keep.
    if (!platform::FileExists(path))
        return;
    // Runs from the highest number down: 2 must become 3 before 1 becomes 2, or the rename would
    // overwrite a version that has not moved yet. Gaps in the numbering are skipped.
    for (int version = kKeptVersions - 1; version >= 1; --version) {
        const std::string older = SavedGameVersionPath(path, version);
        if (platform::FileExists(older))
            platform::RenameFile(older, SavedGameVersionPath(path, version + 1));
    }
    // Copied, not renamed, so the game still exists under its own name if the save that follows
    // fails.
    const auto bytes = platform::ReadWholeFile(path);
    if (bytes)
        platform::WriteFileAtomically(SavedGameVersionPath(path, 1), bytes->data(), bytes->size());
    // Version 1 keeps the picture of the file it holds, so that swapping back shows the right one; older
    // versions have none.
    const std::string picture = LevelPicturePath(SavedGameVersionPath(path, 1));
    // Removed even when there is no new picture to put in its place, since the old one belongs to
    // the file that has just moved to version 2.
    platform::RemoveFile(picture);
    if (platform::FileExists(LevelPicturePath(path)))
        platform::RenameFile(LevelPicturePath(path), picture);
}

// The name comes from the saved-games list; it is mapped once more here, so that no name from anywhere
// can write outside the games folder.
bool MainInterface::SaveGame(const std::string& name) {
    const std::string fileName = SavedGameFileName(name);
    const std::string path = SavedGamePath(Context().GetConfig(), fileName);
    // An empty path means that the name cannot be used; nothing has been written so far.
    if (path.empty()) {
        TellSavedGameProblem(Context().Platform(), "msg.name_bad");
        return false;
    }
    if (!platform::MakeDirectory(Context().GetConfig().GamesFolder())) {
        TellSavedGameProblem(Context().Platform(), "msg.save_failed");
        return false;
    }
    // Has to run before Save, which writes to the same path.
    KeepPreviousVersion(path);
    if (!world_.Save(path)) {
        TellSavedGameProblem(Context().Platform(), "msg.save_failed");
        return false;
    }
    // The picture only decorates the saved-games list: a game whose picture could not be written is saved.
    if (!WriteLevelPicture(path, world_.DrawPicture()))
        platform::RemoveFile(LevelPicturePath(path));
    // Set only after the level is written, so a failed save leaves the game's name as it was.
    world_.SetGameName(fileName);
    CheckSavedGame(path);
    savedNoteUntil_ = Context().Platform().Milliseconds() + kSavedNoteMs;
    return true;
}

void MainInterface::CheckSavedGame(const std::string& path) {
    // A mark that is already there is kept, and no new check is started.
    if (ReadCheckMark(path) != CheckMark::None)
        return;
    const auto bytes = platform::ReadWholeFile(path);
    if (!bytes)
        return;
    // A view into bytes, which must stay alive while it is used; nothing is copied.
    const std::string_view level(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // The level was checked with F6 or the button and saved unchanged: the fingerprints match and
    // the known answer is written without running the check again.
    if (lastCheckMark_ != CheckMark::None && LevelFingerprint(level) == lastCheckedLevel_) {
        WriteCheckMark(path, level, lastCheckMark_);
        return;
    }
    // Otherwise the background check gets the path, provided the program handed one in.
    if (const SavedLevelCheck& check = world_.GetSavedLevelCheck())
        check(path);
}

// A saved game that is missing or damaged is refused before the level is replaced, so the player keeps
// the level being built.
void MainInterface::LoadGame(const std::string& name) {
    const std::string path = SavedGamePath(Context().GetConfig(), name);
    if (!SavedGameReadable(path)) {
        TellSavedGameProblem(Context().Platform(), "msg.load_failed");
        return;
    }
    world_.Load(path, false);
    // The scroll still belongs to the previous level.
    world_.ResetScroll();
    world_.SetGameName(SavedGameFileName(name));
    // Comes after Load, because the music is chosen by asking the World for its scene's wave.
    PlayMusic();
}

void MainInterface::OnQuestionNo(int kind) {
    SetControlsEnabled(true);
    if (kind == kLeaveQuestion) {
        ResumeMusic();
    } else if (kind == kDeleteActorQuestion || kind == kDeleteBarrierQuestion) {
        // Answering no to a deletion ends delete mode as well, and forgets the picked object so
        // that a late yes cannot delete it.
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
            // A second yes from the same Enter arrives when the run has started, and must not
            // start it again.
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
            if (world_.PickedBarrier() != nullptr)
                world_.DeletePickedBarrier();
            LeaveDeleteMode();
            break;
        default:
            break;
    }
}

void MainInterface::Notify(int code, int value, std::string text) {
    // The code says what happened and decides what value means: a button id, the kind of a
    // question, or for a chosen object a flag passed on to PlaceActor.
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
            // Without the save there is no next step, so the player stays in the level and a later
            // save does not leave by surprise.
            afterSave_ = Pending::None;
            SetControlsEnabled(true);
            ReleaseSelectionButtons();
            break;
        case kSceneChosen:
            world_.ChangeScene(text);
            // The scene is changed first, since PlayMusic asks the World for the new scene's wave.
            world_.ResetScroll();
            PlayMusic();
            ReleaseButton(kSceneButton);
            SetControlsEnabled(true);
            break;
        case kBarrierChosen:
            // Turned on before placing, so the World already allows editing when the barrier
            // arrives.
            SetControlsEnabled(true);
            world_.PlaceBarrier(text);
            ReleaseButton(kBarrierButton);
            break;
        case kObjectChosen:
            SetControlsEnabled(true);
            world_.PlaceActor(text, value != 0);
            // Bonuses, opponents and mines report with the same code, so it is not known here
            // which button is down; all three are released.
            ReleaseButton(kBonusButton);
            ReleaseButton(kOpponentButton);
            ReleaseButton(kMineButton);
            break;
        case SavedGamesScreen::kSaveCode: {
            const bool saved = SaveGame(text);
            SetControlsEnabled(true);
            ReleaseButton(kSaveButton);
            // Taken out whether or not the save worked: a failed save must not leave an action
            // waiting for the next one. Proceed runs after the controls are back on, because it
            // may switch them off again.
            const Pending next = std::exchange(afterSave_, Pending::None);
            if (saved)
                Proceed(next, true);
            break;
        }
        case SavedGamesScreen::kLoadExampleCode:
            world_.LoadExample(text);
            world_.ResetScroll();
            PlayMusic();
            SetControlsEnabled(true);
            ReleaseButton(kLoadButton);
            break;
        case SavedGamesScreen::kLoadCode:
            LoadGame(text);
            SetControlsEnabled(true);
            ReleaseButton(kLoadButton);
            ReleaseButton(kSaveButton);
            break;
        case QuestionDialog::kNoCode:
        case QuestionDialog::kYesCode:
        case QuestionDialog::kCancelCode:
            // These two are told apart by value first, because they handle yes, no and cancel
            // themselves. For the remaining questions a cancel has no effect here.
            if (value == kCheckAnswer)
                OnCheckAnswer(code);
            else if (value == kChangesQuestion)
                OnChangesAnswer(code);
            else if (code == QuestionDialog::kNoCode)
                OnQuestionNo(value);
            else if (code == QuestionDialog::kYesCode)
                OnQuestionYes(value, text);
            break;
        default:
            break;
    }
}
