/*
 * Plays the records of a script as a window. The constructor loads them and runs the two creation
 * events; later Draw and Notify run the paint and button events through RunEvent, which passes
 * matching records to RunCommand in script order. Loaded pictures are kept in a list that drawing
 * and button commands refer to by number, so a picture has to be loaded before a command uses it.
 */
#include "ui/ScriptWindow.h"

#include "ui/GameContext.h"

#include "graphics/Bitmap.h"
#include "ui/Button.h"

namespace {

// Must equal the constant of the same name in ui/WindowTree.cpp, which deletes the target on this
// value.
constexpr int kDestroyValue = 9999;

// Does not check the index, so callers test ArgCount() first. A quoted argument gives 0, the
// default of its number field.
int Number(const ScriptCommand& command, int index) {
    return command.args[static_cast<size_t>(index)].number;
}

// A screen outside any tree reads its names as plain paths.
const Config* DataOf(const DDWindow& window) {
    return window.HasContext() ? &window.Context().GetConfig() : nullptr;
}

}  // namespace

// The window has no size until an INIT command sets its rectangle.
ScriptWindow::ScriptWindow(const std::string& scriptName, DDWindow* parent)
    : DDWindow(0, 0, 0, 0, 0, parent), scriptName_(scriptName) {
    SetKind("Command");
    scriptLoaded_ = script::Load(DataOf(*this), scriptName, commands_);
    if (scriptLoaded_) {
        // IFINIT commands run before IFCREATE ones, wherever they stand in the text.
        RunEvent(script::kIfInit);
        RunEvent(script::kIfCreate);
    }
}

ScriptWindow::~ScriptWindow() {
    for (auto& bitmap : bitmaps_)
        bitmap.reset();
    bitmaps_.clear();
    commands_.clear();
}

// Only the code is looked at, so a report from one button runs the same commands as a report from
// another.
void ScriptWindow::Notify(int code, int, std::string) {
    if (code == Button::kUp) {
        RunEvent(script::kIfButtonUp);
    } else if (code == Button::kDown) {
        RunEvent(script::kIfButtonDown);
    }
}

void ScriptWindow::Draw() {
    RunEvent(script::kIfPaint);
}

void ScriptWindow::RunEvent(int eventCode) {
    // Indexed: a command never changes the list, but the index stays valid even if one did.
    for (size_t i = 0; i < commands_.size(); ++i) {
        if (commands_[i].event == eventCode)
            RunCommand(commands_[i]);
    }
}

void ScriptWindow::RunCommand(const ScriptCommand& command) {
    switch (command.command) {
        case script::kInit:
            if (command.ArgCount() >= 4)
                SetRect(Number(command, 0), Number(command, 1), Number(command, 2), Number(command, 3));
            break;
        case script::kLoadBmp:
            if (command.ArgCount() == 1 && command.args[0].isString)
                LoadBitmap(command.args[0].text);
            break;
        case script::kDrawBmp:
            if (command.ArgCount() == 7)
                DrawScriptBitmap(command);
            break;
        case script::kButtonBmp:
            // Fewer than 12 leave the size or an image position undefined: no button then.
            if (command.ArgCount() >= 12)
                CreateScriptButton(command);
            break;
        // Keywords such as PAINTRECT, DRAWTEXT or SHOWBUTTON are parsed into records but have no
        // effect here.
        default:
            break;
    }
}

void ScriptWindow::LoadBitmap(const std::string& fileName) {
    if (BitmapCount() >= kMaxBitmaps)
        return;
    auto bitmap = std::make_unique<Bitmap>(fileName, DataOf(*this));
    if (!bitmap->IsLoaded())
        return;
    // Sets the key colour before the picture is stored; DrawScriptBitmap passes the picture's
    // TransparentIndex() on when drawing.
    bitmap->SetTransparentColour(0, 0, 255);
    bitmaps_.push_back(std::move(bitmap));
}

// The arguments are the picture number, four values for the destination and the source x and y.
// RunCommand has made sure that there are seven.
void ScriptWindow::DrawScriptBitmap(const ScriptCommand& command) {
    const Bitmap* bitmap = GetBitmap(Number(command, 0));
    const Rect destination =
        RectAt(Number(command, 1), Number(command, 2), Number(command, 3), Number(command, 4));
    // A picture that did not load leaves its place empty rather than showing whatever was drawn there before.
    if (bitmap == nullptr) {
        ClearRect(destination);
        return;
    }
    DrawBitmap(destination, bitmap, Number(command, 5), Number(command, 6), bitmap->TransparentIndex(),
               false);
}

void ScriptWindow::CreateScriptButton(const ScriptCommand& command) {
    const int number = Number(command, 0);
    // A number below 1 makes no button, while one above BitmapCount() still makes one, with a null
    // picture.
    if (number < 1)
        return;
    // Owned by this window through the tree.
    new Button(Number(command, 1), this, Number(command, 2), Number(command, 3), Number(command, 4),
               Number(command, 5), GetBitmap(number), Number(command, 6), Number(command, 7),
               Number(command, 8), Number(command, 9), Number(command, 10), Number(command, 11));
}

Bitmap* ScriptWindow::GetBitmap(int number) const {
    if (number < 1 || number > BitmapCount())
        return nullptr;
    return bitmaps_[static_cast<size_t>(number - 1)].get();
}

void ScriptWindow::ReleaseButton(int id) {
    // The cast gives null both when no child has this id and when the child is not a Button, so
    // either case is ignored.
    if (auto* button = dynamic_cast<Button*>(FindChild(id)))
        button->Release();
}

void ScriptWindow::SetButtonActive(int id, bool active) {
    if (auto* button = dynamic_cast<Button*>(FindChild(id)))
        button->SetActive(active);
}

void ScriptWindow::ShowChild(int id, bool show) {
    if (DDWindow* child = FindChild(id))
        child->SetVisible(show);
}

void ScriptWindow::Close() {
    // A window without a parent is not closed this way, and a repeated call must not queue a
    // second destroy entry.
    if (Parent() == nullptr || closing_)
        return;
    // Deletion waits in the queue, so the window can call this from its own handlers and go on
    // running until the entry is delivered.
    PostNotify(this, kDestroyValue, std::string());
    closing_ = true;
}
