/*
 * Keeps a sprite's scene position, screen rectangle and picture in step, and answers ground, pixel
 * and stacking queries from them. SetScroll derives the rectangle from the position, so a
 * SetPosition shows only after the next SetScroll. Changes to the rectangle, box or bounds end in
 * Changed, which tells the watcher once the new values are in place. The stacking queries treat
 * each bound as a column reaching down to the bottom of its box.
 */
#include "anim/Sprite.h"

#include <algorithm>

#include "graphics/Bitmap.h"

namespace {

constexpr int32_t kScreenHeight = 600;

// A bound's column: from the bound down to the bottom of the box it belongs to.
Rect BoundColumn(const Rect& box, const Segment& bound) {
    const int32_t left = box.left + bound.x;
    return Rect{left, box.top + bound.y, left + bound.len, box.bottom};
}

}  // namespace

Sprite::Sprite(int32_t x, int32_t y, int32_t offX, int32_t offY, int32_t kind) : x_(x), y_(y), kind_(kind) {
    SetScroll(offX, offY);
}

Sprite::~Sprite() {
    ReleasePicture();
}

void Sprite::ReleasePicture() {
    if (picture_ && !pictureBorrowed_ && cache_)
        cache_->Release(picture_);
    picture_ = nullptr;
}

void Sprite::SetPosition(int32_t x, int32_t y) {
    x_ = x;
    y_ = y;
}

void Sprite::SetScroll(int32_t offX, int32_t offY) {
    screen_.left = x_ - offX;
    // Height counts up from the screen's bottom while screen y counts down: y 100, height 50 and
    // no scroll give top 450 and bottom 500.
    screen_.top = offY - y_ - height_ + kScreenHeight;
    screen_.right = screen_.left + width_;
    screen_.bottom = screen_.top + height_;
    Changed();
}

void Sprite::SetPicture(Bitmap* picture) {
    // Setting the same picture again must not give up the reference still in use.
    if (picture != picture_)
        ReleasePicture();
    picture_ = picture;
    width_ = picture ? picture->Width() : 0;
    height_ = picture ? picture->Height() : 0;
    screen_.right = screen_.left + width_;
    screen_.bottom = screen_.top + height_;
    Changed();
}

void Sprite::SetBox(const Rect& box) {
    box_ = box;
    Changed();
}

void Sprite::AddBound(int32_t x, int32_t y, int32_t len) {
    bounds_.push_back(Segment{x, y, len});
    Changed();
}

bool Sprite::GroundProbe(const Segment& segment, int32_t& above, int32_t& below) const {
    above = kNoSurface;
    below = kNoSurface;
    if (segment.x > screen_.right || segment.x + segment.len < screen_.left)
        return false;
    if (bounds_.empty())
        return false;
    for (const Segment& bound : bounds_) {
        const int32_t bx = screen_.left + bound.x;
        if (segment.x + segment.len > bx && bx + bound.len > segment.x) {
            // The bound's height minus the segment's: top 450 and bound y 10 make height 140, so a
            // segment at 100 gets 40 above and one at 160 gets 20 below. Equal heights count as
            // above.
            const int32_t d = kScreenHeight - screen_.top - bound.y - segment.y;
            if (d >= 0) {
                above = std::min(above, d);
            } else {
                below = std::min(below, -d);
            }
        }
    }
    // True even when no bound overlapped; both distances are then still kNoSurface.
    return true;
}

bool Sprite::PixelHit(int32_t x, int32_t y) const {
    if (kind_ == kScenery || !picture_)
        return false;
    const int index = picture_->PixelAt(x - screen_.left, y - screen_.top, false);
    if (index < 0)
        return false;
    if (!picture_->HasTransparency())
        return true;
    return index != picture_->TransparentIndex();
}

void Sprite::MoveBy(int32_t dx, int32_t dy) {
    // Position and rectangle shift together, so the next SetScroll with unchanged offsets gives
    // the same rectangle.
    x_ -= dx;
    y_ += dy;
    screen_.left -= dx;
    screen_.right -= dx;
    screen_.top -= dy;
    screen_.bottom -= dy;
    Changed();
}

Rect Sprite::BoxOnScreen() const {
    return Rect{screen_.left + box_.left, screen_.top + box_.top, screen_.left + box_.right,
                screen_.top + box_.bottom};
}

// The gaps only grow and free is only cleared, so the caller sets their starting values and can
// gather results over several neighbours.
int32_t Sprite::StackGap(const Sprite& other, int32_t dy, int32_t& gapLeft, int32_t& gapRight,
                         bool& free) const {
    if (bounds_.empty())
        return -kNoSurface;
    const Rect a = BoxOnScreen();
    const Rect b = other.BoxOnScreen();
    int32_t best = -kNoSurface;
    for (const Segment& mine : bounds_) {
        const Rect column = BoundColumn(a, mine);
        for (const Segment& theirs : other.bounds_) {
            const Rect target = BoundColumn(b, theirs);
            if (!(column.right >= target.left && column.left < target.right))
                continue;
            // Negative while this box is above the surface; the maximum picks the nearest: bottom
            // 400 over tops 450 and 480 gives -50.
            best = std::max(best, a.bottom - target.top);
            if (a.bottom >= target.top && column.top < b.bottom) {
                if (column.left > target.left) {
                    // One pixel more than the overlap: left 120 against a target ending at 130
                    // gives 11.
                    gapLeft = std::max(gapLeft, target.right - column.left + 1);
                } else {
                    gapRight = std::max(gapRight, column.right - target.left + 1);
                }
            }
            // Tests the same pair again with this sprite lowered by dy.
            if (free && a.bottom + dy >= target.top && column.top + dy < b.bottom)
                free = false;
        }
    }
    return best;
}

// Here positive dx is right and positive dy is down, the reverse of MoveBy.
bool Sprite::OverlapsAt(const Sprite& other, int32_t dx, int32_t dy) const {
    const Rect a = BoxOnScreen();
    const Rect b = other.BoxOnScreen();
    for (const Segment& mine : bounds_) {
        Rect column = BoundColumn(a, mine);
        column.left += dx;
        column.right += dx;
        column.top += dy;
        column.bottom += dy;
        for (const Segment& theirs : other.bounds_) {
            const Rect target = BoundColumn(b, theirs);
            // The strict bottom test lets a column rest exactly on the target's top without
            // overlapping.
            if (column.right >= target.left && column.left < target.right && column.bottom > target.top &&
                column.top < b.bottom) {
                return true;
            }
        }
    }
    return false;
}
