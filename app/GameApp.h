#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/PadControl.h"
#include "ui/DDWindow.h"
#include "world/LevelCheck.h"
#include "world/WorldEvents.h"

class CursorSet;
class Display;
class Keyboard;
class LoadingScreen;
class MainInterface;
class SoundSystem;
class Surface;
class TitleScreen;
class World;

// The game controller and root window: owns the devices, runs one tick per idle pass and switches between
// the title, the constructor and play.
class GameApp : public DDWindow, public WorldEvents {
  public:
    // savedLevelCheck goes to the World: it checks the saved games never checked (none: no such check).
    explicit GameApp(GameContext& context, SavedLevelCheck savedLevelCheck = {});
    ~GameApp() override;

    bool Ready() const { return ready_; }
    // One frame; true when a frame was presented.
    bool Tick();
    // An event of the platform, from the shell or made by the controllers.
    void HandleEvent(const platform::Event& event);

    void Notify(int code, int value, std::string text) override;
    bool OnChar(int charCode) override;

    void SetView(int x, int y) override;
    void ScrollBy(int dx, int dy) override;
    // The hero's run is over; it reaches the controller like its other notifications.
    void RunFinished(int result) override;
    int ViewX() const { return viewX_; }
    int ViewY() const { return viewY_; }

    World* GetWorld() const { return world_.get(); }
    MainInterface* GetMainInterface() const { return mainInterface_; }
    TitleScreen* GetTitleScreen() const { return titleScreen_; }
    Display* GetDisplay() const { return display_.get(); }
    Surface* BackBuffer() const { return backBuffer_.get(); }
    bool IsActive() const { return active_; }
    bool WorldHeld() const { return worldHeld_; }

    // The help screen over whatever is showing; during a run the run waits behind it.
    void OpenHelp();
    bool HelpOpen() const;

  private:
    void Construct();
    // The polled keys of this tick with the controllers' play keys; acts on F1 and on the controllers
    // outside play.
    uint32_t ReadKeys();
    void SteerMenusWithPad();
    void PressWithPad(Point at);
    void OnCloseRequest();
    void AskToLeaveTitle();
    void OpenPauseQuestion();
    void SetWorldHeld(bool held);
    bool DrawFrame();
    // Keeps the player's switch between full screen and window (Alt+Enter) in the settings.
    void KeepScreenMode();
    void LoadSavedGame(const std::string& name);
    void StartConstructor();
    void HideMainInterface();
    void OnRunFinished(int value);
    void AfterResults();
    void OnQuestionNo(int kind);
    void OnQuestionYes(int kind, const std::string& text);
    void BackToConstructor();
    void LeaveTitleScreens();
    void ResumeRun();
    void ReturnToTitle();
    bool OfferRecovery();
    void AnswerRecovery(bool yes);

    std::unique_ptr<CursorSet> cursors_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<SoundSystem> sound_;
    std::unique_ptr<Surface> backBuffer_;
    DDWindow* inputRoot_ = nullptr;
    MainInterface* mainInterface_ = nullptr;
    std::unique_ptr<Keyboard> keyboard_;
    bool ready_ = false;
    bool active_ = false;
    bool worldHeld_ = false;
    int viewX_ = 0;
    int viewY_ = 0;
    std::unique_ptr<World> world_;
    std::unique_ptr<LoadingScreen> loadingScreen_;
    TitleScreen* titleScreen_ = nullptr;
    std::optional<bool> shownFullScreen_;
    PadControl pad_;
    // The button the controller's D-pad last moved to; only compared, never followed.
    const DDWindow* padFocus_ = nullptr;
    bool padPressing_ = false;
    bool closeRequested_ = false;
    uint32_t previousKeys_ = 0;
    Point pointer_;
    bool recoveryAsked_ = false;
    SavedLevelCheck savedLevelCheck_;
};
