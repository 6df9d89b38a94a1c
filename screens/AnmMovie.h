#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Bitmap;

// Plays an .anm movie: reads it from bmp.lib or the BMP folder and rebuilds any frame into one Bitmap.
// Movies of the same name share their frame data.
class AnmMovie {
  public:
    AnmMovie(const std::string& name, bool transparent);
    ~AnmMovie();
    AnmMovie(const AnmMovie&) = delete;
    AnmMovie& operator=(const AnmMovie&) = delete;

    bool IsLoaded() const { return loaded_; }
    int FrameCount() const { return frameCount_; }
    void SetFrame(int n);
    Bitmap* GetBitmap();

    // Decodes one frame's code into a pixel area; writes stop at the end of the area. Used by the player
    // and by tests.
    static void ApplyFrameCode(const uint8_t* code, size_t length, uint8_t* pixels, size_t pixelBytes);

  private:
    std::string name_;
    int frameCount_ = 0;
    std::vector<uint8_t> frameTable_;
    std::shared_ptr<const std::vector<uint8_t>> frameData_;
    std::unique_ptr<Bitmap> bitmap_;
    int requestedFrame_ = 0;
    int decodedFrame_ = -1;
    bool loaded_ = false;
    bool transparent_ = false;
};
