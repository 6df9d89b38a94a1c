// The intro and outro movies: 800 x 600 at 12 frames per second, drawn frame by frame.
#include <algorithm>
#include <cmath>

#include "tools/disc/Art.h"
#include "tools/disc/Paint.h"
#include "tools/disc/ParallelFor.h"
#include "tools/disc/Scenery.h"
#include "tools/disc/TitleLetters.h"

namespace disc {
namespace {

// Times are divided by kFrames - 1, so frame 47 lands exactly on 1.
constexpr int kFrames = 48;  // four seconds

double Clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}
// Sky and light change on every other frame only: the eye does not see it, and the movie stays half as big.
double SkyTime(int f) {
    // Integer division rounds f down to an even number: frames 12 and 13 both give 12 / 47. Frame
    // 47 gives 46 / 47, so the sky stops just short of 1.
    return (f / 2 * 2) / double(kFrames - 1);
}
// Fast at first, then slowing: 0.5 gives 0.75. Expects 0 to 1; beyond 1 it would run backwards,
// hence the clamping in the callers.
double EaseOut(double t) {
    return 1 - (1 - t) * (1 - t);
}
double EaseInOut(double t) {
    return t * t * (3 - 2 * t);
}

SkyLook MixSky(const SkyLook& a, const SkyLook& b, double t) {
    return SkyLook{Mix(a.top, b.top, t), Mix(a.bottom, b.bottom, t)};
}

const SkyLook kDawn{Hex(0x34407a), Hex(0xffb080)};
const SkyLook kDay{};
const SkyLook kSunset{Hex(0x4a4a9a), Hex(0xff8a4a)};
const SkyLook kNight{Hex(0x141c48), Hex(0x6a4a8a)};

// A letter dropped from above that bounces twice before it settles; u counts frames since its start.
LetterMotion Bounce(double u) {
    // A letter that has not started is lifted 2000 pixels, far above the 600 pixel frame.
    if (u < 0) {
        return LetterMotion{2000, 0};
    }
    if (u < 5) {
        double fall = u / 5;
        // The squared term speeds the fall up as under gravity: halfway in time, at u = 2.5, the
        // letter is still 330 of its 440 pixels up.
        return LetterMotion{440 * (1 - fall * fall), 0};
    }
    // The intro passes whole numbers, so each squash lasts one frame, at u = 5 and u = 10. The
    // half sines after them start from height 0.
    if (u < 6) {
        return LetterMotion{0, 0.22};
    }
    if (u < 10) {
        return LetterMotion{60 * std::sin(M_PI * (u - 6) / 4), 0};
    }
    if (u < 10.8) {
        return LetterMotion{0, 0.1};
    }
    if (u < 13) {
        return LetterMotion{16 * std::sin(M_PI * (u - 10.8) / 2.2), 0};
    }
    return LetterMotion{};
}

void IntroFrame(Canvas& canvas, const Art& art, int f, size_t letterCount) {
    double t = f / double(kFrames - 1);
    double dawn = EaseInOut(Clamp01(SkyTime(f) / 0.5));
    double rise = EaseOut(Clamp01(t / 0.55));
    MeadowLook look;
    look.sky = MixSky(kDawn, kDay, dawn);
    look.sunX = 640 + 90 * rise;
    look.sunY = 470 - (470 - 62) * rise;
    look.sunBody = Mix(Hex(0xff9a3a), Hex(0xffd23a), dawn);
    // Counts up from -94 to 0, so the clouds reach their unshifted place in the last frame.
    look.cloudShift = f * 2.0 - 2.0 * (kFrames - 1);
    look.landTint = Hex(0x3a2a6a, 0.4 * (1 - dawn));
    look.heroScale = 1.05;
    look.heroWave = 0.35 + 0.45 * std::sin(f * 0.9);
    PaintMeadow(canvas.Cr(), look);
    std::vector<LetterMotion> motion;
    for (size_t i = 0; i < letterCount; ++i) {
        // Letter i starts at frame 14 + 2i and needs 13 frames to settle. The eleventh (i = 10)
        // comes to rest exactly in frame 47; a longer name would end while still bouncing.
        motion.push_back(Bounce(f - 14.0 - 2.0 * i));
    }
    PaintTitleLetters(canvas.Cr(), art.fonts.bold, Utf8Upper(art.texts.Get("title.name")), kTitleCentreX,
                      kTitleBaseline, kTitleSize, motion);
}

void OutroFrame(Canvas& canvas, const Art& art, int f, size_t letterCount) {
    double t = f / double(kFrames - 1);
    double dusk = EaseInOut(Clamp01(SkyTime(f) / 0.7));
    double night = EaseInOut(Clamp01((SkyTime(f) - 0.7) / 0.3));
    double set = EaseInOut(Clamp01(t / 0.85));
    MeadowLook look;
    // Night stays 0 until dusk has reached 1, so the nested mix goes from day to sunset and then
    // from sunset to night.
    look.sky = MixSky(MixSky(kDay, kSunset, dusk), kNight, night);
    look.sunX = 420 + 80 * set;
    look.sunY = 130 + (480 - 130) * set;
    look.sunBody = Mix(Hex(0xffd23a), Hex(0xff7a2a), dusk);
    look.cloudShift = f * 2.5;
    look.landTint = Mix(Hex(0x9a4a3a, 0.3 * dusk), Hex(0x1a1040, 0.55), night);
    look.starAlpha = night;
    look.heroX = 110;
    look.heroScale = 1.05;
    look.heroWave = 0.2 + 0.5 * std::sin(f * 0.8);
    PaintMeadow(canvas.Cr(), look);

    // The goodbye pops up, then waves letter by letter.
    double u = f - 4;
    if (u < 0) {
        return;
    }
    // Grows from 0 at u = 0, overshoots to 1.05 at u = 4 and settles at 1 from u = 8.
    double pop = u < 8 ? 1 + 0.6 * std::sin(M_PI * u / 8) * (1 - u / 8) - (1 - EaseOut(u / 8)) : 1;
    std::vector<LetterMotion> motion;
    for (size_t i = 0; i < letterCount; ++i) {
        motion.push_back(LetterMotion{10 * std::sin(u * 0.55 - i * 0.7), 0});
    }
    cairo_t* cr = canvas.Cr();
    cairo_save(cr);
    cairo_translate(cr, 400, 250);
    // The scale would be 0 in the first frame of the pop, which cairo rejects as a matrix it
    // cannot invert.
    cairo_scale(cr, std::max(pop, 0.05), std::max(pop, 0.05));
    PaintTitleLetters(cr, art.fonts.bold, Utf8Upper(art.texts.Get("outro.goodbye")), 0, 0, 84, motion);
    cairo_restore(cr);
}

bool BuildIntro(Art& art) {
    size_t letters = Utf8Characters(art.texts.Get("title.name")).size();
    std::vector<RgbaImage> frames(kFrames);
    // Frames may be drawn at the same time: each has its own canvas and writes its own slot of a
    // vector that is already full size.
    ParallelFor(kFrames, [&](int f) {
        Canvas canvas(800, 600);
        IntroFrame(canvas, art, f, letters);
        frames[f] = canvas.ToRgba();
    });
    return art.out.Movie("intr.anm", frames, QuantizeOptions{});
}

bool BuildOutro(Art& art) {
    size_t letters = Utf8Characters(art.texts.Get("outro.goodbye")).size();
    std::vector<RgbaImage> frames(kFrames);
    ParallelFor(kFrames, [&](int f) {
        Canvas canvas(800, 600);
        OutroFrame(canvas, art, f, letters);
        frames[f] = canvas.ToRgba();
    });
    return art.out.Movie("out.anm", frames, QuantizeOptions{});
}

}  // namespace

bool BuildMovies(Art& art) {
    return BuildIntro(art) && BuildOutro(art);
}

}  // namespace disc
