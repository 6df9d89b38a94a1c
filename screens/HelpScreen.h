#pragma once

#include <string>

#include "ui/ScriptWindow.h"

// "help.scr": the keys and controller buttons of play with a small picture of each move, and the
// constructor's tools. It covers the screen and takes every input until button 305, Escape or Enter
// closes it; then it tells its parent Notify(kClosedCode, 1 when a run waits behind it, else 0).
class HelpScreen : public ScriptWindow {
  public:
    static constexpr int kCloseButton = 305;
    static constexpr int kClosedCode = 17;

    HelpScreen(DDWindow* parent, bool runWaiting);

    void Notify(int code, int value, std::string text) override;
    bool OnChar(int charCode) override;
    bool OnMouseMove(Point p) override;
    bool OnMouseDown(Point p) override;
    bool OnMouseUp(Point p) override;

  private:
    bool runWaiting_;
    bool closing_ = false;
};
