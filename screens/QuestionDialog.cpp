/*
 * Turns the buttons and keys of a scripted question into an answer code for the parent, sent
 * together with the question's kind. Enter and Escape are passed through Notify as button presses,
 * so they follow the same rules as a click. The answer goes out before the window closes itself.
 */
#include "screens/QuestionDialog.h"

#include "graphics/CursorSet.h"
#include "ui/Button.h"
#include "ui/GameContext.h"

namespace {
constexpr int kEnter = 13;
constexpr int kEscape = 27;
}  // namespace

QuestionDialog::QuestionDialog(DDWindow* parent, const std::string& scriptName, int kind)
    : ScriptWindow(scriptName, parent), kind_(kind) {
    Context().ShowCursor(true);
}

void QuestionDialog::Answer(int code) {
    if (Parent() != nullptr)
        Parent()->Notify(code, kind_, "");
}

void QuestionDialog::Notify(int code, int value, std::string) {
    if (code != Button::kDown)
        return;
    switch (value) {
        case kYesButton:
            Answer(kYesCode);
            Close();
            break;
        case kNoButton:
            Answer(kNoCode);
            Close();
            break;
        // Answers yes but leaves the window open, unlike the other three buttons.
        case kYesStayButton:
            Answer(kYesCode);
            break;
        case kCancelButton:
            Answer(kCancelCode);
            Close();
            break;
        default:
            break;
    }
}

bool QuestionDialog::OnChar(int charCode) {
    if (charCode == kEnter) {
        // Enter counts as both yes buttons, so the parent hears yes twice.
        Notify(Button::kDown, kYesButton, "");
        Notify(Button::kDown, kYesStayButton, "");
        return true;
    }
    if (charCode == kEscape) {
        // In a script without the cancel button, Escape means no.
        Notify(Button::kDown, FindChild(kCancelButton) != nullptr ? kCancelButton : kNoButton, "");
        return true;
    }
    return false;
}
