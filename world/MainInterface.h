#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Geometry.h"
#include "resources/CheckMark.h"
#include "ui/ScriptWindow.h"
#include "world/LevelCheck.h"

class Bitmap;
class Sound;
class World;

// The constructor's screen "MainInt.scr", shown over the scene while the player builds a game: scrolling
// (buttons and the slider knob), the catalogues, delete mode, loading and saving, play, and leaving. What
// the screens and dialogs it opens answer comes back through Notify and becomes World operations.
class MainInterface : public ScriptWindow {
  public:
    static constexpr int kScrollLeftButton = 101;
    static constexpr int kScrollRightButton = 102;
    static constexpr int kLoadButton = 111;
    static constexpr int kSaveButton = 112;
    static constexpr int kDeleteButton = 120;
    static constexpr int kPlayButton = 130;
    static constexpr int kPlayHereButton = 131;
    static constexpr int kUndoButton = 140;
    static constexpr int kRedoButton = 141;
    // "Можно пройти?": the level check, as F6.
    static constexpr int kCheckButton = 142;
    static constexpr int kSceneButton = 201;
    static constexpr int kBarrierButton = 202;
    static constexpr int kBonusButton = 203;
    static constexpr int kOpponentButton = 204;
    static constexpr int kMineButton = 205;
    static constexpr int kLeaveButton = 999;
    // The slider: the knob runs over kKnobTravel pixels from kKnobLeft, at kKnobTop.
    static constexpr int kKnobLeft = 114;
    static constexpr int kKnobTop = 564;
    static constexpr int kKnobTravel = 249;
    static constexpr int kLeaveQuestion = 1;
    static constexpr int kChangesQuestion = 30;
    static constexpr int kCheckAnswer = 31;
    // How long the mark of where the check got stuck stays, unless an edit removes it first.
    static constexpr uint32_t kStuckMarkMs = 5000;
    // Where in the view the furthest point of a level that cannot be finished is put.
    static constexpr int kStuckMarkViewX = 120;
    // How far one notch of the wheel and one arrow key scroll.
    static constexpr int kScrollStep = 100;

    MainInterface(DDWindow* parent, World& world);
    ~MainInterface() override;

    void PlayMusic();
    void StopMusic();
    void ResumeMusic();
    void SetControlsEnabled(bool enabled);
    bool ControlsEnabled() const { return controlsEnabled_; }
    bool HasMusic() const { return music_ != nullptr; }
    bool IsDragging() const { return dragging_; }
    uint32_t CreationTime() const { return creationTime_; }
    // Where the knob is drawn for the World's current scroll position.
    int KnobX() const;
    Rect KnobRect() const;

    void Notify(int code, int value, std::string text) override;
    bool OnChar(int charCode) override;
    bool OnKey(int chord) override;
    bool OnWheel(int notches, Point p) override;
    bool OnMouseMove(Point p) override;
    bool OnMouseDown(Point p) override;
    bool OnMouseUp(Point p) override;
    void Draw() override;

    // Leaving the constructor (the exit button, Escape): with unsaved changes it asks first whether to
    // save them; otherwise it asks the usual leave question.
    void RequestLeave();
    // Once a tick: a scroll button held down scrolls on and on.
    void Update();
    // The level was saved: the note "Сохранено" shows for a moment.
    bool SavedNoteShown() const;
    // Checks the level being built and shows the answer (F6).
    void CheckLevelNow();
    // A saved game whose file was never checked is checked: at once from the last answer when that was
    // found for the same level, else in the background.
    void CheckSavedGame(const std::string& path);
    // The level point marked as where the check got stuck, while the mark shows.
    bool StuckMarkShown() const;

  private:
    // What waits for the answer to "save the changes?".
    enum class Pending { None, Leave, Load, Scene };

    void OnButton(int id);
    // Runs the action now when nothing is unsaved, else asks first.
    void AskBeforeDropping(Pending action);
    void Proceed(Pending action, bool answered);
    void OnChangesAnswer(int code);
    void UpdateHistoryButtons();
    void PlayFromHere();
    void ShowCheckAnswer(const LevelCheckOutcome& outcome);
    // "Show" plays the found route as a ghost run.
    void OnCheckAnswer(int code);
    void DrawStuckMark();
    bool Editable() const;
    void OpenCatalogue(const std::string& catalogue, int okCode, int cancelCode, bool mirror);
    void OpenSavedGames(int button, bool save);
    void LeaveDeleteMode();
    void ReleaseSelectionButtons();
    bool SaveGame(const std::string& name);
    void KeepPreviousVersion(const std::string& path);
    void LoadGame(const std::string& name);
    void OnQuestionNo(int kind);
    void OnQuestionYes(int kind, const std::string& text);
    bool QuestionOpen() const;
    int ScrollRange() const;

    World& world_;
    std::unique_ptr<Bitmap> knob_;
    bool dragging_ = false;
    Point grabPoint_{0, 0};
    int grabScroll_ = 0;
    bool controlsEnabled_ = true;
    uint32_t creationTime_ = 0;
    std::unique_ptr<Sound> music_;
    std::unique_ptr<Bitmap> savedNote_;
    uint32_t savedNoteUntil_ = 0;
    std::unique_ptr<Bitmap> stuckMark_;
    std::function<uint32_t(uint32_t)> foundRoute_;
    // The last answer of F6 and the fingerprint of the level it was found for.
    CheckMark lastCheckMark_ = CheckMark::None;
    uint64_t lastCheckedLevel_ = 0;
    Point stuckAt_{0, 0};
    uint32_t stuckMarkUntil_ = 0;
    uint64_t stuckMarkChanges_ = 0;
    int heldScrollButton_ = 0;
    uint32_t nextRepeatMs_ = 0;
    // The action waiting for the answer to "save the changes?".
    Pending pending_ = Pending::None;
    // The action that runs once the save dialog opened by "yes" has saved; a cancelled save drops it.
    Pending afterSave_ = Pending::None;
};
