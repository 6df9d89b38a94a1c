#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "anim/ColumnIndex.h"
#include "anim/Segment.h"
#include "anim/Sprite.h"
#include "platform/Geometry.h"

class Bitmap;
class GameContext;
class SceneAnimation;
class Surface;

// One parallax plane of a scene: drawable elements (newest first) and ground lines in scene coordinates. It
// scrolls at depth percent of the camera position and answers the walking and collision queries of actors.
// Those queries look only at what lies near them: the elements that can take part (barriers and obstacles
// with bounds) and the ground lines are filed by columns of scene x, and the elements tell the layer when
// they move.
class Layer : private Sprite::Watcher {
  public:
    Layer(GameContext& context, int32_t depthX, int32_t depthY, int32_t base);
    ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    // The sprite keeps the cache reference the caller acquired for the bitmap, unless ref says the picture
    // belongs to someone else. None (and nothing kept) for no bitmap.
    Sprite* AddImage(int32_t offLeft, int32_t offBottom, Bitmap* bitmap, int32_t kind, bool mirrored,
                     Sprite::PictureRef ref = Sprite::PictureRef::CacheReference);
    SceneAnimation* AddAnimation(const std::string& source, int32_t offLeft, int32_t offBottom, bool random);
    void AddBound(int32_t x, int32_t y, int32_t len);
    // Deletes the element; one that is not in this layer is ignored.
    void RemoveElement(const Sprite* element);
    const std::vector<std::unique_ptr<Sprite>>& Elements() const { return elements_; }
    const std::vector<Segment>& Bounds() const { return bounds_; }

    // offX = depthX * x / 100 and offY = depthY * y / 100, truncating toward zero.
    void SetScroll(int32_t x, int32_t y);
    void Draw(Surface& surface, const Rect& clip);
    int32_t GetOffsetX() const { return offX_; }
    int32_t GetOffsetY() const { return offY_; }

    // The newest element with an opaque pixel at the screen point; none when disabled or hidden.
    Sprite* HitTest(int32_t x, int32_t y) const;
    // A screen rectangle showing picture (at the rectangle's top-left, mirrored as given) against the solid
    // barriers (and hidden obstacles when asked): true on an overlap, with the side it touches.
    bool SideCollision(const Rect& rect, const Bitmap* picture, bool mirrored, bool& left, bool& right,
                       bool includeHidden, const Sprite* excluded) const;
    // The same for a rectangle that is only part of the picture, whose top-left lies at pictureOrigin.
    bool SideCollision(const Rect& rect, const Bitmap* picture, Point pictureOrigin, bool mirrored,
                       bool& left, bool& right, bool includeHidden, const Sprite* excluded) const;
    // Distances from a screen segment up and down to the nearest barrier bound; false when none answered.
    bool GroundUnderBarriers(const Segment& segment, int32_t& above, int32_t& below) const;
    // Height of the first ground line overlapping the screen segment minus the segment's height, or
    // kNoSurface.
    int32_t GroundFromBounds(const Segment& segment) const;
    // The ground a barrier settles on, as a distance like GroundFromBounds: the lowest ground line under the
    // segment, so that on a slope no gap opens under the barrier's low side; but where the lines under it
    // differ by more than sinkLimit (a ditch, not a slope) the highest, so that it spans the ditch.
    int32_t SettlingGround(const Segment& segment, int32_t sinkLimit) const;
    // How far a barrier falls (negative: rises) to rest on the ground or on other barriers, with the sideways
    // pushes that free it from a neighbour; kNoSurface when it cannot land.
    int32_t LandingGap(const Sprite& barrier, int32_t& gapLeft, int32_t& gapRight) const;

    GameContext& Context() const { return context_; }
    int32_t DepthX() const { return depthX_; }
    int32_t DepthY() const { return depthY_; }
    int32_t Base() const { return base_; }
    bool IsVisible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

  private:
    using ElementSpan = ColumnIndex<Sprite*>::Span;
    void SpriteChanged(Sprite& sprite) override;
    // The columns of scene x that the element's picture, box and bounds cover where it now lies.
    ElementSpan SpanOf(const Sprite& element) const;
    void Unfile(Sprite& element);
    // The elements with bounds that may meet the screen columns left..right, newest first (as in the list):
    // those filed near them, or all of them when the range is too wide for the index.
    const std::vector<Sprite*>& ElementsNear(int64_t left, int64_t right) const;
    // The indices of the ground lines that may overlap the screen columns left..right, in file order.
    const std::vector<uint32_t>& BoundsNear(int64_t left, int64_t right) const;
    Sprite* InsertFront(std::unique_ptr<Sprite> element);
    void DrawElement(Surface& surface, const Rect& clip, Sprite& element) const;
    bool Touches(const Sprite& element, const Rect& column, const Rect& rect, const Bitmap* picture,
                 Point pictureOrigin, bool mirrored) const;

    GameContext& context_;
    bool visible_ = false;
    bool enabled_ = false;
    int32_t depthX_;
    int32_t depthY_;
    int32_t base_;
    std::vector<std::unique_ptr<Sprite>> elements_;
    std::vector<Segment> bounds_;
    int32_t offX_ = 0;
    int32_t offY_ = 0;
    ColumnIndex<Sprite*> elementIndex_;
    uint64_t nextOrder_ = 0;
    mutable std::vector<Sprite*> nearElements_;
    // The ground lines are filed when first asked about after a change.
    mutable ColumnIndex<uint32_t> boundIndex_;
    mutable bool boundsFiled_ = false;
    mutable std::vector<uint32_t> nearBounds_;
};
