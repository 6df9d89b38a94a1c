#include "ui/Button.h"

#include "graphics/Bitmap.h"
#include "graphics/CursorSet.h"
#include "graphics/Surface.h"
#include "resources/Config.h"

namespace {

constexpr int kCursorArrow = 0;
constexpr int kCursorTake = 1;

void SelectCursor(int kind) {
    if (TheCursorSet != nullptr)
        TheCursorSet->Select(kind);
}

void PlayClick() {
    if (TheConfig != nullptr)
        TheConfig->PlayClick1();
}

}  // namespace

Button::Button(int id, DDWindow* parent, int x, int y, int w, int h, Bitmap* bitmap, int upX, int upY,
               int downX, int downY, int hoverX, int hoverY)
    : DDWindow(id, x, y, w, h, parent),
      bitmap_(bitmap),
      commandId_(id),
      upX_(upX),
      upY_(upY),
      downX_(downX),
      downY_(downY),
      hoverX_(hoverX),
      hoverY_(hoverY) {
    SetKind("Button");
}

Button::~Button() {
    if (destroyedDuringReport_ != nullptr)
        *destroyedDuringReport_ = true;
    if (!sharedBitmap_)
        delete bitmap_;
}

bool Button::OnMouseMove(Point) {
    if (!Usable())
        return false;
    if (!hover_) {
        hover_ = true;
        state_ = kHover;
    }
    return true;
}

void Button::OnMouseLeave() {
    if (!hover_)
        return;
    hover_ = false;
    pressed_ = false;
    state_ = latched_ ? kDown : kUp;
}

bool Button::OnMouseDown(Point) {
    if (!Usable())
        return false;
    SelectCursor(kCursorTake);
    PlayClick();
    pressed_ = true;
    state_ = kDown;
    return true;
}

bool Button::OnMouseUp(Point) {
    if (!Usable())
        return false;
    SelectCursor(kCursorArrow);
    PlayClick();
    if (pressed_) {
        latched_ = !latched_;
        state_ = latched_ ? kDown : kUp;
        // The parent's handler may call Release; only pressed is changed after it.
        if (Parent() != nullptr && !ReportToParent(latched_ ? kDown : kUp))
            return true;
        pressed_ = false;
    }
    return true;
}

bool Button::ReportToParent(int code) {
    bool destroyed = false;
    destroyedDuringReport_ = &destroyed;
    Parent()->Notify(code, commandId_, std::string());
    if (destroyed)
        return false;
    destroyedDuringReport_ = nullptr;
    return true;
}

void Button::Draw() {
    if (bitmap_ == nullptr || GetTarget() == nullptr)
        return;
    int sourceX = upX_;
    int sourceY = upY_;
    if (state_ == kDown) {
        sourceX = downX_;
        sourceY = downY_;
    } else if (state_ == kHover) {
        sourceX = hoverX_;
        sourceY = hoverY_;
    }
    if (sourceX < 0)
        return;
    GetTarget()->Blit(GetScreenRect(), bitmap_, sourceX, sourceY, bitmap_->TransparentIndex(), false);
}

void Button::Release() {
    latched_ = false;
    state_ = kUp;
}
