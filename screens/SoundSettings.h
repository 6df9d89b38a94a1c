#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Geometry.h"
#include "ui/ScriptWindow.h"

class Bitmap;

// "sound.scr", the settings: the Config's two volumes as bars with buttons stepping 10 % (held, they
// repeat; a click or drag on a bar sets it), and below them the assist mode: the game's speed as six stones
// from 50 to 100 % and whether hearts can be lost. Every change is kept in the settings file. Its parent is
// disabled while it is open.
class SoundSettings : public ScriptWindow {
  public:
    static constexpr int kVolume1Up = 301;
    static constexpr int kVolume1Down = 302;
    static constexpr int kVolume2Up = 303;
    static constexpr int kVolume2Down = 304;
    static constexpr int kClose = 305;
    static constexpr int kSpeedDown = 306;
    static constexpr int kSpeedUp = 307;
    static constexpr int kMinVolume = -5000;
    static constexpr int kStep = 500;
    static constexpr int kBarMaxWidth = 495;
    static constexpr int kBarLeft = 110;
    static constexpr int kBarHeight = 26;
    static constexpr int kVolume1BarTop = 82;
    static constexpr int kVolume2BarTop = 196;
    // A held step button repeats after this long, then at this pace.
    static constexpr uint32_t kRepeatDelayMs = 400;
    static constexpr uint32_t kRepeatEveryMs = 100;

    explicit SoundSettings(DDWindow* parent);
    ~SoundSettings() override;

    void Draw() override;
    void Notify(int code, int value, std::string text) override;
    bool OnChar(int charCode) override;
    bool OnMouseDown(Point p) override;
    bool OnMouseMove(Point p) override;
    bool OnMouseUp(Point p) override;
    // A drag that leaves the screen, or moves onto one of its buttons, ends there.
    void OnMouseLeave() override;

    // Pixels of a volume's bar: 0 at -5000, 495 at 0.
    static int BarWidth(int volume);
    // The volume a click at window column x on a bar sets, on the steps of 50 the Config keeps.
    static int VolumeAt(int x);
    static int StepUp(int volume);
    static int StepDown(int volume);
    // Window centre of the speed stone for percent (50..100).
    static Point StoneCentre(int percent);
    // The no-damage row: its box (where the check mark goes) and its label; a click anywhere on it flips it.
    static constexpr Rect kNoDamageRow{130, 418, 560, 466};

  private:
    void DrawBar(int top, int volume);
    void DrawAssist();
    // What a step button does, once; Keep writes it.
    void Apply(int id);
    void FlipNoDamage();
    // Repeats the step of a held button; called on every draw, the screen's tick.
    void RepeatHeldButton();
    // The bar (1 or 2) under p, or 0.
    static int BarAt(Point p);
    void SetVolumeOfBar(int bar, int volume);
    bool PickSpeedStone(Point p);
    void Keep();

    std::unique_ptr<Bitmap> barBitmap_;
    std::unique_ptr<Bitmap> stoneBitmap_;
    std::unique_ptr<Bitmap> checkBitmap_;
    int draggedBar_ = 0;
    // The step button seen held and when it steps next; its own report at release then adds nothing.
    int heldButton_ = 0;
    uint32_t nextRepeat_ = 0;
};
