#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "anim/Segment.h"
#include "platform/Geometry.h"

class Bitmap;
class BitmapCache;

// A still picture of a scene layer: scenery, a solid or walk-on barrier, or an invisible obstacle. It keeps
// its scene position (bottom-left corner, y a height above the screen's bottom), its rectangle on the screen
// for the current scroll offsets, a kind and the bounds on which actors stand (picture coordinates).
class Sprite {
  public:
    enum Kind : int32_t { kScenery = 0, kSolid = 1, kWalkOn = 2, kHidden = 3 };
    // Whether the sprite holds a reference of the bitmap cache to its picture (released with the sprite) or
    // shows a picture that belongs to someone else.
    enum class PictureRef { CacheReference, Borrowed };

    // Told whenever the sprite's rectangle on the screen, its box or its bounds change, so that an index
    // over sprites can follow them. Moving a sprite's scene position alone (SetPosition) tells nothing: its
    // rectangle moves with the next SetScroll, which tells.
    class Watcher {
      public:
        virtual void SpriteChanged(Sprite& sprite) = 0;

      protected:
        ~Watcher() = default;
    };
    // Where a watching index has filed the sprite; kept by the watcher, meaningless to anyone else.
    struct IndexPlace {
        int64_t first = 0;
        int64_t last = -1;
        bool filed = false;
        bool wide = false;
        uint64_t order = 0;
    };

    Sprite(int32_t x, int32_t y, int32_t offX, int32_t offY, int32_t kind);
    virtual ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // Per-tick step before drawing; nothing for a still picture.
    virtual void Update() {}

    void SetPosition(int32_t x, int32_t y);
    void SetScroll(int32_t offX, int32_t offY);
    // Takes the picture's size, keeping the rectangle's left and top until the next SetScroll.
    void SetPicture(Bitmap* picture);
    void SetPictureBorrowed(bool borrowed) { pictureBorrowed_ = borrowed; }
    // Where a picture that is not borrowed goes back to; without one it is never released.
    void SetPictureCache(BitmapCache* cache) { cache_ = cache; }
    void AddBound(int32_t x, int32_t y, int32_t len);

    // The sprite's bounds against a segment in screen x and height: distance up to the nearest bound at or
    // above it, and down to the nearest below it (kNoSurface when none). False when the segment misses the
    // sprite or there are no bounds.
    bool GroundProbe(const Segment& segment, int32_t& above, int32_t& below) const;
    // An opaque pixel of the picture at a screen point; never for scenery.
    bool PixelHit(int32_t x, int32_t y) const;
    // dx pixels to the left and dy pixels up.
    void MoveBy(int32_t dx, int32_t dy);
    Rect BoxOnScreen() const;
    // How this sprite's bounds meet the other's when stacking it (used by the constructor's drop).
    int32_t StackGap(const Sprite& other, int32_t dy, int32_t& gapLeft, int32_t& gapRight, bool& free) const;
    bool OverlapsAt(const Sprite& other, int32_t dx, int32_t dy) const;

    int32_t X() const { return x_; }
    int32_t Y() const { return y_; }
    const Rect& ScreenRect() const { return screen_; }
    const Rect& Box() const { return box_; }
    void SetBox(const Rect& box);
    Bitmap* Picture() const { return picture_; }
    bool PictureBorrowed() const { return pictureBorrowed_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    bool Mirrored() const { return mirrored_; }
    void SetMirrored(bool mirrored) { mirrored_ = mirrored; }
    const std::vector<Segment>& Bounds() const { return bounds_; }
    int32_t Kind() const { return kind_; }
    const std::string& KindText() const { return kindText_; }
    void SetWatcher(Watcher* watcher) { watcher_ = watcher; }
    IndexPlace& Place() { return place_; }
    const IndexPlace& Place() const { return place_; }

  private:
    void ReleasePicture();
    void Changed() {
        if (watcher_)
            watcher_->SpriteChanged(*this);
    }

    int32_t x_;
    int32_t y_;
    Rect screen_;
    Rect box_;
    Bitmap* picture_ = nullptr;
    bool pictureBorrowed_ = false;
    BitmapCache* cache_ = nullptr;
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::string name_;
    bool mirrored_ = false;
    std::vector<Segment> bounds_;
    int32_t kind_;
    std::string kindText_ = "DIB";
    Watcher* watcher_ = nullptr;
    IndexPlace place_;
};
