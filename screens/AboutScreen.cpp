/*
 * Shows a static page over its parent and keeps the parent disabled from construction until Notify
 * enables it again and closes the page.
 */
#include "screens/AboutScreen.h"

#include "ui/Button.h"

namespace {
constexpr int kEscape = 27;
}

AboutScreen::AboutScreen(DDWindow* parent) : ScriptWindow("about.scr", parent) {
    if (parent != nullptr)
        parent->SetEnabled(false);
    SetEnabled(true);
}

void AboutScreen::Notify(int code, int value, std::string) {
    if (code != Button::kDown || value != kCloseButton)
        return;
    if (Parent() != nullptr)
        Parent()->SetEnabled(true);
    Close();
}

// Every key stops here, so none reaches the title screen behind.
bool AboutScreen::OnChar(int charCode) {
    // Takes the button's route, so both ways of closing enable the parent.
    if (charCode == kEscape)
        Notify(Button::kDown, kCloseButton, "");
    return true;
}
