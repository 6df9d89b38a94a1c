#include "screens/HelpScreen.h"

#include "graphics/CursorSet.h"
#include "ui/Button.h"
#include "ui/GameContext.h"

namespace {
constexpr int kEnter = 13;
constexpr int kEscape = 27;
}  // namespace

HelpScreen::HelpScreen(DDWindow* parent, bool runWaiting)
    : ScriptWindow("help.scr", parent), runWaiting_(runWaiting) {
    Context().ShowCursor(true);
}

void HelpScreen::Notify(int code, int value, std::string) {
    if (code != Button::kDown || value != kCloseButton || closing_)
        return;
    closing_ = true;
    if (Parent() != nullptr)
        Parent()->Notify(kClosedCode, runWaiting_ ? 1 : 0, "");
    Close();
}

// Every key stops here, so none reaches the screens behind.
bool HelpScreen::OnChar(int charCode) {
    if (charCode == kEscape || charCode == kEnter)
        Notify(Button::kDown, kCloseButton, "");
    return true;
}

// The page covers the screen: what it does not use must not reach the constructor behind it.
bool HelpScreen::OnMouseMove(Point p) {
    ScriptWindow::OnMouseMove(p);
    return true;
}

bool HelpScreen::OnMouseDown(Point p) {
    ScriptWindow::OnMouseDown(p);
    return true;
}

bool HelpScreen::OnMouseUp(Point p) {
    ScriptWindow::OnMouseUp(p);
    return true;
}
