/*
 * Builds an actor's animations from description elements and serves their frames, sound and
 * background. Each stored frame keeps a picture pointer and a cache name: a non-empty name means a
 * reference owed to the bitmap cache, an empty one means the picture belongs to the movie.
 * FromAction appends frames in the order of the child elements, while a clone acquires its own
 * references. As a movie has one decoding position, SetFrame must select a frame before GetFrame
 * can show it.
 */
#include "anim/Animation.h"

#include <climits>
#include <utility>

#include "anim/DataName.h"
#include "anim/FileValues.h"
#include "audio/SoundSystem.h"
#include "graphics/AnmMovie.h"
#include "graphics/Bitmap.h"
#include "resources/Config.h"
#include "ui/GameContext.h"

namespace {

// The name is checked before the cache is asked. The colour key is set on the shared bitmap, so it
// holds for its other users too.
Bitmap* AcquireKeyed(BitmapCache& cache, const std::string& name) {
    if (!anim::AcceptDataName(name, "bitmap"))
        return nullptr;
    Bitmap* bitmap = cache.Acquire(name);
    if (bitmap)
        bitmap->SetTransparentColour(0, 0, 255);
    return bitmap;
}

void ReleaseToCache(BitmapCache& cache, Bitmap* bitmap) {
    if (bitmap)
        cache.Release(bitmap);
}

// The box stays all zero here. StopFrame counts only as the exact text "true".
FrameLayout ReadLayout(XmlNode node) {
    FrameLayout layout;
    layout.keyX = anim::ReadCoordinate(node, "KeyX");
    layout.keyY = anim::ReadCoordinate(node, "KeyY");
    layout.moveX = anim::ReadCoordinate(node, "MoveX");
    layout.moveY = anim::ReadCoordinate(node, "MoveY");
    layout.stop = XmlDoc::Attribute(node, "StopFrame") == "true";
    layout.boundX = anim::ReadCoordinate(node, "BoundX");
    layout.boundY = anim::ReadCoordinate(node, "BoundY");
    layout.boundL = anim::ReadCoordinate(node, "BoundL");
    return layout;
}

// Turns a size into right and bottom edges: x 10, y 20, w 30, h 40 become 10, 20, 40, 60. The
// clamped inputs keep the sums from overflowing.
Rect ReadBox(XmlNode node, const char* x, const char* y, const char* w, const char* h) {
    const int32_t left = anim::ReadCoordinate(node, x);
    const int32_t top = anim::ReadCoordinate(node, y);
    return Rect{left, top, left + anim::ReadCoordinate(node, w), top + anim::ReadCoordinate(node, h)};
}

}  // namespace

Animation::Animation(GameContext& context, std::string name, int32_t frameRate, const Rect& box)
    : context_(context), name_(std::move(name)), frameRate_(frameRate), box_(box) {}

Animation::~Animation() {
    // Movie frames have no cache name and are skipped: releasing their picture to the cache would
    // return something it never handed out.
    for (auto& stored : frames_) {
        if (!stored.cacheName.empty())
            ReleaseToCache(context_.Bitmaps(), stored.frame.picture);
    }
    ReleaseToCache(context_.Bitmaps(), background_);
}

std::unique_ptr<Animation> Animation::FromAction(GameContext& context, XmlNode action) {
    const std::string name = XmlDoc::Attribute(action, "name");
    // The text is tested, not the number, so a FrameRate of "0" still makes an animation.
    if (name.empty() || XmlDoc::Attribute(action, "FrameRate").empty())
        return nullptr;
    auto animation = std::make_unique<Animation>(context, name, XmlDoc::AttributeInt(action, "FrameRate"),
                                                 ReadBox(action, "X", "Y", "W", "H"));
    animation->SetSound(XmlDoc::Attribute(action, "wave"), XmlDoc::AttributeInt(action, "loop") == 1,
                        XmlDoc::AttributeInt(action, "volume"),
                        XmlDoc::AttributeInt(action, "startWaveDistance"));
    const std::string background = XmlDoc::Attribute(action, "fon");
    if (!background.empty()) {
        animation->SetBackground(background, anim::ReadCoordinate(action, "fonx"),
                                 anim::ReadCoordinate(action, "fony"));
    }

    // Counts `frame` elements, those before the movie included. With one picture frame added ahead
    // of the movie, the first `frame` after it has counter 1 and rewrites the movie's first frame.
    int counter = 0;
    bool movieSeen = false;
    for (XmlNode child = XmlDoc::FirstChild(action); child; child = XmlDoc::NextSibling(child)) {
        const std::string kind = XmlDoc::NodeName(child);
        if (kind == "frame") {
            FrameLayout layout = ReadLayout(child);
            layout.box = ReadBox(child, "x", "y", "w", "h");
            if (movieSeen) {
                animation->OverrideFrame(counter, layout);
            } else {
                animation->AddPictureFrame(XmlDoc::Attribute(child, "src"), layout);
            }
            ++counter;
        } else if (kind == "anm") {
            animation->LoadMovieFrames(XmlDoc::Attribute(child, "src"), ReadLayout(child),
                                       XmlDoc::AttributeInt(child, "NStopFrame"));
            movieSeen = true;
        }
    }
    return animation;
}

// Sound, background and NStopFrame are not copied; the stop flags already set in the frames are.
std::unique_ptr<Animation> Animation::Clone(const Animation& other, const Rect& box) {
    auto clone = std::make_unique<Animation>(other.context_, other.name_, other.frameRate_, box);
    clone->CopyFrames(other);
    return clone;
}

void Animation::AppendFrame(Bitmap* picture, const FrameLayout& layout, std::string cacheName) {
    StoredFrame stored;
    // The cast copies the layout part alone, so when CopyFrames passes a whole frame, the other
    // animation's picture pointer does not come along.
    static_cast<FrameLayout&>(stored.frame) = layout;
    stored.frame.picture = picture;
    stored.cacheName = std::move(cacheName);
    frames_.push_back(std::move(stored));
}

bool Animation::AddPictureFrame(const std::string& bitmapName, const FrameLayout& layout) {
    Bitmap* picture = AcquireKeyed(context_.Bitmaps(), bitmapName);
    if (!picture)
        return false;
    AppendFrame(picture, layout, bitmapName);
    return true;
}

bool Animation::LoadMovieFrames(const std::string& movieName, const FrameLayout& layout, int32_t nStopFrame) {
    // The frames of the first movie point at its picture; replacing the movie would leave them dangling.
    if (movie_)
        return false;
    nStopFrame_ = nStopFrame;
    if (!anim::AcceptDataName(movieName, "movie"))
        return false;
    auto movie = std::make_shared<AnmMovie>(movieName, true, &context_.GetConfig());
    if (!movie->IsLoaded())
        return false;
    // The movie is kept before its frame count is looked at, so one without frames still causes a
    // later movie to be refused.
    movie_ = std::move(movie);
    movieName_ = movieName;

    const int count = movie_->FrameCount();
    Bitmap* picture = movie_->GetBitmap();
    if (picture)
        picture->SetTransparentColour(0, 0, 255);
    if (count < 1 || !picture)
        return false;

    framesBorrowed_ = true;
    FrameLayout movieLayout = layout;
    movieLayout.box = Rect{};
    for (int i = 0; i < count; ++i) {
        // With layout.stop unset, nStopFrame 4 marks index 4 alone and 0 marks nothing; with it
        // set, the whole movie stops.
        movieLayout.stop = layout.stop || (i != 0 && i == nStopFrame);
        AppendFrame(picture, movieLayout, std::string());
    }
    return true;
}

bool Animation::OverrideFrame(int index, const FrameLayout& layout) {
    if (index < 0 || index >= FrameCount())
        return false;
    static_cast<FrameLayout&>(frames_[index].frame) = layout;
    return true;
}

// Tells whether the other's movie frames can be shown through this animation's movie. The first
// such frame opens it; for the following ones the name comparison is enough. A shared fallback
// also shares the decoding position, so selecting a frame in one animation changes the picture of
// the other.
bool Animation::TakeMovieFrom(const Animation& other) {
    if (movie_)
        return movieName_ == other.movieName_;
    if (!other.movie_)
        return false;
    auto own = std::make_shared<AnmMovie>(other.movieName_, true, &context_.GetConfig());
    movie_ = own->IsLoaded() ? std::move(own) : other.movie_;
    movieName_ = other.movieName_;
    return true;
}

void Animation::CopyFrames(const Animation& other) {
    framesBorrowed_ = true;
    for (const auto& stored : other.frames_) {
        Bitmap* picture = nullptr;
        if (!stored.cacheName.empty()) {
            picture = context_.Bitmaps().Acquire(stored.cacheName);
        } else if (TakeMovieFrom(other)) {
            picture = movie_->GetBitmap();
        }
        // A frame whose picture cannot be had is left out, which makes the copy shorter and moves
        // later indices down.
        if (picture)
            AppendFrame(picture, stored.frame, stored.cacheName);
    }
}

// On failure the caller's frame is untouched; that includes index -1, the state before the first
// SetFrame.
bool Animation::GetFrame(int index, AnimationFrame& frame) const {
    if (index < 0 || index >= FrameCount())
        return false;
    frame = frames_[index].frame;
    // A movie's frames all show its current picture, which the movie may hand out anew at every frame.
    if (movie_ && frames_[index].cacheName.empty())
        frame.picture = movie_->GetBitmap();
    return true;
}

bool Animation::GetCurrentFrame(AnimationFrame& frame) const {
    return GetFrame(currentFrame_, frame);
}

void Animation::SetFrame(int index) {
    if (movie_) {
        // The movie is asked for index + 1, so index 0 selects its frame 1. The comparison keeps
        // INT_MAX + 1 from overflowing.
        movie_->SetFrame(index < INT_MAX ? index + 1 : index);
        movie_->GetBitmap();
    }
    currentFrame_ = index;
}

void Animation::RestoreIndex(int index) {
    // A negative index is stored without touching the movie.
    if (movie_ && index >= 0 && index != currentFrame_)
        SetFrame(index);
    currentFrame_ = index;
}

bool Animation::SetSound(const std::string& fileName, bool loop, int32_t /*volume*/,
                         int32_t startWaveDistance) {
    // The old sound goes first, so a call that fails leaves the animation silent rather than with
    // its former sound.
    sound_.reset();
    loop_ = loop;
    SoundSystem* system = context_.Sound();
    if (fileName.empty() || !system)
        return false;
    if (!anim::AcceptDataName(fileName, "sound"))
        return false;
    sound_ = system->CreateSound(context_.GetConfig().WavFolder() + fileName);
    if (!sound_)
        return false;
    volume_ = context_.GetConfig().Volume1();
    sound_->SetVolume(volume_);
    startWaveDistance_ = startWaveDistance;
    return true;
}

void Animation::PlaySound() {
    if (!sound_)
        return;
    sound_->Stop();
    sound_->Play(loop_);
}

void Animation::StopSound() {
    if (sound_)
        sound_->Stop();
}

void Animation::SetVolume(int32_t volume) {
    if (!sound_)
        return;
    volume_ = volume;
    sound_->SetVolume(volume);
}

void Animation::SetBackground(const std::string& bitmapName, int32_t x, int32_t y) {
    Bitmap* picture = AcquireKeyed(context_.Bitmaps(), bitmapName);
    if (!picture)
        return;
    // The new picture is acquired before the old one is released, so setting the same name again
    // does not give up the last reference in between. When acquiring fails, the old background and
    // its place remain.
    ReleaseToCache(context_.Bitmaps(), background_);
    background_ = picture;
    backgroundX_ = x;
    backgroundY_ = y;
}
