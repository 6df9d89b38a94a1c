#include "screens/SoundSettings.h"

#include <algorithm>

#include "graphics/Bitmap.h"
#include "resources/Config.h"
#include "ui/Button.h"

namespace {
constexpr int kEscape = 27;
constexpr int kBarLeft = 110;
constexpr int kBarHeight = 26;
constexpr int kVolume1BarTop = 82;
constexpr int kVolume2BarTop = 196;
}  // namespace

SoundSettings::SoundSettings(DDWindow* parent)
    : ScriptWindow("sound.scr", parent), barBitmap_(std::make_unique<Bitmap>("int/dvig_sound.bmp")) {
    barBitmap_->SetTransparentColour(0, 0, 255);
    if (parent != nullptr)
        parent->SetEnabled(false);
    SetEnabled(true);
}

SoundSettings::~SoundSettings() = default;

int SoundSettings::BarWidth(int volume) {
    const int clamped = std::clamp(volume, kMinVolume, 0);
    return kBarMaxWidth * (clamped - kMinVolume) / -kMinVolume;
}

int SoundSettings::StepUp(int volume) {
    return std::min(volume + kStep, 0);
}

int SoundSettings::StepDown(int volume) {
    return std::max(volume - kStep, kMinVolume);
}

void SoundSettings::DrawBar(int top, int volume) {
    const int width = BarWidth(volume);
    DrawBitmap(Rect{kBarLeft, top, kBarLeft + width, top + kBarHeight}, barBitmap_.get(), 0, 0,
               barBitmap_->TransparentIndex(), false);
}

void SoundSettings::Draw() {
    ScriptWindow::Draw();
    if (!barBitmap_->IsLoaded() || TheConfig == nullptr)
        return;
    DrawBar(kVolume2BarTop, TheConfig->Volume2());
    DrawBar(kVolume1BarTop, TheConfig->Volume1());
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
    if (TheConfig == nullptr)
        return;
    switch (value) {
        case kVolume1Up:
            TheConfig->SetVolume1(StepUp(TheConfig->Volume1()));
            break;
        case kVolume1Down:
            TheConfig->SetVolume1(StepDown(TheConfig->Volume1()));
            break;
        case kVolume2Up:
            TheConfig->SetVolume2(StepUp(TheConfig->Volume2()));
            break;
        case kVolume2Down:
            TheConfig->SetVolume2(StepDown(TheConfig->Volume2()));
            break;
        default:
            return;
    }
    ReleaseButton(value);
}

bool SoundSettings::OnChar(int charCode) {
    if (charCode == kEscape)
        Notify(Button::kDown, kClose, "");
    return true;
}
