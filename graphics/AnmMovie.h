#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Bitmap;
class Config;

// Plays an .anm movie: reads it from bmp.lib or the BMP folder and rebuilds any frame into a Bitmap.
// Movies of the same name share their frame data and, within a memory budget, their decoded frames: a
// frame is decoded once for all of them and GetBitmap hands out that shared picture. Past the budget a
// movie decodes into a picture of its own, made when it is first needed.
class AnmMovie {
  public:
    // Without a Config the name is a plain path.
    AnmMovie(const std::string& name, bool transparent, const Config* config);
    ~AnmMovie();
    AnmMovie(const AnmMovie&) = delete;
    AnmMovie& operator=(const AnmMovie&) = delete;

    bool IsLoaded() const { return loaded_; }
    int FrameCount() const { return frameCount_; }
    void SetFrame(int n);
    // The picture of the frame last set; it may change with every SetFrame.
    Bitmap* GetBitmap();

    // Bytes held by the decoded frames of all movies, and the most they may hold.
    static size_t SharedFrameBytes();
    static constexpr size_t kSharedFrameBudget = 128u << 20;

  private:
    // The shared picture of a frame, decoded now if it is not yet; the own one past the budget.
    Bitmap* FrameFor(int requested);
    Bitmap* DecodeOwn();

    std::string name_;
    int frameCount_ = 0;
    std::vector<uint8_t> frameTable_;
    std::shared_ptr<const std::vector<uint8_t>> frameData_;
    // The picture's info header and palette; the own picture is made from it.
    std::vector<uint8_t> pictureHeader_;
    size_t pixelBytes_ = 0;
    std::unique_ptr<Bitmap> bitmap_;
    int requestedFrame_ = 0;
    // What GetBitmap last handed out; shared pictures live as long as the movie's frame data.
    Bitmap* shown_ = nullptr;
    int shownFrame_ = -1;
    int decodedFrame_ = -1;
    bool loaded_ = false;
    bool transparent_ = false;
};
