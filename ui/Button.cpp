/*
 * Turns mouse events into a toggle and draws the image that fits its state. A press followed by a
 * release on the button flips latched_ and reports the new value to the parent through Notify;
 * leaving in between cancels the press. state_ only chooses the image, while latched_ holds the
 * real setting. An inactive button ignores the mouse and is drawn first in colour, then greyed
 * where its pixels changed the target.
 */
#include "ui/Button.h"

#include <vector>

#include "graphics/Bitmap.h"
#include "graphics/Surface.h"
#include "ui/GameContext.h"

namespace {

constexpr int kCursorArrow = 0;
constexpr int kCursorTake = 1;

// The part of rect that lies on the surface; empty for a surface without pixels.
Rect OnSurface(const Surface& surface, const Rect& rect) {
    if (surface.Pixels() == nullptr)
        return Rect{0, 0, 0, 0};
    return Intersect(rect, Rect{0, 0, surface.Width(), surface.Height()});
}

// The row by row order must stay the same as in GreyChangedPixels, which steps through this copy
// with a single index.
std::vector<uint16_t> CopyPixels(const Surface& surface, const Rect& rect) {
    std::vector<uint16_t> pixels;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(surface.PixelAt(x, y));
    }
    return pixels;
}

// 5:6:5 to a light grey of the same brightness.
uint16_t Greyed(uint16_t pixel) {
    const int r = (pixel >> 11) << 3;
    const int g = ((pixel >> 5) & 0x3F) << 2;
    const int b = (pixel & 0x1F) << 3;
    // Weights the channels 30, 59 and 11, then squeezes the result into the range from 110 up.
    // Black gives 110; white gives 250, then 110 + 250 * 145 / 255 = 252, which packs back to full
    // white.
    const int grey = 110 + (r * 30 + g * 59 + b * 11) / 100 * 145 / 255;
    return static_cast<uint16_t>(((grey >> 3) << 11) | ((grey >> 2) << 5) | (grey >> 3));
}

// rect lies on the surface and before holds its pixels row by row.
void GreyChangedPixels(Surface& surface, const Rect& rect, const std::vector<uint16_t>& before) {
    const int width = surface.Width();
    uint16_t* pixels = surface.Pixels();
    size_t i = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x, ++i) {
            uint16_t& pixel = pixels[static_cast<size_t>(y) * width + x];
            // Pixels the blit left alone, such as those under the transparent parts of the image,
            // keep the background's colour.
            if (pixel != before[i])
                pixel = Greyed(pixel);
        }
    }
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
    // Tells a ReportToParent still running further up the stack that its button is gone.
    if (destroyedDuringReport_ != nullptr)
        *destroyedDuringReport_ = true;
    // While sharedBitmap_ is true the bitmap belongs to someone else and must outlive the button.
    if (!sharedBitmap_)
        delete bitmap_;
}

bool Button::OnMouseMove(Point) {
    if (!Usable())
        return false;
    // Only the first move after entering changes the image, so moving about while the button is
    // held down does not replace the pressed image. A latched button shows the hover image too,
    // until OnMouseLeave restores the down one.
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
    // Forgets the press, so a later release over the button does not toggle it.
    pressed_ = false;
    state_ = latched_ ? kDown : kUp;
}

bool Button::OnMouseDown(Point) {
    if (!Usable())
        return false;
    Context().SelectCursor(kCursorTake);
    Context().PlayClick1();
    pressed_ = true;
    state_ = kDown;
    return true;
}

bool Button::OnMouseUp(Point) {
    if (!Usable())
        return false;
    Context().SelectCursor(kCursorArrow);
    Context().PlayClick1();
    // A release without a press here, for example after dragging in from elsewhere, only clicks
    // and resets the cursor. latched_ and state_ are set before the report, so the parent's
    // handler already sees the new values.
    if (pressed_) {
        latched_ = !latched_;
        state_ = latched_ ? kDown : kUp;
        // The parent's handler may call Release; only pressed is changed after it.
        if (Parent() != nullptr && !ReportToParent(latched_ ? kDown : kUp))
            return true;
        // Reached only while the button still exists; during the report IsPressed() still answers
        // true.
        pressed_ = false;
    }
    return true;
}

// The flag lives on the stack because the button's own members cannot be read once the handler has
// deleted it. On the normal path the pointer is cleared, as it would otherwise outlast the local
// it points to.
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
    // A negative source x means that there is no image for this state, and whatever lies beneath
    // stays visible.
    if (sourceX < 0)
        return;
    Surface& target = *GetTarget();
    const Rect rect = GetScreenRect();
    if (active_) {
        target.Blit(rect, bitmap_, sourceX, sourceY, bitmap_->TransparentIndex(), false);
        return;
    }
    // An inactive button is drawn washed out in grey, so that it plainly cannot be pressed.
    const Rect shown = OnSurface(target, rect);
    // Must be copied before the blit; the comparison afterwards shows which pixels the button
    // drew.
    const std::vector<uint16_t> before = CopyPixels(target, shown);
    target.Blit(rect, bitmap_, sourceX, sourceY, bitmap_->TransparentIndex(), false);
    GreyChangedPixels(target, shown, before);
}

// Unlatches without calling Notify, so a parent can do this from inside its own handler without
// being called again.
void Button::Release() {
    latched_ = false;
    state_ = kUp;
}
