#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "resources/XmlDoc.h"

class AnmMovie;
class Bitmap;
class GameContext;
class Sound;

// Everything a frame says besides its picture: anchor, movement, foot segment, frame box and stop flag.
struct FrameLayout {
    int32_t keyX = 0;    // anchor column from the picture's left edge (right edge when mirrored)
    int32_t keyY = 0;    // the picture's top is keyY above the owner's height
    int32_t moveX = 0;   // owner's horizontal move when the frame becomes current
    int32_t moveY = 0;   // owner's upward move when the frame becomes current
    int32_t boundX = 0;  // foot segment start from the picture's left edge (right edge when mirrored)
    int32_t boundY = 0;  // foot segment height: owner y + boundY - keyY
    Rect box;            // in picture coordinates; all zero means the whole picture
    int32_t boundL = 0;  // foot segment length; 0 means no foot segment
    bool stop = false;   // the owner may change animation and checks its footing here
};

struct AnimationFrame : FrameLayout {
    Bitmap* picture = nullptr;  // borrowed: from the bitmap cache or the animation's movie
};

// One named movement of an actor: frames in order, a frame rate, a box, an optional sound and background.
// Frame pictures come from the shared bitmap cache or from one movie that decodes the wanted frame.
class Animation {
  public:
    static constexpr int32_t kNoExtraStopFrame = 999;

    Animation(GameContext& context, std::string name, int32_t frameRate, const Rect& box);
    ~Animation();
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    // One `action` element of an actor description; none when its name or FrameRate text is empty.
    static std::unique_ptr<Animation> FromAction(GameContext& context, XmlNode action);
    // A new animation with the other's name and rate, the given box and a copy of the other's frames.
    static std::unique_ptr<Animation> Clone(const Animation& other, const Rect& box);

    // False, adding nothing, when the bitmap is refused or not in the data.
    bool AddPictureFrame(const std::string& bitmapName, const FrameLayout& layout);
    // Appends one frame per movie frame, all showing the movie's picture. Frame i (i > 0) stops when it is
    // nStopFrame. An animation keeps its first movie: a second one is refused.
    bool LoadMovieFrames(const std::string& movieName, const FrameLayout& layout, int32_t nStopFrame);
    // Replaces everything but the picture of frame index; false when out of range.
    bool OverrideFrame(int index, const FrameLayout& layout);
    // Appends the other's frames; this animation takes its own references to their pictures.
    void CopyFrames(const Animation& other);

    bool GetFrame(int index, AnimationFrame& frame) const;
    bool GetCurrentFrame(AnimationFrame& frame) const;
    // Decodes the movie frame (index + 1, clamped by the movie) and stores index even when out of range.
    void SetFrame(int index);
    int CurrentIndex() const { return currentFrame_; }
    // The current frame as a run record had it; a movie decodes it only when it changes.
    void RestoreIndex(int index);

    int FrameCount() const { return static_cast<int>(frames_.size()); }
    int32_t FrameRate() const { return frameRate_; }
    const std::string& Name() const { return name_; }
    bool NameEquals(const std::string& text) const { return name_ == text; }
    const Rect& Box() const { return box_; }
    int32_t NStopFrame() const { return nStopFrame_; }
    bool HasMovie() const { return movie_ != nullptr; }
    // True once frame pictures came from a movie or from another animation.
    bool FramesBorrowed() const { return framesBorrowed_; }

    // The wave file is looked for in the WAV folder. The volume argument is not used: the sound starts at
    // Volume1 of the settings.
    bool SetSound(const std::string& fileName, bool loop, int32_t volume, int32_t startWaveDistance);
    void PlaySound();
    void StopSound();
    void SetVolume(int32_t volume);
    bool HasSound() const { return sound_ != nullptr; }
    Sound* GetSound() const { return sound_.get(); }
    bool Loops() const { return loop_; }
    int32_t Volume() const { return volume_; }
    int32_t StartWaveDistance() const { return startWaveDistance_; }

    void SetBackground(const std::string& bitmapName, int32_t x, int32_t y);
    Bitmap* Background() const { return background_; }
    int32_t BackgroundX() const { return backgroundX_; }
    int32_t BackgroundY() const { return backgroundY_; }

  private:
    // A frame and where its picture comes from: a cache name (released with the frame) or the movie.
    struct StoredFrame {
        AnimationFrame frame;
        std::string cacheName;
    };

    void AppendFrame(Bitmap* picture, const FrameLayout& layout, std::string cacheName);
    bool TakeMovieFrom(const Animation& other);

    GameContext& context_;
    std::string name_;
    int32_t frameRate_;
    Rect box_;
    std::vector<StoredFrame> frames_;
    int currentFrame_ = -1;
    int32_t nStopFrame_ = kNoExtraStopFrame;
    bool framesBorrowed_ = false;
    std::string movieName_;
    // Shared only when a clone could not open the movie for itself.
    std::shared_ptr<AnmMovie> movie_;
    std::unique_ptr<Sound> sound_;
    bool loop_ = true;
    int32_t volume_ = 0;
    int32_t startWaveDistance_ = 0;
    Bitmap* background_ = nullptr;
    int32_t backgroundX_ = 0;
    int32_t backgroundY_ = 0;
};
