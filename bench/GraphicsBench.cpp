// Blit, present and movie decoding, and a typical game frame drawn with our blit against SDL's own
// INDEX8-with-colour-key blit onto an RGB565 surface on the same pictures.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchBackend.h"
#include "graphics/AnmMovie.h"
#include "graphics/Bitmap.h"
#include "graphics/Colour.h"
#include "graphics/Display.h"
#include "graphics/Surface.h"
#include "graphics/TestMovies.h"
#include "graphics/TestPictures.h"
#include "platform/FramePainter.h"

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
// The palette index of clear pixels. The generators fill with it, MakeSdlPicture sets it as SDL's
// colour key and PixelsWritten skips it, so it must agree with the colour MakePicture makes
// transparent.
constexpr uint8_t kKey = testpic::kBlueIndex;

// A linear congruential step modulo 2^32. The low 8 bits are dropped because the low bits of such
// a generator repeat after short cycles. The caller owns the seed, and fixed seeds give the same
// pictures in each run; an extra draw shifts the values after it.
uint32_t NextRandom(uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
}

// Opaque pixels avoid the key and index 1 (the movie's unchanged marker).
uint8_t OpaqueIndex(uint32_t& seed) {
    uint8_t value;
    do {
        value = static_cast<uint8_t>(NextRandom(seed));
    } while (value == kKey || value == 1);
    return value;
}

// How the pixels of a picture vary: painted pictures have runs of one colour and smooth edges; noisy ones a
// new colour at every pixel and clear pixels scattered along and inside their shapes.
enum class Content { Picture, Noisy };

// A parallax layer: a skyline whose height wanders from column to column; above it the layer is clear.
// clearShare is the share of the picture that is transparent.
std::vector<std::string> LayerRows(int width, int height, double clearShare, uint32_t seed,
                                   Content content = Content::Noisy) {
    std::vector<std::string> rows(height, std::string(width, static_cast<char>(kKey)));
    const double phase = seed;
    uint8_t colour = OpaqueIndex(seed);
    for (int x = 0; x < width; ++x) {
        // The factors keep wave between 0 and 1 around a middle of 0.5. Times 2 * clearShare, the
        // clear part averages about clearShare of the height: for 600 rows and 0.3, solidFrom lies
        // between 0 and 360, around 180.
        const double wave = 0.5 + 0.35 * std::sin(x * 0.013 + phase) + 0.15 * std::sin(x * 0.071 + 2 * phase);
        int solidFrom = static_cast<int>(height * clearShare * 2 * wave);
        if (content == Content::Noisy && clearShare > 0)
            solidFrom += static_cast<int>(NextRandom(seed) % 9) - 4;
        // Shares above 0.5 can reach past the picture: 600 rows at 0.85 give up to 1020. The
        // jitter of -4 to 4 can also go below 0. A column held at height stays wholly clear.
        solidFrom = std::max(0, std::min(height, solidFrom));
        if (clearShare == 0)
            solidFrom = 0;
        for (int y = solidFrom; y < height; ++y) {
            if (content == Content::Picture) {
                // 17 and 23 share no factor, so down a column this is met once in 23 rows: at x =
                // 0 for y = 0, 23, 46, at x = 1 for y = 9, 32. In between the colour is kept, also
                // from the foot of one column into the next.
                if ((x * 31 + y * 17) % 23 == 0)
                    colour = OpaqueIndex(seed);
                rows[y][x] = static_cast<char>(colour);
            } else if (clearShare > 0 && NextRandom(seed) % 50 == 0) {
                // The pixel keeps the key it was filled with, about one in 50. A layer with
                // clearShare 0 never makes this draw and stays opaque throughout.
                continue;
            } else {
                rows[y][x] = static_cast<char>(OpaqueIndex(seed));
            }
        }
    }
    return rows;
}

// A sprite: an upright ellipse on a clear background.
std::vector<std::string> SpriteRows(int width, int height, uint32_t seed) {
    std::vector<std::string> rows(height, std::string(width, static_cast<char>(kKey)));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Distances from the centre are measured in half-widths and half-heights, so the
            // outline is the unit circle. A 64 x 96 sprite has half axes of 32 and 48, and its
            // corners, about a fifth of the picture, stay clear.
            const double dx = (x - width / 2.0) / (width / 2.0);
            const double dy = (y - height / 2.0) / (height / 2.0);
            if (dx * dx + dy * dy <= 1.0)
                rows[y][x] = static_cast<char>(OpaqueIndex(seed));
        }
    }
    return rows;
}

// Turns rows of palette indices into a Bitmap by way of a BMP file in memory, so the pictures come
// in through the loader. With transparent false no key colour is set, though the rows may still
// hold kKey.
std::unique_ptr<Bitmap> MakePicture(const std::vector<std::string>& rows, bool transparent) {
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->LoadFromFileBytes(testpic::BmpFile(testpic::Picture(rows)));
    if (transparent)
        bitmap->SetTransparentColour(0, 0, 255);
    return bitmap;
}

struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SdlSurface = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;

// The same picture as an SDL INDEX8 surface with the palette and the key.
SdlSurface MakeSdlPicture(const Bitmap& bitmap) {
    SdlSurface surface(
        SDL_CreateRGBSurfaceWithFormat(0, bitmap.Width(), bitmap.Height(), 8, SDL_PIXELFORMAT_INDEX8));
    // SDL is handed 256 entries, so the table has that size even when the bitmap has fewer
    // colours; the entries left over are zero.
    std::vector<SDL_Color> colours(256);
    for (int i = 0; i < bitmap.ColourCount(); ++i) {
        // The colour holds red in its lowest byte, then green, then blue: 0x00336699 gives red
        // 0x99, green 0x66 and blue 0x33.
        const uint32_t c = bitmap.PaletteColour(i);
        colours[i] =
            SDL_Color{static_cast<Uint8>(c), static_cast<Uint8>(c >> 8), static_cast<Uint8>(c >> 16), 255};
    }
    SDL_SetPaletteColors(surface->format->palette, colours.data(), 0, 256);
    for (int y = 0; y < bitmap.Height(); ++y) {
        // Copied row by row because SDL may pad its rows: pitch can be larger than the width.
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, bitmap.Row(y),
                    bitmap.Width());
    }
    SDL_SetColorKey(surface.get(), SDL_TRUE, kKey);
    return surface;
}

// Each member is built from the one before it. They are initialised in the order declared and
// destroyed in reverse, so this order must stay.
struct Screen {
    BenchBackend backend;
    Display display{backend};
    Surface back{display, kScreenWidth, kScreenHeight};
};

void BM_BlitFullScreen(benchmark::State& state, bool keyed, bool mirrored) {
    Screen screen;
    auto picture = MakePicture(LayerRows(kScreenWidth, kScreenHeight, 0.4, 7), keyed);
    const Rect all{0, 0, kScreenWidth, kScreenHeight};
    for (auto _ : state) {
        screen.back.Blit(all, picture.get(), 0, 0, picture->TransparentIndex(), mirrored);
        // Without these two calls the optimiser could drop blits whose pixels nothing reads: the
        // first lets the buffer's address escape, the second makes the compiler assume that memory
        // is read and written.
        benchmark::DoNotOptimize(screen.back.Pixels());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kScreenWidth * kScreenHeight);
}
BENCHMARK_CAPTURE(BM_BlitFullScreen, opaque, false, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BlitFullScreen, keyed, true, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BlitFullScreen, mirrored, false, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BlitFullScreen, keyed_mirrored, true, true)->Unit(benchmark::kMicrosecond);

// One keyed full-screen layer by the share of it that is clear (in percent).
void BM_BlitLayer(benchmark::State& state) {
    Screen screen;
    // range(0) is a percentage, and dividing by 100.0 keeps the fraction. Each share uses seed
    // 100, so the skylines have one shape at different heights, and BM_BlitLayerSdl builds the
    // same picture.
    auto picture = MakePicture(LayerRows(kScreenWidth, kScreenHeight, state.range(0) / 100.0, 100), true);
    for (auto _ : state) {
        screen.back.Blit(Rect{0, 0, kScreenWidth, kScreenHeight}, picture.get(), 0, 0,
                         picture->TransparentIndex(), false);
        benchmark::DoNotOptimize(screen.back.Pixels());
        benchmark::ClobberMemory();
    }
}

// The play frame starts by clearing the whole back buffer.
void BM_FillFullScreen(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        screen.back.Fill(Rect{0, 0, kScreenWidth, kScreenHeight}, 0);
        benchmark::DoNotOptimize(screen.back.Pixels());
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = kScreenWidth * kScreenHeight;
}
BENCHMARK(BM_FillFullScreen)->Unit(benchmark::kMicrosecond);

void BM_PresentFullScreen(benchmark::State& state) {
    Screen screen;
    screen.back.SetColourKey(kTransparentColour);
    screen.back.Fill(Rect{0, 0, kScreenWidth, kScreenHeight}, 0x00336699);
    // The rectangle is left, top, right, bottom, so this puts 300 x 200 = 60,000 pixels in the key
    // colour, an eighth of the screen.
    screen.back.Fill(Rect{100, 100, 400, 300}, kTransparentColour);
    for (auto _ : state) {
        screen.back.Present(0, 0, Rect{0, 0, kScreenWidth, kScreenHeight});
        benchmark::DoNotOptimize(screen.display.ScreenPixels());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kScreenWidth * kScreenHeight);
}
BENCHMARK(BM_PresentFullScreen)->Unit(benchmark::kMicrosecond);

// A whole frame painted into a 32-bit window: at the game's size, and scaled to fit a 1280x1024 display.
void BM_PaintWindowSurface(benchmark::State& state) {
    const int windowWidth = static_cast<int>(state.range(0));
    const int windowHeight = static_cast<int>(state.range(1));
    std::vector<uint16_t> frame(kScreenWidth * kScreenHeight);
    uint32_t seed = 3;
    for (uint16_t& pixel : frame)
        pixel = static_cast<uint16_t>(NextRandom(seed));
    const platform::FramePainter painter(
        platform::FrameFit::Of(kScreenWidth, kScreenHeight, windowWidth, windowHeight),
        platform::PixelLayout32{});
    std::vector<uint32_t> window(static_cast<size_t>(windowWidth) * windowHeight);
    for (auto _ : state) {
        painter.PaintRows(frame.data(), 0, kScreenHeight, window.data(), static_cast<size_t>(windowWidth));
        benchmark::DoNotOptimize(window.data());
        benchmark::ClobberMemory();
    }
    // Counts the area the fit gives the frame, not the whole window, so window pixels outside that
    // place are left out.
    state.counters["pixels"] =
        static_cast<double>(painter.Fit().place.Width()) * painter.Fit().place.Height();
}
BENCHMARK(BM_PaintWindowSurface)->Args({800, 600})->Args({1280, 1024})->Unit(benchmark::kMicrosecond);

// What a static screen costs the window each tick: finding that no row changed.
void BM_FindChangedRowsOfSameFrame(benchmark::State& state) {
    const std::vector<uint16_t> before(kScreenWidth * kScreenHeight, 0x1234);
    // A second buffer with equal content: the pointers differ, and no difference in the pixels can
    // end a comparison early.
    const std::vector<uint16_t> after = before;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            platform::FindChangedRows(before.data(), after.data(), kScreenWidth, kScreenHeight));
}
BENCHMARK(BM_FindChangedRowsOfSameFrame)->Unit(benchmark::kMicrosecond);

// A full-screen picture scrolling two pixels per frame, coded against its predecessor.
std::string WriteScrollingMovie(int frames) {
    const int width = kScreenWidth;
    const int height = kScreenHeight;
    // Two spare columns for each frame: with 100 frames the base is 1000 wide, the last shift is
    // 198 and the rightmost column read is 799 + 198 = 997.
    const std::vector<std::string> base = LayerRows(width + 2 * frames, height, 0.3, 11);
    auto pixelArea = [&](int shift) {
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y) {
            const std::string& row = base[height - 1 - y];  // stored bottom-up
            for (int x = 0; x < width; ++x)
                pixels[static_cast<size_t>(y) * width + x] = row[x + shift];
        }
        return pixels;
    };
    testmovie::MovieSpec spec;
    spec.width = width;
    spec.height = height;
    // The first frame is coded against all zeros and each later one against the frame before it,
    // so next may move into previous only after EncodeFrame has read both.
    std::vector<uint8_t> previous(static_cast<size_t>(width) * height, 0);
    for (int f = 0; f < frames; ++f) {
        std::vector<uint8_t> next = pixelArea(2 * f);
        spec.frames.push_back(anm::AnmEncoder::EncodeFrame(previous.data(), next.data(), next.size()));
        previous = std::move(next);
    }
    const std::string path = (std::filesystem::temp_directory_path() / "bw-bench-scroll.anm").string();
    const std::vector<uint8_t> bytes = testmovie::Build(spec);
    // A failed open is not reported here: the path is returned all the same, and the caller looks
    // at IsLoaded.
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    return path;
}

void BM_DecodeMovie100Frames(benchmark::State& state) {
    constexpr int kFrames = 100;
    const std::string path = WriteScrollingMovie(kFrames);
    AnmMovie movie(path, false, nullptr);
    if (!movie.IsLoaded()) {
        state.SkipWithError("movie did not load");
        return;
    }
    for (auto _ : state) {
        // Frames are asked for from 1 in rising order, the order in which they were coded against
        // each other; a new iteration goes back from 100 to 1.
        for (int f = 1; f <= kFrames; ++f) {
            movie.SetFrame(f);
            benchmark::DoNotOptimize(movie.GetBitmap()->Pixels());
        }
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_DecodeMovie100Frames)->Unit(benchmark::kMillisecond);

// A typical play frame: five full-screen keyed layers, ever more transparent towards the front, and 40
// sprites of 64 x 96, some partly off the screen and every other one mirrored.
struct TypicalFrame {
    // Fixed seeds, a different one for each picture, give BM_TypicalFrameOurs and
    // BM_TypicalFrameSdl the same scene for the same content. Layer 0 has no clear pixels, so it
    // covers what the previous frame left in the buffer and no fill is needed.
    explicit TypicalFrame(Content content) {
        const double clearShares[kLayers] = {0.0, 0.3, 0.5, 0.7, 0.85};
        for (int i = 0; i < kLayers; ++i) {
            layers.push_back(
                MakePicture(LayerRows(kScreenWidth, kScreenHeight, clearShares[i], 100 + i, content), true));
        }
        for (int i = 0; i < kSpriteKinds; ++i)
            sprites.push_back(MakePicture(SpriteRows(64, 96, 200 + i), true));
        uint32_t seed = 5;
        for (int i = 0; i < kSprites; ++i) {
            // x runs from -20 to 819 and y from -20 to 619, so a sprite can lie wholly off the
            // screen, to the right or below. The braces fix the order of the draws: x first, then
            // y.
            places.push_back(Point{static_cast<int>(NextRandom(seed) % (kScreenWidth + 40)) - 20,
                                   static_cast<int>(NextRandom(seed) % (kScreenHeight + 40)) - 20});
        }
    }

    static bool Mirrored(int sprite) { return sprite % 2 == 1; }
    // The 40 sprites share 8 pictures, five places each. As 8 is even, an odd i always gets an odd
    // kind, so in the typical frame a kind is either always mirrored or never.
    const Bitmap& Sprite(int i) const { return *sprites[i % kSpriteKinds]; }

    // Pixels one frame writes: the opaque ones of the layers and of the sprites' parts on the screen.
    int64_t PixelsWritten() const {
        // Overdraw counts: a pixel covered by three layers adds three, so the sum goes above the
        // screen's 480,000.
        int64_t count = 0;
        auto opaqueIn = [&](const Bitmap& picture, int left, int top) {
            for (int y = 0; y < picture.Height(); ++y) {
                for (int x = 0; x < picture.Width(); ++x) {
                    const bool onScreen =
                        left + x >= 0 && left + x < kScreenWidth && top + y >= 0 && top + y < kScreenHeight;
                    count += onScreen && picture.PixelAt(x, y, false) != kKey ? 1 : 0;
                }
            }
        };
        for (const auto& layer : layers)
            opaqueIn(*layer, 0, 0);
        for (int i = 0; i < kSprites; ++i)
            opaqueIn(Sprite(i), places[i].x, places[i].y);
        return count;
    }

    static constexpr int kLayers = 5;
    static constexpr int kSpriteKinds = 8;
    static constexpr int kSprites = 40;
    std::vector<std::unique_ptr<Bitmap>> layers;
    std::vector<std::unique_ptr<Bitmap>> sprites;
    std::vector<Point> places;
};

// Our blit clips the way the game's callers do: the visible part of each sprite, the source offset taken
// from the side that is cut off.
void BlitClipped(Surface& back, const Bitmap& picture, Point at, bool mirrored) {
    const Rect place{at.x, at.y, at.x + picture.Width(), at.y + picture.Height()};
    const Rect shown = Intersect(place, Rect{0, 0, kScreenWidth, kScreenHeight});
    if (shown.IsEmpty())
        return;
    // A 64-wide sprite at x = -20 shows 44 columns from source column 20. Mirrored, the columns
    // cut off on the left are the picture's last ones, so the offset becomes 64 - 44 - 20 = 0. At
    // x = 780, with 20 columns shown, it turns from 0 into 44.
    int sourceX = shown.left - place.left;
    if (mirrored)
        sourceX = picture.Width() - shown.Width() - sourceX;
    back.Blit(shown, &picture, sourceX, shown.top - place.top, picture.TransparentIndex(), mirrored);
}

void BM_TypicalFrameOurs(benchmark::State& state, Content content) {
    Screen screen;
    TypicalFrame scene(content);
    for (auto _ : state) {
        for (const auto& layer : scene.layers) {
            screen.back.Blit(Rect{0, 0, kScreenWidth, kScreenHeight}, layer.get(), 0, 0,
                             layer->TransparentIndex(), false);
        }
        for (int i = 0; i < TypicalFrame::kSprites; ++i)
            BlitClipped(screen.back, scene.Sprite(i), scene.places[i], TypicalFrame::Mirrored(i));
        benchmark::DoNotOptimize(screen.back.Pixels());
        benchmark::ClobberMemory();
    }
    // Worked out after the loop, so its walk over the pixels is not timed.
    state.counters["pixels"] = static_cast<double>(scene.PixelsWritten());
}
BENCHMARK_CAPTURE(BM_TypicalFrameOurs, picture, Content::Picture)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TypicalFrameOurs, noisy, Content::Noisy)->Unit(benchmark::kMicrosecond);

// SDL cannot mirror: its mirrored sprites are mirrored copies made beforehand.
SdlSurface MirroredCopy(const Bitmap& bitmap) {
    SdlSurface surface = MakeSdlPicture(bitmap);
    for (int y = 0; y < surface->h; ++y) {
        uint8_t* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        // One byte is one pixel, so reversing bytes mirrors the row. It stops at w, not at pitch,
        // or padding would move to the front.
        std::reverse(row, row + surface->w);
    }
    return surface;
}

void BM_TypicalFrameSdl(benchmark::State& state, Content content) {
    TypicalFrame scene(content);
    std::vector<SdlSurface> layers;
    std::vector<SdlSurface> sprites;
    std::vector<SdlSurface> mirroredSprites;
    for (const auto& layer : scene.layers)
        layers.push_back(MakeSdlPicture(*layer));
    for (const auto& sprite : scene.sprites) {
        sprites.push_back(MakeSdlPicture(*sprite));
        mirroredSprites.push_back(MirroredCopy(*sprite));
    }
    SdlSurface back(
        SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 16, SDL_PIXELFORMAT_RGB565));
    for (auto _ : state) {
        for (const auto& layer : layers) {
            // SDL_BlitSurface writes the clipped rectangle back into its destination argument, so
            // a new one is made for each blit.
            SDL_Rect to{0, 0, kScreenWidth, kScreenHeight};
            SDL_BlitSurface(layer.get(), nullptr, back.get(), &to);
        }
        for (int i = 0; i < TypicalFrame::kSprites; ++i) {
            const Point at = scene.places[i];
            SDL_Rect to{at.x, at.y, 64, 96};
            const auto& kinds = TypicalFrame::Mirrored(i) ? mirroredSprites : sprites;
            SDL_BlitSurface(kinds[i % TypicalFrame::kSpriteKinds].get(), nullptr, back.get(), &to);
        }
        benchmark::DoNotOptimize(back->pixels);
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(scene.PixelsWritten());
}
BENCHMARK_CAPTURE(BM_TypicalFrameSdl, picture, Content::Picture)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TypicalFrameSdl, noisy, Content::Noisy)->Unit(benchmark::kMicrosecond);

// The floor for any blit: one memcpy of a whole frame of pixels.
void BM_MemcpyFrame(benchmark::State& state) {
    std::vector<uint16_t> from(kScreenWidth * kScreenHeight, 0x1234);
    std::vector<uint16_t> to(kScreenWidth * kScreenHeight);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size() * sizeof(uint16_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(to.size());
}
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMicrosecond);

// The shares are those of the layers in TypicalFrame, and BM_BlitLayerSdl takes the same list, so
// the results can be compared one to one.
BENCHMARK(BM_BlitLayer)->Arg(0)->Arg(30)->Arg(50)->Arg(70)->Arg(85)->Unit(benchmark::kMicrosecond);

void BM_BlitLayerSdl(benchmark::State& state) {
    BenchBackend backend;
    auto picture = MakePicture(LayerRows(kScreenWidth, kScreenHeight, state.range(0) / 100.0, 100), true);
    SdlSurface layer = MakeSdlPicture(*picture);
    SdlSurface back(
        SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 16, SDL_PIXELFORMAT_RGB565));
    for (auto _ : state) {
        SDL_Rect to{0, 0, kScreenWidth, kScreenHeight};
        SDL_BlitSurface(layer.get(), nullptr, back.get(), &to);
        benchmark::DoNotOptimize(back->pixels);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BlitLayerSdl)->Arg(0)->Arg(30)->Arg(50)->Arg(70)->Arg(85)->Unit(benchmark::kMicrosecond);

void BM_BlitSprites(benchmark::State& state) {
    Screen screen;
    TypicalFrame scene(Content::Picture);
    for (auto _ : state) {
        // The 40 sprites all face one way here, unlike in the typical frame: 0 is plain, 1
        // mirrored, so the two results differ by the cost of mirroring. No layer is drawn beneath.
        for (int i = 0; i < TypicalFrame::kSprites; ++i)
            BlitClipped(screen.back, scene.Sprite(i), scene.places[i], state.range(0) != 0);
        benchmark::DoNotOptimize(screen.back.Pixels());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BlitSprites)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Draws plain sprites only, so its counterpart is BM_BlitSprites with argument 0.
void BM_BlitSpritesSdl(benchmark::State& state) {
    BenchBackend backend;
    TypicalFrame scene(Content::Picture);
    std::vector<SdlSurface> sprites;
    for (const auto& sprite : scene.sprites)
        sprites.push_back(MakeSdlPicture(*sprite));
    SdlSurface back(
        SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 16, SDL_PIXELFORMAT_RGB565));
    for (auto _ : state) {
        for (int i = 0; i < TypicalFrame::kSprites; ++i) {
            const Point at = scene.places[i];
            SDL_Rect to{at.x, at.y, 64, 96};
            SDL_BlitSurface(sprites[i % TypicalFrame::kSpriteKinds].get(), nullptr, back.get(), &to);
        }
        benchmark::DoNotOptimize(back->pixels);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BlitSpritesSdl)->Unit(benchmark::kMicrosecond);

}  // namespace

// Expands to main, which runs the benchmarks that the macros registered during static
// initialisation. A program can have only one of these.
BENCHMARK_MAIN();
