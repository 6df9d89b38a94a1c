/*
 * Lets the player pick one of two heroes and sends the answer to the parent window. A click only
 * moves the mark in chosenHero_, which both Draw and ChosenFile read, so the marked portrait and
 * the reported file agree. Enter and Escape are turned into presses of the confirm and cancel
 * buttons, so keys and buttons alike end in Notify, which answers the parent and closes the
 * window.
 */
#include "screens/HeroSelection.h"

#include "graphics/Bitmap.h"
#include "graphics/CursorSet.h"
#include "ui/Button.h"
#include "ui/GameContext.h"

namespace {
constexpr int kEnter = 13;
constexpr int kEscape = 27;
}  // namespace

// Any file name other than kHero2File, an empty one included, starts with hero 1 marked.
HeroSelection::HeroSelection(DDWindow* parent, const char* scriptName, int kind,
                             const std::string& currentHeroFile)
    : ScriptWindow(scriptName != nullptr ? scriptName : "", parent),
      kind_(kind),
      chosenHero_(currentHeroFile == kHero2File ? 2 : 1),
      hero1Picture_(std::make_unique<Bitmap>("int/hero1.bmp", &Context().GetConfig())),
      hero2Picture_(std::make_unique<Bitmap>("int/hero2.bmp", &Context().GetConfig())) {
    Context().ShowCursor(true);
}

// Defined here, where Bitmap is a complete type, because the unique_ptr members must be able to
// delete it.
HeroSelection::~HeroSelection() = default;

std::string HeroSelection::ChosenFile() const {
    return chosenHero_ == 2 ? kHero2File : kHero1File;
}

// The script paints both heroes; the chosen one's picture marks it.
void HeroSelection::Draw() {
    ScriptWindow::Draw();
    if (chosenHero_ == 2)
        DrawBitmap(kHero2Area, hero2Picture_.get(), 0, 0, 0, false);
    else
        DrawBitmap(kHero1Area, hero1Picture_.get(), 0, 0, 0, false);
}

bool HeroSelection::OnMouseDown(Point p) {
    // Tested first, which gives hero 1 the column both areas share.
    if (kHero1Area.Contains(p)) {
        chosenHero_ = 1;
        return true;
    }
    if (kHero2Area.Contains(p)) {
        chosenHero_ = 2;
        return true;
    }
    return false;
}

bool HeroSelection::OnChar(int charCode) {
    if (charCode == kEnter) {
        Notify(Button::kDown, kConfirmButton, "");
        return true;
    }
    if (charCode == kEscape) {
        Notify(Button::kDown, kCancelButton, "");
        return true;
    }
    return false;
}

// Once closing, a second confirm (a quick second Enter) sends nothing.
void HeroSelection::Notify(int code, int value, std::string) {
    if (IsClosing() || code != Button::kDown)
        return;
    if (value == kConfirmButton) {
        const std::string file = ChosenFile();
        Close();
        if (Parent() != nullptr)
            Parent()->Notify(kYesCode, kind_, file);
    } else if (value == kCancelButton) {
        if (Parent() != nullptr)
            Parent()->Notify(kNoCode, kind_, "");
        Close();
    }
}
