#pragma once

#include <string>

#include "ui/ScriptWindow.h"

// The static page "about.scr" over the title screen, which is disabled until button 305 or Escape closes it.
class AboutScreen : public ScriptWindow {
  public:
    static constexpr int kCloseButton = 305;

    explicit AboutScreen(DDWindow* parent);

    void Notify(int code, int value, std::string text) override;
    bool OnChar(int charCode) override;
};
