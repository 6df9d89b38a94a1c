#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/ScriptWindow.h"

class AnmMovie;
class Sound;

// The main menu "title.scr" with its intro (mode 1), shown at once on return from the constructor
// (mode 2), or the outro before the program ends (mode 3, which reports Notify(15) to the parent).
class TitleScreen : public ScriptWindow {
  public:
    static constexpr int kSoundButton = 901;
    static constexpr int kLoadButton = 902;
    static constexpr int kNewGameButton = 903;
    static constexpr int kScoresButton = 904;
    static constexpr int kAboutButton = 905;
    static constexpr int kExitButton = 906;
    static constexpr int kHelpButton = 907;
    static constexpr int kQuitCode = 15;
    static constexpr int kFramesPerSecond = 12;

    TitleScreen(DDWindow* parent, int mode);
    ~TitleScreen() override;

    void Start(int mode);
    void EndIntro();

    void Draw() override;
    bool OnChar(int charCode) override;
    // A click during a movie skips it like a key.
    bool OnMouseDown(Point p) override;
    void Notify(int code, int value, std::string text) override;

    int Mode() const { return mode_; }
    bool IntroDone() const { return introDone_; }
    bool HasMovie() const { return movie_ != nullptr; }
    bool HasMusic() const { return music_ != nullptr; }
    int LastFrame() const { return lastFrame_; }

  private:
    void ShowMenuButtons(bool show);
    void OnMenuButton(int id);
    void SkipMovie();

    std::unique_ptr<AnmMovie> movie_;
    bool introDone_ = false;
    uint32_t startTime_ = 0;
    std::unique_ptr<Sound> music_;
    int lastFrame_ = -1;
    int movieW_ = 0;
    int movieH_ = 0;
    int movieX_ = 0;
    int movieY_ = 0;
    int mode_ = 0;
};
