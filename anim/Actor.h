#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "anim/Animation.h"
#include "anim/RunRecord.h"
#include "platform/Geometry.h"

class Bitmap;
class GameContext;
class Layer;
class Sprite;
class Surface;

// An animated object of the playfield, base of the Hero and of every opponent. Built from an actor
// description file, it plays one of its animations at a time, draws the current frame at its reference
// point (mirrored when the facing flag is set) and asks the work layer about ground and barriers.
// Positions given to the base operations are screen x and a height above the screen's bottom edge.
class Actor {
  public:
    // fileName may be empty (an actor without a description); typeText is replaced by the file's type.
    Actor(GameContext& context, const std::string& fileName, int32_t x, int32_t y, Layer* layer,
          const std::string& typeText);
    virtual ~Actor();
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;

    // Called by SetAnimation before the name is looked up; an override may change the name.
    virtual bool OnAnimation(std::string& name, bool facing);
    virtual void Draw(Surface& surface);
    virtual bool Update();
    virtual void PlayCurrentSound();

    // While an animation plays, a different request is queued rather than applied.
    void SetAnimation(const std::string& name, bool facing, bool withSound);
    Animation* FindAnimation(const std::string& name) const;
    // Appends a copy of other's frames as a new animation with the given box; none for no other.
    Animation* CloneAnimation(const Animation* other, const Rect& box);

    bool CurrentFrame(AnimationFrame& frame) const;
    Bitmap* CurrentPicture() const;
    // Where Draw puts the current frame, before clipping; false and unchanged without a current frame.
    bool ScreenRect(Rect& rect) const;
    // Copies a picture placed at `place` (its own size) onto the 800x600 screen, clipped, with its colour
    // key, mirrored horizontally when asked. Opponents draw their frames and backgrounds with it.
    static void DrawPicture(Surface& surface, const Bitmap& picture, const Rect& place, bool mirrored);

    // The frame clock rule for the current animation: the frame that should show now.
    int32_t DueFrame() const;
    enum class ClockStep { None, Same, Advanced, Looped };
    // Applies the clock: a new frame becomes current (Set frame); reaching the frame count loops to frame 0
    // and restarts the clock. Moving the actor by the frame is the caller's business.
    ClockStep AdvanceClock();

    // Foot segment of the current frame at a candidate position against barriers and the ground line.
    bool FootProbe(int32_t x, int32_t y, int32_t& above, int32_t& below);
    bool GroundBelow(int32_t x, int32_t y, int32_t& distance) const;
    bool BarrierContact(Point position, const AnimationFrame& frame, bool facing, bool& blockedLeft,
                        bool& blockedRight, bool includeHidden) const;

    void StopAllSounds();
    void SetAllVolumes(int32_t volume);

    const std::string& Name() const { return name_; }
    const std::string& Type() const { return type_; }
    int32_t Param() const { return param_; }
    int32_t Depth() const { return depth_; }
    // A whole-number attribute of the description's root beyond name, type, param and depth (the settings
    // an opponent's behaviour reads); none when the file does not set it.
    std::optional<int32_t> RootNumber(const std::string& name) const;
    const std::string& FileName() const { return fileName_; }
    Layer* GetLayer() const { return layer_; }
    void SetLayer(Layer* layer) { layer_ = layer; }
    const std::vector<std::unique_ptr<Animation>>& Animations() const { return animations_; }
    Animation* Current() const { return current_; }

    int32_t X() const { return x_; }
    int32_t Y() const { return y_; }
    void SetPosition(int32_t x, int32_t y) {
        x_ = x;
        y_ = y;
    }
    bool Facing() const { return facing_; }
    void SetFacing(bool facing) { facing_ = facing; }
    bool IsVisible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    bool SoundEnabled() const { return soundEnabled_; }
    void SetSoundEnabled(bool enabled) { soundEnabled_ = enabled; }
    bool IsPlaying() const { return playing_; }
    void SetPlaying(bool playing) { playing_ = playing; }
    bool PendingSet() const { return pendingSet_; }
    void ClearPending() { pendingSet_ = false; }
    const std::string& PendingName() const { return pendingName_; }
    bool PendingFacing() const { return pendingFacing_; }
    int32_t FrameIndex() const { return frameIndex_; }
    uint32_t StartTime() const { return startTime_; }
    bool OverGround() const { return overGround_; }
    int32_t GroundHeight() const { return groundHeight_; }
    const Sprite* IgnoredElement() const { return ignoredElement_; }
    void SetIgnoredElement(const Sprite* element) { ignoredElement_ = element; }

    // What a run changes in the actor, its animations' frames included; a record taken from this actor
    // is taken back onto it alone. False when the record does not fit.
    virtual void SaveRun(RunRecord& record) const;
    virtual bool RestoreRun(RunRecord& record);

    GameContext& Context() const { return context_; }

  protected:
    void ReadDescription(const std::string& fileName);

    GameContext& context_;
    std::string name_;
    std::string type_;
    int32_t param_ = 0;
    Layer* layer_;
    std::vector<std::unique_ptr<Animation>> animations_;
    Animation* current_ = nullptr;
    bool soundEnabled_ = false;
    bool playing_ = false;
    bool pendingSet_ = false;
    std::string pendingName_;
    bool pendingFacing_ = false;
    bool facing_ = false;
    int32_t frameIndex_ = -1;
    bool visible_ = true;
    std::string fileName_;
    int32_t depth_ = 0;
    std::vector<std::pair<std::string, int32_t>> rootNumbers_;
    uint32_t startTime_ = 0;
    bool overGround_ = false;
    int32_t groundHeight_ = 0;
    const Sprite* ignoredElement_ = nullptr;
    int32_t x_;
    int32_t y_;
};
