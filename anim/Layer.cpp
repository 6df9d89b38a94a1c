/*
 * Keeps the elements and ground bounds of one scene layer, draws them scrolled and answers hit,
 * collision and landing queries. Elements and bounds are filed by columns of scene x, while
 * queries arrive in screen x and add the scroll offset back. Elements are refiled through
 * SpriteChanged; bounds are refiled at the first query after AddBound. The index merely narrows
 * the candidates, and exact tests follow. ElementsNear and BoundsNear each return a buffer that
 * their next call overwrites, so a result must be used up before asking again.
 */
#include "anim/Layer.h"

#include <algorithm>

#include "anim/FileValues.h"
#include "anim/SceneAnimation.h"
#include "graphics/Bitmap.h"
#include "graphics/Surface.h"
#include "ui/GameContext.h"

namespace {

constexpr int32_t kScreenHeight = 600;

// Depends on the numeric order of the kinds: whatever lies above kScenery, except kHidden, can be
// stood on or stacked against.
bool IsBarrierKind(int32_t kind) {
    return kind > Sprite::kScenery && kind != Sprite::kHidden;
}

Rect PictureArea(int32_t left, int32_t top, const Bitmap& picture) {
    return Rect{left, top, left + picture.Width(), top + picture.Height()};
}

}  // namespace

Layer::Layer(GameContext& context, int32_t depthX, int32_t depthY, int32_t base)
    : context_(context), depthX_(depthX), depthY_(depthY), base_(base) {
    SetScroll(0, 0);
    visible_ = true;
    enabled_ = true;
}

// Elements that go with the layer tell it nothing more while they are destroyed.
Layer::~Layer() {
    for (auto& element : elements_) {
        if (element)
            element->SetWatcher(nullptr);
    }
}

Sprite* Layer::InsertFront(std::unique_ptr<Sprite> element) {
    // Taken before the move, which leaves `element` empty.
    Sprite& inserted = *element;
    // The list runs newest first: HitTest walks it forwards to meet the topmost element first,
    // Draw walks it backwards.
    elements_.insert(elements_.begin(), std::move(element));
    // Newer elements have larger numbers: sorting by them gives the list's order.
    inserted.Place() = Sprite::IndexPlace{};
    inserted.Place().order = ++nextOrder_;
    inserted.SetWatcher(this);
    SpriteChanged(inserted);
    return &inserted;
}

// Gathers the horizontal reach relative to the screen rectangle's left edge, then adds the scroll
// to get scene x. A rectangle at 100 with scroll 50, reaching from 0 to 60, covers 149..211 with
// the one-pixel margins, which is column 1. Too small a span would make queries miss the element;
// too large a one costs time.
Layer::ElementSpan Layer::SpanOf(const Sprite& element) const {
    const Rect& box = element.Box();
    int64_t low = std::min<int64_t>(0, box.left);
    int64_t high = std::max<int64_t>({element.Width(), box.right, box.left});
    for (const Segment& bound : element.Bounds()) {
        // The screen queries place bounds from the rectangle's left, the landing ones from the box's.
        const int64_t start = std::min<int64_t>(bound.x, int64_t{bound.x} + bound.len);
        const int64_t end = std::max<int64_t>(bound.x, int64_t{bound.x} + bound.len);
        low = std::min({low, start, box.left + start});
        high = std::max({high, end, box.left + end});
    }
    const int64_t left = int64_t{element.ScreenRect().left} + offX_;
    return ColumnIndex<Sprite*>::SpanOf(left + low - 1, left + high + 1);
}

void Layer::SpriteChanged(Sprite& sprite) {
    Sprite::IndexPlace& place = sprite.Place();
    // Scenery and elements without bounds stay out of the index, so ElementsNear does not return
    // them.
    const bool takesPart = sprite.Kind() != Sprite::kScenery && !sprite.Bounds().empty();
    if (!takesPart) {
        Unfile(sprite);
        return;
    }
    const ElementSpan span = SpanOf(sprite);
    // A move within the same columns needs no refiling.
    if (place.filed && span == ElementSpan{place.first, place.last, place.wide})
        return;
    // Must come before the new span is stored: Unfile finds the old entries by the columns kept in
    // the place, as the element's geometry has already changed.
    Unfile(sprite);
    elementIndex_.Insert(&sprite, span);
    place.first = span.first;
    place.last = span.last;
    place.wide = span.wide;
    place.filed = true;
}

void Layer::Unfile(Sprite& element) {
    Sprite::IndexPlace& place = element.Place();
    if (!place.filed)
        return;
    elementIndex_.Remove(&element, ElementSpan{place.first, place.last, place.wide});
    place.filed = false;
}

const std::vector<Sprite*>& Layer::ElementsNear(int64_t left, int64_t right) const {
    nearElements_.clear();
    if (!elementIndex_.Collect(left + offX_ - 1, right + offX_ + 1, nearElements_)) {
        // Taken when the range is too wide for the index. The list is already newest first and
        // free of duplicates, so it needs no sorting.
        for (const auto& element : elements_) {
            if (element && element->Place().filed)
                nearElements_.push_back(element.get());
        }
        return nearElements_;
    }
    // Restores the list's newest-first order and brings together the duplicates of an element
    // filed in several columns, which std::unique needs.
    std::sort(nearElements_.begin(), nearElements_.end(),
              [](const Sprite* a, const Sprite* b) { return a->Place().order > b->Place().order; });
    nearElements_.erase(std::unique(nearElements_.begin(), nearElements_.end()), nearElements_.end());
    return nearElements_;
}

const std::vector<uint32_t>& Layer::BoundsNear(int64_t left, int64_t right) const {
    if (!boundsFiled_) {
        boundIndex_.Clear();
        for (uint32_t i = 0; i < bounds_.size(); ++i) {
            const Segment& bound = bounds_[i];
            // Filed by index rather than by pointer, as bounds_ may move its contents when it
            // grows.
            boundIndex_.Insert(i, ColumnIndex<uint32_t>::SpanOf(bound.x, int64_t{bound.x} + bound.len));
        }
        boundsFiled_ = true;
    }
    nearBounds_.clear();
    if (!boundIndex_.Collect(left + offX_ - 1, right + offX_ + 1, nearBounds_)) {
        for (uint32_t i = 0; i < bounds_.size(); ++i)
            nearBounds_.push_back(i);
        return nearBounds_;
    }
    // Ascending indices are the order of adding, on which GroundFromBounds relies when it takes
    // the first match.
    std::sort(nearBounds_.begin(), nearBounds_.end());
    nearBounds_.erase(std::unique(nearBounds_.begin(), nearBounds_.end()), nearBounds_.end());
    return nearBounds_;
}

Sprite* Layer::AddImage(int32_t offLeft, int32_t offBottom, Bitmap* bitmap, int32_t kind, bool mirrored,
                        Sprite::PictureRef ref) {
    if (!bitmap)
        return nullptr;
    auto sprite = std::make_unique<Sprite>(offLeft, base_ + offBottom, offX_, offY_, kind);
    sprite->SetMirrored(mirrored);
    sprite->SetPictureBorrowed(ref == Sprite::PictureRef::Borrowed);
    sprite->SetPictureCache(&context_.Bitmaps());
    sprite->SetPicture(bitmap);
    bitmap->SetTransparentColour(0, 0, 255);
    // The layer owns the element; the returned pointer is good until RemoveElement or the layer's
    // end.
    return InsertFront(std::move(sprite));
}

SceneAnimation* Layer::AddAnimation(const std::string& source, int32_t offLeft, int32_t offBottom,
                                    bool random) {
    auto animation =
        std::make_unique<SceneAnimation>(context_, source, offLeft, base_ + offBottom, offX_, offY_, random);
    return static_cast<SceneAnimation*>(InsertFront(std::move(animation)));
}

void Layer::AddBound(int32_t x, int32_t y, int32_t len) {
    bounds_.push_back(Segment{x, y, len});
    // Only marks the index as stale, so adding many bounds in a row costs one rebuild.
    boundsFiled_ = false;
}

void Layer::RemoveElement(const Sprite* element) {
    auto found = std::find_if(elements_.begin(), elements_.end(),
                              [element](const std::unique_ptr<Sprite>& e) { return e.get() == element; });
    if (found == elements_.end())
        return;
    // The index holds raw pointers, so the element has to leave it before the erase below destroys
    // it.
    Unfile(**found);
    (*found)->SetWatcher(nullptr);
    elements_.erase(found);
}

// The depths are percentages of the camera's movement: with depthX_ 50, a camera x of 300 shifts
// the layer by 150, and with 0 the layer stands still.
void Layer::SetScroll(int32_t x, int32_t y) {
    // 64-bit products, kept to the coordinate range: the camera follows a level width read from a file.
    offX_ = anim::ClampCoordinate(static_cast<int64_t>(depthX_) * x / 100);
    offY_ = anim::ClampCoordinate(static_cast<int64_t>(depthY_) * y / 100);
    for (auto& element : elements_)
        element->SetScroll(offX_, offY_);
}

void Layer::Draw(Surface& surface, const Rect& clip) {
    if (!enabled_)
        return;
    const Rect target = Intersect(clip, Rect{0, 0, surface.Width(), surface.Height()});
    // Oldest first, so that what comes later in the file is drawn over what came before.
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        Sprite& element = **it;
        // Elements are updated as part of drawing, so a disabled layer does not advance them here.
        element.Update();
        DrawElement(surface, target, element);
    }
}

void Layer::DrawElement(Surface& surface, const Rect& clip, Sprite& element) const {
    const Bitmap* picture = element.Picture();
    if (!picture || element.Kind() == Sprite::kHidden)
        return;
    const Rect& place = element.ScreenRect();
    // The picture's own size limits the area too, so a rectangle larger than its picture does not
    // make the blit read past the picture.
    const Rect shown = Intersect(Intersect(clip, place), PictureArea(place.left, place.top, *picture));
    if (shown.IsEmpty())
        return;
    int32_t sourceX = shown.left - place.left;
    const int32_t sourceY = shown.top - place.top;
    // Counts the source column from the other edge. For a picture 100 wide with columns 10 to 39
    // shown, the source starts at 100 - 30 - 10 = 60.
    if (element.Mirrored())
        sourceX = picture->Width() - shown.Width() - sourceX;
    surface.Blit(shown, picture, sourceX, sourceY, picture->TransparentIndex(), element.Mirrored());
}

Sprite* Layer::HitTest(int32_t x, int32_t y) const {
    if (!enabled_ || !visible_)
        return nullptr;
    for (const auto& element : elements_) {
        // A point refused by PixelHit falls through to the older elements beneath.
        if (element->ScreenRect().Contains(Point{x, y}) && element->PixelHit(x, y))
            return element.get();
    }
    return nullptr;
}

bool Layer::Touches(const Sprite& element, const Rect& column, const Rect& rect, const Bitmap* picture,
                    Point pictureOrigin, bool mirrored) const {
    const Bitmap* own = element.Picture();
    if (!own || !picture)
        return false;
    const Rect& place = element.ScreenRect();
    // Only pixels inside both pictures are compared.
    const Rect area = Intersect(Intersect(Intersect(column, rect), PictureArea(place.left, place.top, *own)),
                                PictureArea(pictureOrigin.x, pictureOrigin.y, *picture));
    if (area.IsEmpty())
        return false;
    // The area is passed relative to the element's corner, then its start relative to the other
    // picture's. With the element at 100, the picture at 120 and the area starting at 130, these
    // are 30 and 10.
    return own->Overlaps(*picture, area.left - place.left, area.top - place.top, area.right - place.left,
                         area.bottom - place.top, area.left - pictureOrigin.x, area.top - pictureOrigin.y, 0,
                         0, element.Mirrored(), mirrored);
}

bool Layer::SideCollision(const Rect& rect, const Bitmap* picture, bool mirrored, bool& left, bool& right,
                          bool includeHidden, const Sprite* excluded) const {
    return SideCollision(rect, picture, Point{rect.left, rect.top}, mirrored, left, right, includeHidden,
                         excluded);
}

// The picture is compared where it is drawn, not at the rectangle's corner: a body box inside a wide picture
// would otherwise meet the barrier with the picture's empty margin and never collide.
bool Layer::SideCollision(const Rect& rect, const Bitmap* picture, Point pictureOrigin, bool mirrored,
                          bool& left, bool& right, bool includeHidden, const Sprite* excluded) const {
    left = false;
    right = false;
    // The first barrier touched decides, so at most one of left and right is set.
    for (const Sprite* element : ElementsNear(rect.left, rect.right)) {
        if (element == excluded)
            continue;
        const int32_t kind = element->Kind();
        // kWalkOn elements do not block sideways; hidden ones do so only on request.
        if (kind != Sprite::kSolid && !(kind == Sprite::kHidden && includeHidden))
            continue;
        const Rect& place = element->ScreenRect();
        for (const Segment& bound : element->Bounds()) {
            // A bound blocks as a column from its own height down to the bottom of the element.
            const Rect column{place.left + bound.x, place.top + bound.y, place.left + bound.x + bound.len,
                              place.bottom};
            const Rect contact = Intersect(column, rect);
            if (contact.IsEmpty() || !Touches(*element, column, rect, picture, pictureOrigin, mirrored))
                continue;
            // A contact flush with an edge of the rectangle names that side, left being tested
            // first. Otherwise the nearer edge wins: for a rectangle 100..150, a contact 110..130
            // is 10 from the left and 20 from the right, so left is set. A tie goes to the right.
            if (contact.left == rect.left) {
                left = true;
            } else if (contact.right == rect.right) {
                right = true;
            } else if (contact.left - rect.left < rect.right - contact.right) {
                left = true;
            } else {
                right = true;
            }
            return true;
        }
    }
    return false;
}

bool Layer::GroundUnderBarriers(const Segment& segment, int32_t& above, int32_t& below) const {
    above = kNoSurface;
    below = kNoSurface;
    for (const Sprite* element : ElementsNear(segment.x, int64_t{segment.x} + segment.len)) {
        if (!IsBarrierKind(element->Kind()))
            continue;
        int32_t up = kNoSurface;
        int32_t down = kNoSurface;
        if (!element->GroundProbe(segment, up, down))
            continue;
        // Keeps the nearest surface in each direction. This works because kNoSurface stands for
        // "none" and must exceed any real distance.
        above = std::min(above, up);
        below = std::min(below, down);
    }
    return above != kNoSurface || below != kNoSurface;
}

int32_t Layer::GroundFromBounds(const Segment& segment) const {
    for (uint32_t index : BoundsNear(segment.x, int64_t{segment.x} + segment.len)) {
        const Segment& bound = bounds_[index];
        const int32_t bx = bound.x - offX_;
        const int32_t by = bound.y - offY_;
        // Heights count upwards, so the result is negative for ground below the segment: a bound
        // at 80 under a segment at 100 gives -20. Segments that merely meet end to end do not
        // count.
        if (segment.x + segment.len > bx && bx + bound.len > segment.x)
            return by - segment.y;
    }
    return kNoSurface;
}

int32_t Layer::SettlingGround(const Segment& segment, int32_t sinkLimit) const {
    bool found = false;
    int32_t lowest = 0;
    int32_t highest = 0;
    for (uint32_t index : BoundsNear(segment.x, int64_t{segment.x} + segment.len)) {
        const Segment& bound = bounds_[index];
        const int32_t bx = bound.x - offX_;
        const int32_t by = bound.y - offY_;
        if (segment.x + segment.len <= bx || bx + bound.len <= segment.x)
            continue;
        lowest = found ? std::min(lowest, by) : by;
        highest = found ? std::max(highest, by) : by;
        found = true;
    }
    if (!found)
        return kNoSurface;
    // On uneven ground the lowest bound is used while the difference is within sinkLimit,
    // otherwise the highest. Bounds at 50 and 70 give 50 with a limit of 30, but 70 with a limit
    // of 10.
    return (highest - lowest <= sinkLimit ? lowest : highest) - segment.y;
}

// Finds how far a barrier must move to rest: a positive result is a drop, a negative one a rise,
// and -kNoSurface means no place was found. gapLeft and gapRight receive the sideways gaps
// StackGap reports, after the filtering below.
int32_t Layer::LandingGap(const Sprite& barrier, int32_t& gapLeft, int32_t& gapRight) const {
    gapLeft = 0;
    gapRight = 0;
    const Rect box = barrier.BoxOnScreen();
    // A barrier may stand up to half its height in a slope.
    int32_t groundDrop =
        -SettlingGround(Segment{box.left, kScreenHeight - box.bottom, box.Width()}, box.Height() / 2);
    bool free = true;
    int32_t up = -kNoSurface;
    int32_t down = kNoSurface;
    const ElementSpan near = SpanOf(barrier);
    // Turns the barrier's columns back into screen x, so that neighbours sharing a column are
    // found. Column 1 with scroll 50 becomes 78..206.
    const int64_t nearLeft = near.first * ColumnIndex<Sprite*>::kColumnWidth - offX_;
    const int64_t nearRight = (near.last + 1) * ColumnIndex<Sprite*>::kColumnWidth - offX_;
    for (const Sprite* element : ElementsNear(nearLeft, nearRight)) {
        if (element == &barrier || !IsBarrierKind(element->Kind()))
            continue;
        const int32_t d = barrier.StackGap(*element, groundDrop, gapLeft, gapRight, free);
        if (d == -kNoSurface)
            continue;
        // Positive gaps are rises, of which the largest is kept; the others are drops, of which
        // the smallest is kept. A gap of -12 is a drop of 12.
        if (d > 0) {
            up = std::max(up, d);
        } else {
            down = std::min(down, -d);
        }
    }
    // Gaps on both sides cancel each other. A single one is kept up to a fifth of the width: at
    // width 50, 10 stays and 11 becomes 0.
    if (gapLeft != 0 && gapRight != 0) {
        gapLeft = 0;
        gapRight = 0;
    } else {
        if (gapLeft > box.Width() / 5)
            gapLeft = 0;
        if (gapRight > box.Width() / 5)
            gapRight = 0;
    }
    // When the barriers leave `free` false, the ground no longer counts as a landing place.
    if (!free)
        groundDrop = kNoSurface;
    // Makes the `-up` returned below come out as -kNoSurface when there is nothing to rise to.
    if (up == -kNoSurface)
        up = kNoSurface;
    if (down == kNoSurface || down >= groundDrop)
        down = groundDrop;
    if (barrier.Kind() == Sprite::kWalkOn) {
        if (down == kNoSurface)
            return -up;
        const int32_t height = box.Height();
        // Takes one or two whole heights off a kWalkOn drop. At height 40, a drop of 100 becomes
        // 20, one of 50 becomes 10 and one of 30 stays.
        if (down >= 2 * height) {
            down -= 2 * height;
        } else if (down >= height) {
            down -= height;
        }
    }
    if (down == kNoSurface)
        return -up;
    for (const Sprite* element : ElementsNear(nearLeft, nearRight)) {
        if (element == &barrier || !IsBarrierKind(element->Kind()))
            continue;
        // A drop that would end inside another barrier is given up for the rise.
        if (barrier.OverlapsAt(*element, 0, down))
            return -up;
    }
    return down;
}
