#include "screens/PlayerNameDialog.h"

#include "graphics/CursorSet.h"
#include "screens/NameHint.h"
#include "ui/BitmapFont.h"
#include "ui/Button.h"
#include "ui/GameContext.h"

namespace {
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kBackspace = 8;
}  // namespace

PlayerNameDialog::PlayerNameDialog(DDWindow* parent, const char* scriptName, const std::string& defaultName,
                                   int kind)
    : ScriptWindow(scriptName != nullptr ? scriptName : "", parent),
      kind_(kind),
      font_(std::make_unique<BitmapFont>(Context().Platform(), &Context().GetConfig())),
      name_(StartingName(defaultName)) {
    Context().ShowCursor(true);
    UpdateConfirmButton();
}

// A score is recorded under a name the player typed: with nothing typed only cancel answers.
void PlayerNameDialog::UpdateConfirmButton() {
    SetButtonActive(kConfirmButton, !name_.empty());
}

PlayerNameDialog::~PlayerNameDialog() = default;

void PlayerNameDialog::Draw() {
    ScriptWindow::Draw();
    const Rect screen = GetScreenRect();
    const int x = screen.left + kNameX;
    const int y = screen.top + kNameY;
    if (name_.empty())
        font_->DrawHint(GetTarget(), x, y, NameHint(), kDrawWidth, true);
    else
        font_->DrawText(GetTarget(), x, y, name_, kDrawWidth, true);
}

bool PlayerNameDialog::OnChar(int charCode) {
    switch (charCode) {
        case kEnter:
            Notify(Button::kDown, kConfirmButton, "");
            break;
        case kEscape:
            Notify(Button::kDown, kCancelButton, "");
            break;
        case kBackspace:
            if (!name_.empty())
                name_.pop_back();
            break;
        default:
            Type(charCode);
            break;
    }
    UpdateConfirmButton();
    return true;
}

// Characters arrive as code page 1251 bytes; the font keys its glyphs by the byte as a signed value. The
// width is tested before appending, so a name may end one glyph past the limit.
void PlayerNameDialog::Type(int charCode) {
    if (charCode < 0 || charCode > 0xFF)
        return;
    const char c = static_cast<char>(charCode);
    if (!font_->HasGlyph(static_cast<signed char>(c), nullptr))
        return;
    if (font_->TextWidth(name_, false) < kTypingWidth)
        name_.push_back(c);
}

void PlayerNameDialog::Notify(int code, int value, std::string) {
    if (code != Button::kDown)
        return;
    if (value == kConfirmButton) {
        if (name_.empty())
            return;
        if (Parent() != nullptr)
            Parent()->Notify(kYesCode, kind_, name_);
        Close();
    } else if (value == kCancelButton) {
        if (Parent() != nullptr)
            Parent()->Notify(kNoCode, kind_, "");
        Close();
    }
}
