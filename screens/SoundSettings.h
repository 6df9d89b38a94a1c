#pragma once

#include <memory>
#include <string>

#include "ui/ScriptWindow.h"

class Bitmap;

// "sound.scr": four buttons step the Config's two volumes by 50 between -5000 and 0, two bars show them.
// Its parent is disabled while it is open.
class SoundSettings : public ScriptWindow {
  public:
    static constexpr int kVolume1Up = 301;
    static constexpr int kVolume1Down = 302;
    static constexpr int kVolume2Up = 303;
    static constexpr int kVolume2Down = 304;
    static constexpr int kClose = 305;
    static constexpr int kMinVolume = -5000;
    static constexpr int kStep = 50;
    static constexpr int kBarMaxWidth = 495;

    explicit SoundSettings(DDWindow* parent);
    ~SoundSettings() override;

    void Draw() override;
    void Notify(int code, int value, std::string text) override;
    bool OnChar(int charCode) override;

    // Pixels of a volume's bar: 0 at -5000, 495 at 0.
    static int BarWidth(int volume);
    static int StepUp(int volume);
    static int StepDown(int volume);

  private:
    void DrawBar(int top, int volume);

    std::unique_ptr<Bitmap> barBitmap_;
};
