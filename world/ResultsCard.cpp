/*
 * Draws a finished run's tallies over the scripted card and passes the player's single answer to
 * the parent. Key presses and the button both end in Notify, which reports to the parent and then
 * closes the card. Drawing only reads the results copied at construction.
 */
#include "world/ResultsCard.h"

#include <algorithm>
#include <string>

#include "graphics/Bitmap.h"
#include "graphics/CursorSet.h"
#include "graphics/Surface.h"
#include "ui/Button.h"
#include "ui/GameContext.h"
#include "world/Hud.h"
#include "world/HudImages.h"

namespace {

constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kSpace = 32;
constexpr int32_t kDigitHeight = 31;
constexpr int32_t kMaxMinutes = 99;

}  // namespace

// The results are copied, but the images are held by reference and must outlive the card.
ResultsCard::ResultsCard(DDWindow* parent, const char* scriptName, const RunResults& results,
                         const HudImages& images, int kind)
    : ScriptWindow(scriptName != nullptr ? scriptName : "", parent),
      results_(results),
      images_(images),
      kind_(kind) {
    Context().ShowCursor(true);
}

void ResultsCard::Draw() {
    ScriptWindow::Draw();
    Surface* target = GetTarget();
    if (target == nullptr)
        return;
    const Rect screen = GetScreenRect();
    const Hud hud(images_);
    const int32_t x = screen.left + kValueX;
    auto rowTop = [&screen](int row) { return screen.top + kFirstRowY + kRowStep * row - kDigitHeight / 2; };
    // Negative time counts as zero, since it would give negative glyph numbers. Minutes stop at 99
    // to keep two digits while seconds run on: 125 shows 02:05, 6059 shows 99:59.
    const int32_t t = std::max<int32_t>(results_.seconds, 0);
    const int32_t minutes = std::min(t / 60, kMaxMinutes);
    int32_t pen = x;
    for (int glyph : {minutes / 10, minutes % 10, Hud::kDigitColon, t % 60 / 10, t % 60 % 10})
        pen = hud.DrawGlyph(*target, glyph, pen, rowTop(0));
    const int32_t numbers[] = {results_.score, results_.medals};
    for (int row = 1; row <= 2; ++row) {
        pen = x;
        // Clamping keeps out a minus sign, which has no digit glyph here.
        for (char c : std::to_string(std::max<int32_t>(numbers[row - 1], 0)))
            pen = hud.DrawGlyph(*target, c - '0', pen, rowTop(row));
    }
    DrawHearts(*target, x, screen.top + kFirstRowY + kRowStep * 3);
}

// Full hearts, then the part-filled one, from left to right.
void ResultsCard::DrawHearts(Surface& target, int32_t x, int32_t middle) const {
    const Bitmap* full = images_.HealthIcon(0);
    if (!full)
        return;
    const int32_t energy = std::max<int32_t>(results_.energy, 0);
    const int32_t top = middle - full->Height() / 2;
    // Rounds up so a partial heart gets its own icon: energy 7 gives two, a full one and, with 3
    // quarters left, HealthIcon(1), the index being the quarters missing.
    for (int32_t i = 0; i < (energy + 3) / 4; ++i) {
        const int32_t rest = energy - 4 * i;
        const Bitmap* icon = rest >= 4 ? full : images_.HealthIcon(4 - rest);
        if (icon)
            target.Blit(Rect{x, top, x + icon->Width(), top + icon->Height()}, icon, 0, 0,
                        icon->TransparentIndex(), false);
        x += full->Width();
    }
}

bool ResultsCard::OnChar(int charCode) {
    if (charCode != kEnter && charCode != kEscape && charCode != kSpace)
        return false;
    // Takes the button's path, so the guard against a second answer covers keys too.
    Notify(Button::kDown, kNextButton, "");
    return true;
}

// Answers once: a second key before the card is removed finds it closing.
void ResultsCard::Notify(int code, int value, std::string) {
    if (code != Button::kDown || value != kNextButton || IsClosing())
        return;
    if (Parent() != nullptr)
        Parent()->Notify(kYesCode, kind_, "");
    Close();
}
