/*
 * Edits the volumes, the speed and the no-damage switch directly in the shared Config, and each
 * draw reads them back from there. Writing them to disk is a separate step, Keep, run when a
 * press, drag or click is complete. Step buttons are polled: every Draw calls RepeatHeldButton,
 * which steps a held one, while Notify handles presses too short for a draw to notice. heldButton_
 * and draggedBar_ carry a press or a drag from one call to the next, with 0 meaning none.
 */
#include "screens/SoundSettings.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "graphics/Bitmap.h"
#include "platform/Backend.h"
#include "resources/Config.h"
#include "ui/Button.h"
#include "ui/GameContext.h"

namespace {

constexpr int kEscape = 27;
constexpr int kVolumeQuantum = 50;
// A click this far above or below a bar, or beside its ends, still lands on it (the painted slot's rim).
constexpr int kBarSlack = 4;
constexpr int kStoneFirstX = 140;
constexpr int kStoneSpacing = 88;
constexpr int kStoneY = 352;
// Half the side of the square around a stone's centre that takes clicks. Centres are 88 apart and
// the squares reach 30 each way, so two never overlap.
constexpr int kStoneReach = 30;
constexpr int kStepButtons[] = {SoundSettings::kVolume1Up, SoundSettings::kVolume1Down,
                                SoundSettings::kVolume2Up, SoundSettings::kVolume2Down,
                                SoundSettings::kSpeedDown, SoundSettings::kSpeedUp};

bool IsStepButton(int id) {
    return std::find(std::begin(kStepButtons), std::end(kStepButtons), id) != std::end(kStepButtons);
}

// Compares by signed difference so that it still works when the millisecond counter wraps: now = 5
// and when = 4294967291 differ by 10, which counts as reached. A plain now >= when would say no.
// The two times must lie less than 2^31 ms apart.
bool Reached(uint32_t now, uint32_t when) {
    return static_cast<int32_t>(now - when) >= 0;
}

// Makes pure blue the transparent colour. The pointer returned is never null, so the drawing code
// asks IsLoaded instead.
std::unique_ptr<Bitmap> LoadKeyed(const Config& config, const char* name) {
    auto bitmap = std::make_unique<Bitmap>(name, &config);
    bitmap->SetTransparentColour(0, 0, 255);
    return bitmap;
}

}  // namespace

SoundSettings::SoundSettings(DDWindow* parent)
    : ScriptWindow("sound.scr", parent),
      barBitmap_(LoadKeyed(Context().GetConfig(), "int/dvig_sound.bmp")),
      stoneBitmap_(LoadKeyed(Context().GetConfig(), "int/speed_on.bmp")),
      checkBitmap_(LoadKeyed(Context().GetConfig(), "int/check.bmp")) {
    if (parent != nullptr)
        parent->SetEnabled(false);
    SetEnabled(true);
}

// Defined here, where Bitmap is a full type, as its unique_ptr members need for deletion.
SoundSettings::~SoundSettings() = default;

int SoundSettings::BarWidth(int volume) {
    // Clamping first keeps the width within 0..495 whatever the Config holds. A volume of -2500
    // gives 495 * 2500 / 5000 = 247.
    const int clamped = std::clamp(volume, kMinVolume, 0);
    return kBarMaxWidth * (clamped - kMinVolume) / -kMinVolume;
}

int SoundSettings::VolumeAt(int x) {
    // The inverse of BarWidth, rounded to the nearest 50. For x = 357 the column is 247, exact is
    // -5000 + 2494 = -2506, and (2494 + 25) / 50 * 50 = 2500 gives -2500. An x beyond either end
    // counts as that end.
    const int column = std::clamp(x - kBarLeft, 0, kBarMaxWidth);
    const int exact = kMinVolume + column * -kMinVolume / kBarMaxWidth;
    const int rounded = (exact - kMinVolume + kVolumeQuantum / 2) / kVolumeQuantum * kVolumeQuantum;
    return std::clamp(kMinVolume + rounded, kMinVolume, 0);
}

int SoundSettings::StepUp(int volume) {
    // A step that would pass the top stops there: -300 gives 0, not 200. StepDown does the same at
    // the bottom, where -4800 gives -5000.
    return std::min(volume + kStep, 0);
}

int SoundSettings::StepDown(int volume) {
    return std::max(volume - kStep, kMinVolume);
}

Point SoundSettings::StoneCentre(int percent) {
    // The division rounds down, so a percent between two stones belongs to the lower one. 70 % is
    // index 2, at x = 140 + 2 * 88 = 316.
    const int index = (std::clamp(percent, Settings::kMinSpeed, Settings::kMaxSpeed) - Settings::kMinSpeed) /
                      Settings::kSpeedStep;
    return Point{kStoneFirstX + index * kStoneSpacing, kStoneY};
}

void SoundSettings::DrawBar(int top, int volume) {
    const int width = BarWidth(volume);
    DrawBitmap(Rect{kBarLeft, top, kBarLeft + width, top + kBarHeight}, barBitmap_.get(), 0, 0,
               barBitmap_->TransparentIndex(), false);
}

void SoundSettings::DrawAssist() {
    const Settings& settings = Context().GetConfig().CurrentSettings();
    if (stoneBitmap_->IsLoaded()) {
        const int w = stoneBitmap_->Width();
        const int h = stoneBitmap_->Height();
        // Lights every stone up to the current speed, not just the chosen one: at 70 % those for
        // 50, 60 and 70.
        for (int percent = Settings::kMinSpeed; percent <= settings.speedPercent;
             percent += Settings::kSpeedStep) {
            const Point c = StoneCentre(percent);
            // Adding the full w after taking off w / 2 keeps an odd size whole: a width of 61 runs
            // from c.x - 30 to c.x + 31.
            DrawBitmap(Rect{c.x - w / 2, c.y - h / 2, c.x - w / 2 + w, c.y - h / 2 + h}, stoneBitmap_.get(),
                       0, 0, stoneBitmap_->TransparentIndex(), false);
        }
    }
    if (settings.noDamage && checkBitmap_->IsLoaded()) {
        const Rect box{kNoDamageRow.left, kNoDamageRow.top, kNoDamageRow.left + checkBitmap_->Width(),
                       kNoDamageRow.top + checkBitmap_->Height()};
        DrawBitmap(box, checkBitmap_.get(), 0, 0, checkBitmap_->TransparentIndex(), false);
    }
}

void SoundSettings::Draw() {
    ScriptWindow::Draw();
    // Comes before the bars and stones are drawn, so a step made now shows in this same picture.
    RepeatHeldButton();
    if (barBitmap_->IsLoaded()) {
        DrawBar(kVolume2BarTop, Context().GetConfig().Volume2());
        DrawBar(kVolume1BarTop, Context().GetConfig().Volume1());
    }
    DrawAssist();
}

void SoundSettings::RepeatHeldButton() {
    int held = 0;
    // If several buttons are pressed, the one latest in kStepButtons wins. Kind is checked before
    // the cast because FindChild returns a plain DDWindow.
    for (int id : kStepButtons) {
        DDWindow* child = FindChild(id);
        if (child != nullptr && child->Kind() == "Button" && static_cast<Button*>(child)->IsPressed())
            held = id;
    }
    const uint32_t now = Context().Platform().Milliseconds();
    if (held == 0) {
        // Let go (or slid off the button): the file is written once, not at every repeat.
        if (heldButton_ != 0)
            Keep();
        heldButton_ = 0;
        return;
    }
    if (held != heldButton_) {
        // The first step as soon as the press is seen; the release then adds none.
        heldButton_ = held;
        nextRepeat_ = now + kRepeatDelayMs;
        Apply(held);
        return;
    }
    if (Reached(now, nextRepeat_)) {
        // Counted from now, not from the time that was due, so a slow draw causes one step and not
        // a burst of missed ones.
        nextRepeat_ = now + kRepeatEveryMs;
        Apply(held);
    }
}

void SoundSettings::Apply(int id) {
    Config& config = Context().GetConfig();
    const int speed = config.CurrentSettings().speedPercent;
    switch (id) {
        case kVolume1Up:
            config.SetVolume1(StepUp(config.Volume1()));
            break;
        case kVolume1Down:
            config.SetVolume1(StepDown(config.Volume1()));
            break;
        case kVolume2Up:
            config.SetVolume2(StepUp(config.Volume2()));
            break;
        case kVolume2Down:
            config.SetVolume2(StepDown(config.Volume2()));
            break;
        case kSpeedUp:
            config.SetSpeedPercent(speed + Settings::kSpeedStep);
            break;
        case kSpeedDown:
            config.SetSpeedPercent(speed - Settings::kSpeedStep);
            break;
        default:
            break;
    }
}

void SoundSettings::FlipNoDamage() {
    Context().PlayClick1();
    Context().GetConfig().SetNoDamage(!Context().GetConfig().CurrentSettings().noDamage);
    // A flip is complete in one click, with no release to wait for, so it is written at once.
    Keep();
}

void SoundSettings::Keep() {
    Context().GetConfig().SaveSettings();
}

void SoundSettings::Notify(int code, int value, std::string) {
    if (code != Button::kDown)
        return;
    if (value == kClose) {
        if (Parent() != nullptr)
            Parent()->SetEnabled(true);
        Close();
        return;
    }
    if (!IsStepButton(value))
        return;
    // A press that a draw has seen was already stepped by RepeatHeldButton, so nothing is added;
    // clearing the field also stops the next draw from saving a second time. A click that began
    // and ended between two draws was never seen, and gets its one step here.
    if (value == heldButton_)
        heldButton_ = 0;
    else
        Apply(value);
    Keep();
    ReleaseButton(value);
}

bool SoundSettings::OnChar(int charCode) {
    // Takes the close button's path, which also enables the parent again.
    if (charCode == kEscape)
        Notify(Button::kDown, kClose, "");
    return true;
}

int SoundSettings::BarAt(Point p) {
    for (const auto& [bar, top] : {std::pair{1, kVolume1BarTop}, std::pair{2, kVolume2BarTop}}) {
        // With the rim, the first bar takes clicks from x 106 to 609 and y 78 to 112. VolumeAt
        // clamps the column, so the rim at the ends gives the lowest or highest volume.
        const Rect area{kBarLeft - kBarSlack, top - kBarSlack, kBarLeft + kBarMaxWidth + kBarSlack,
                        top + kBarHeight + kBarSlack};
        if (area.Contains(p))
            return bar;
    }
    return 0;
}

void SoundSettings::SetVolumeOfBar(int bar, int volume) {
    // Any number but 1 means the second bar, so callers rule out 0 first.
    if (bar == 1)
        Context().GetConfig().SetVolume1(volume);
    else
        Context().GetConfig().SetVolume2(volume);
}

bool SoundSettings::PickSpeedStone(Point p) {
    for (int percent = Settings::kMinSpeed; percent <= Settings::kMaxSpeed; percent += Settings::kSpeedStep) {
        const Point c = StoneCentre(percent);
        if (std::abs(p.x - c.x) <= kStoneReach && std::abs(p.y - c.y) <= kStoneReach) {
            Context().PlayClick1();
            Context().GetConfig().SetSpeedPercent(percent);
            Keep();
            return true;
        }
    }
    return false;
}

bool SoundSettings::OnMouseDown(Point p) {
    if (const int bar = BarAt(p); bar != 0) {
        Context().PlayClick1();
        // Starts a drag. The volume changes from here on, but the file waits for OnMouseUp or
        // OnMouseLeave.
        draggedBar_ = bar;
        SetVolumeOfBar(bar, VolumeAt(p.x));
        return true;
    }
    if (PickSpeedStone(p))
        return true;
    if (!kNoDamageRow.Contains(p))
        return false;
    FlipNoDamage();
    return true;
}

bool SoundSettings::OnMouseMove(Point p) {
    if (draggedBar_ == 0)
        return false;
    // Only x matters once a drag is on, so the pointer may stray above or below the bar without
    // ending it.
    SetVolumeOfBar(draggedBar_, VolumeAt(p.x));
    return true;
}

// A drag ends at the release; the volume is kept then, not at every move.
bool SoundSettings::OnMouseUp(Point p) {
    if (draggedBar_ == 0)
        return false;
    SetVolumeOfBar(draggedBar_, VolumeAt(p.x));
    draggedBar_ = 0;
    Keep();
    return true;
}

void SoundSettings::OnMouseLeave() {
    if (draggedBar_ == 0)
        return;
    // No position comes with this call, so the volume set by the last move stands and is saved.
    draggedBar_ = 0;
    Keep();
}
