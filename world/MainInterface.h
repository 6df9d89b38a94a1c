#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Geometry.h"
#include "ui/ScriptWindow.h"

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
    bool OnMouseMove(Point p) override;
    bool OnMouseDown(Point p) override;
    bool OnMouseUp(Point p) override;
    void Draw() override;

  private:
    void OnButton(int id);
    void OpenCatalogue(const std::string& catalogue, int okCode, int cancelCode, bool mirror);
    void OpenSavedGames(int button, bool save);
    void LeaveDeleteMode();
    void ReleaseSelectionButtons();
    void SaveGame(const std::string& name);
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
};
