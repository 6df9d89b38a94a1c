/*
 * Loads an actor's attributes and animations from an XML description, plays one animation at a
 * time against the game clock, draws its frame and measures how the actor stands to ground and
 * barriers. SetAnimation chooses the current animation, and the frame due follows from the time
 * since its start. The animation keeps a frame index of its own beside frameIndex_, so code that
 * moves one has to move the other before a frame is read. Drawing and barrier tests place the
 * picture by the same function, which keeps collisions in line with what is seen.
 */
#include "anim/Actor.h"

#include <algorithm>

#include "anim/DataName.h"
#include "anim/FrameClock.h"
#include "anim/Layer.h"
#include "graphics/Bitmap.h"
#include "graphics/Surface.h"
#include "resources/XmlDoc.h"
#include "ui/GameContext.h"

namespace {

constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;

// A frame without a picture counts as 0 by 0, so its rectangle is empty but its reference point
// still works.
int32_t PictureWidth(const AnimationFrame& frame) {
    return frame.picture ? frame.picture->Width() : 0;
}
int32_t PictureHeight(const AnimationFrame& frame) {
    return frame.picture ? frame.picture->Height() : 0;
}

// Where a frame's picture lies on the screen for a reference point at (x, height y).
Rect PlaceFrame(const AnimationFrame& frame, int32_t x, int32_t y, bool mirrored) {
    // Heights grow upwards while screen rows grow downwards. At y 100 with keyY 80 the top is row
    // 420, and the reference point lies on row 500. Mirroring swaps the sides around x: with x
    // 300, keyX 20 and a width of 60, the left edge is 280 plain and 260 mirrored.
    const int32_t width = PictureWidth(frame);
    const int32_t top = kScreenHeight - y - frame.keyY;
    const int32_t left = mirrored ? x + frame.keyX - width : x - frame.keyX;
    return Rect{left, top, left + width, top + PictureHeight(frame)};
}

}  // namespace

Actor::Actor(GameContext& context, const std::string& fileName, int32_t x, int32_t y, Layer* layer,
             const std::string& typeText)
    : context_(context), type_(typeText), layer_(layer), fileName_(fileName), x_(x), y_(y) {
    // With an empty name the actor has only what the arguments give it, and its animations have to
    // come from CloneAnimation.
    if (!fileName.empty())
        ReadDescription(fileName);
}

Actor::~Actor() = default;

void Actor::ReadDescription(const std::string& fileName) {
    // A refused name or a document that does not load leaves the constructor's values in place,
    // typeText among them.
    if (!anim::AcceptDataName(fileName, "actor description"))
        return;
    const XmlDoc document(fileName, true, &context_.GetConfig());
    if (!document.IsLoaded())
        return;
    const XmlNode root = document.Root();
    name_ = XmlDoc::Attribute(root, "name");
    type_ = XmlDoc::Attribute(root, "type");
    param_ = XmlDoc::AttributeInt(root, "param");
    depth_ = XmlDoc::AttributeInt(root, "depth");
    for (const pugi::xml_attribute attribute : root.attributes()) {
        const std::string key = attribute.name();
        // The remaining root attributes are kept as numbers for RootNumber, so a derived class can
        // have settings of its own without a change here.
        if (key != "name" && key != "type" && key != "param" && key != "depth")
            rootNumbers_.emplace_back(key, XmlDoc::AttributeInt(root, key));
    }
    for (XmlNode child = document.FirstChildOfRoot(); child; child = XmlDoc::NextSibling(child)) {
        if (XmlDoc::NodeName(child) != "action")
            continue;
        // An action that yields no animation is left out, so the rest of the description still
        // loads.
        if (auto animation = Animation::FromAction(context_, child))
            animations_.push_back(std::move(animation));
    }
}

// An empty result means the attribute was not given, which a plain 0 could not tell apart from a
// value of 0.
std::optional<int32_t> Actor::RootNumber(const std::string& name) const {
    for (const auto& [key, value] : rootNumbers_) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

// A hook for derived classes. The name comes by reference so that an override can swap in another
// animation; SetAnimation ignores the result.
bool Actor::OnAnimation(std::string& /*name*/, bool /*facing*/) {
    return true;
}

bool Actor::Update() {
    return true;
}

void Actor::PlayCurrentSound() {
    if (soundEnabled_ && current_)
        current_->PlaySound();
}

void Actor::SetAnimation(const std::string& name, bool facing, bool withSound) {
    // A running animation is not interrupted: the request is stored, and a later one replaces it.
    // Asking for what already plays, with the same facing, changes nothing. A caller that wants
    // the switch now must clear playing_ first, as Opponent::Start does.
    if (playing_ && current_) {
        if (!current_->NameEquals(name) || facing != facing_) {
            pendingName_ = name;
            pendingFacing_ = facing;
            pendingSet_ = true;
        }
        return;
    }
    std::string wanted = name;
    OnAnimation(wanted, facing);
    Animation* found = FindAnimation(wanted);
    // Nothing has been changed up to here, so playing_ still being false tells the caller that the
    // name was not found.
    if (!found)
        return;
    if (current_)
        current_->StopSound();
    current_ = found;
    frameIndex_ = 0;
    // The animation may still stand on the frame where it was last left, so its own index is reset
    // along with frameIndex_.
    current_->SetFrame(0);
    facing_ = facing;
    // A request queued earlier is dropped, or it could later override this newer choice.
    pendingSet_ = false;
    playing_ = true;
    startTime_ = context_.Clock().Now();
    if (withSound)
        PlayCurrentSound();
}

// If two animations share a name, the one listed first wins.
Animation* Actor::FindAnimation(const std::string& name) const {
    for (const auto& animation : animations_) {
        if (animation->NameEquals(name))
            return animation.get();
    }
    return nullptr;
}

// The copy belongs to this actor, and the returned pointer is only a view of it. The given box
// goes into the copy, so one source can serve actors with different boxes.
Animation* Actor::CloneAnimation(const Animation* other, const Rect& box) {
    if (!other)
        return nullptr;
    animations_.push_back(Animation::Clone(*other, box));
    return animations_.back().get();
}

bool Actor::CurrentFrame(AnimationFrame& frame) const {
    return current_ && current_->GetCurrentFrame(frame);
}

Bitmap* Actor::CurrentPicture() const {
    AnimationFrame frame;
    return CurrentFrame(frame) ? frame.picture : nullptr;
}

bool Actor::ScreenRect(Rect& rect) const {
    AnimationFrame frame;
    if (!CurrentFrame(frame))
        return false;
    // x_ is used as a screen position here, with no scroll offset taken off.
    rect = PlaceFrame(frame, x_, y_, facing_);
    return true;
}

// Only reads the clock. The result may lie past the last frame, and that is how a caller notices
// the end; -1 means there is no animation.
int32_t Actor::DueFrame() const {
    if (!current_)
        return -1;
    return anim::ClockFrame(context_.Clock().Now(), startTime_, current_->FrameRate());
}

Actor::ClockStep Actor::AdvanceClock() {
    if (!current_)
        return ClockStep::None;
    // Read once, so that a loop starts at the very time its frame was worked out from.
    const uint32_t now = context_.Clock().Now();
    const int32_t frame = anim::ClockFrame(now, startTime_, current_->FrameRate());
    if (frame == frameIndex_)
        return ClockStep::Same;
    // With 4 frames, a due frame of 4 or of 9 alike goes back to 0, and the time run over is
    // dropped.
    if (frame >= current_->FrameCount()) {
        frameIndex_ = 0;
        startTime_ = now;
        current_->SetFrame(0);
        return ClockStep::Looped;
    }
    frameIndex_ = frame;
    current_->SetFrame(frame);
    return ClockStep::Advanced;
}

void Actor::Draw(Surface& surface) {
    AnimationFrame frame;
    if (!visible_ || !CurrentFrame(frame) || !frame.picture)
        return;
    DrawPicture(surface, *frame.picture, PlaceFrame(frame, x_, y_, facing_), facing_);
}

// Clips the picture to the screen and finds the matching source corner. A 60 pixel wide picture at
// left 770 shows 30 columns: source column 0 is the first used when plain, column 30 when
// mirrored.
void Actor::DrawPicture(Surface& surface, const Bitmap& picture, const Rect& place, bool mirrored) {
    const Rect sized{place.left, place.top, place.left + picture.Width(), place.top + picture.Height()};
    const Rect screen{0, 0, std::min(kScreenWidth, surface.Width()),
                      std::min(kScreenHeight, surface.Height())};
    const Rect shown = Intersect(sized, screen);
    if (shown.IsEmpty())
        return;
    // Mirrored, the columns cut off at the right edge are the first ones of the picture.
    const int32_t sourceX = mirrored ? sized.right - shown.right : shown.left - sized.left;
    const int32_t sourceY = shown.top - sized.top;
    surface.Blit(shown, &picture, sourceX, sourceY, picture.TransparentIndex(), mirrored);
}

bool Actor::FootProbe(int32_t x, int32_t y, int32_t& above, int32_t& below) {
    AnimationFrame frame;
    if (!CurrentFrame(frame))
        return false;
    // A frame without a foot line has nothing to stand on. It counts as a success with no surface
    // either way, and groundHeight_ and overGround_ keep their earlier values.
    if (frame.boundL == 0) {
        above = kNoSurface;
        below = kNoSurface;
        return true;
    }
    Segment foot;
    foot.len = frame.boundL;
    foot.y = y + frame.boundY - frame.keyY;
    foot.x = facing_ ? x + frame.keyX - frame.boundX - frame.boundL : x + frame.boundX - frame.keyX;

    above = kNoSurface;
    below = kNoSurface;
    int32_t ground = kNoSurface;
    if (layer_) {
        layer_->GroundUnderBarriers(foot, above, below);
        ground = layer_->GroundFromBounds(foot);
    }
    groundHeight_ = ground + foot.y;
    if (ground != kNoSurface) {
        // A positive ground value lies above the foot and a negative one beneath it: 5 limits
        // above to 5, and -12 limits below to 12. The nearer of ground and barrier wins.
        if (ground > 0) {
            above = std::min(above, ground);
        } else {
            below = std::min(below, -ground);
        }
    }
    // A surface exactly at foot height counts for both directions, so the actor is standing on it.
    if (above == 0)
        below = 0;
    // Tells ground from barrier as the support: with ground 12 beneath and a barrier 7 beneath,
    // below is 7 and this is false.
    overGround_ = -ground <= below;
    return true;
}

// Looks at the ground alone, not at barriers, and leaves overGround_ and groundHeight_ untouched,
// unlike FootProbe.
bool Actor::GroundBelow(int32_t x, int32_t y, int32_t& distance) const {
    AnimationFrame frame;
    if (!CurrentFrame(frame))
        return false;
    if (frame.boundL == 0) {
        distance = kNoSurface;
        return true;
    }
    const Segment foot{x - frame.boundX + frame.keyX, y - frame.boundY + frame.keyY, frame.boundL};
    distance = -(layer_ ? layer_->GroundFromBounds(foot) : kNoSurface);
    return true;
}

bool Actor::BarrierContact(Point position, const AnimationFrame& frame, bool facing, bool& blockedLeft,
                           bool& blockedRight, bool includeHidden) const {
    const Rect place = PlaceFrame(frame, position.x, position.y, facing);
    const int32_t width = place.Width();
    Rect box;
    const Rect& frameBox = frame.box;
    // A box of four zeros means none was given. The whole picture is used instead, without its
    // lowest 20 rows.
    if (frameBox.left == 0 && frameBox.top == 0 && frameBox.right == 0 && frameBox.bottom == 0) {
        box = Rect{place.left, place.top, place.right, place.bottom - 20};
    } else {
        // The box is mirrored inside the picture: in a width of 60, a box from 10 to 40 becomes
        // one from 20 to 50.
        box.left = facing ? place.left + width - frameBox.right : place.left + frameBox.left;
        box.top = place.top + frameBox.top;
        box.right = box.left + frameBox.Width();
        // Standing, the lowest 10 pixels may meet a barrier's edge: a small step is climbed, not hit. A
        // frame in the air has no feet to climb with and slides into nothing.
        box.bottom = box.top + frameBox.Height() - (frame.boundL != 0 ? 10 : 0);
    }
    // Cleared before the layer test, so without a layer the caller reads "not blocked" rather than
    // old values.
    blockedLeft = false;
    blockedRight = false;
    if (!layer_)
        return false;
    return layer_->SideCollision(box, frame.picture, Point{place.left, place.top}, facing, blockedLeft,
                                 blockedRight, includeHidden, ignoredElement_);
}

void Actor::StopAllSounds() {
    for (auto& animation : animations_)
        animation->StopSound();
}

// Sets the volume on all animations, not just the current one, so a later switch does not change
// the loudness.
void Actor::SetAllVolumes(int32_t volume) {
    for (auto& animation : animations_)
        animation->SetVolume(volume);
}

void Actor::SaveRun(RunRecord& record) const {
    // RestoreRun takes these values in the same order, so a new member has to be added at the same
    // place in both. current_ and layer_ are stored as pointers, so the record only fits while
    // those objects still exist.
    record.Put(current_, soundEnabled_, playing_, pendingSet_, pendingName_, pendingFacing_, facing_,
               frameIndex_, visible_, startTime_, overGround_, groundHeight_, ignoredElement_, x_, y_, layer_,
               animations_.size());
    for (const auto& animation : animations_)
        record.Put(animation ? animation->CurrentIndex() : -1);
}

bool Actor::RestoreRun(RunRecord& record) {
    size_t animations = 0;
    if (!record.Take(current_, soundEnabled_, playing_, pendingSet_, pendingName_, pendingFacing_, facing_,
                     frameIndex_, visible_, startTime_, overGround_, groundHeight_, ignoredElement_, x_, y_,
                     layer_, animations) ||
        animations != animations_.size())
        return false;
    // The count was checked first, so each stored index goes back to the animation it came from. A
    // false from this loop comes after the members above were overwritten, so it does not mean
    // that the actor is unchanged.
    for (const auto& animation : animations_) {
        int frame = -1;
        if (!record.Take(frame))
            return false;
        if (animation)
            animation->RestoreIndex(frame);
    }
    return true;
}
