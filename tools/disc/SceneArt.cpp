// The level scenes: parallax layers drawn per look, the ground and its bounds from one profile, scene
// movies, music, the scene files and the scene catalogue.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "tools/disc/LevelArt.h"
#include "tools/disc/LevelKit.h"
#include "tools/disc/MusicArt.h"
#include "tools/disc/SceneKit.h"
#include "tools/disc/SceneParts.h"
#include "tools/disc/SceneProps.h"
#include "tools/disc/Scenery.h"
#include "tools/disc/SpriteEdges.h"

namespace disc {

// Builds the playable level scenes: it draws their layers, writes the pictures and movies, and
// describes them in one XML file per scene plus a shared catalogue. BuildScenes writes the music
// first, then runs BuildScene for each theme, which works from the sky forward to the foreground.
// A theme either has a kit that supplies the painters or falls back on the drawings here, chosen
// by style. One ground profile sets the props, the painted ground, the bounds and the start and
// finish heights, so these agree. Canvases stay alive until the end of BuildScene, where they are
// reused for the icon. A failed write stops the build.
Score SceneMusicScore(int tune);

namespace {

// One row of fixed data per scene. The prefix starts the scene's file names, and textId is both
// the title's text key and, with ".desc" added, the description's. The seed feeds several separate
// generators through different multipliers, so changing it moves hills, props and foreground
// together.
struct SceneTheme {
    int id;
    const char* prefix;
    const char* textId;
    SceneStyle style;
    int width;
    uint32_t seed;
    SceneKit (*kit)();  // the later scenes bring their own look; null for the first three
};

// The order here is the order of the catalogue. The ids of the themes without a kit also choose
// their tune in SceneMusicScore.
constexpr SceneTheme kThemes[] = {
    {1, "meadow", "scene.meadow", SceneStyle::Meadow, 4000, 11, nullptr},
    {2, "town", "scene.town", SceneStyle::Town, 4800, 23, nullptr},
    {3, "winter", "scene.winter", SceneStyle::Winter, 5600, 37, nullptr},
    {4, "seaside", "scene.seaside", SceneStyle::Seaside, 4800, 41, SeasideKit},
    {5, "night", "scene.night", SceneStyle::Night, 4800, 53, NightKit},
    {6, "sweet", "scene.sweet", SceneStyle::Sweet, 4800, 67, SweetKit},
};

// Depths are percentages of the view's movement: 100 moves with the ground, less lags behind as if
// far away, more runs ahead.
constexpr int kBackDepth = 5;
constexpr int kMediumDepth = 40;
constexpr int kFront1Depth = 115;
constexpr int kFrontDepth = 140;
constexpr int kMediumH = 460;
constexpr int kTile = 800;

// Width a layer must cover so that it never runs out while the view crosses the level.
int LayerReach(int depth, int levelWidth) {
    // The view's left edge travels levelWidth - kTile, and the layer moves by depth percent of
    // that. For depth 40 and a level of 4800 this gives 800 + 40 * 4000 / 100 = 2400, or three
    // tiles.
    return kTile + depth * (levelWidth - kTile) / 100;
}

// For the meadow and "back.bmp" this gives "scene/meadow_back.bmp". AddLights and the icon find
// props by comparing these names, so they must be built here on both sides.
std::string Pic(const SceneTheme& theme, const std::string& what) {
    return std::string("scene/") + theme.prefix + "_" + what;
}

// Used both when the music is written and when the scene file refers to it, which keeps the two
// names equal.
std::string MusicFile(const SceneTheme& theme) {
    return std::string(theme.prefix) + ".wav";
}

// The offsets place the picture's lower left corner, with the bottom counted upwards from the
// screen's lower edge; a negative bottom hides the lowest rows.
XmlElement Image(const std::string& dib, int left, int bottom) {
    XmlElement image("image");
    image.Set("dib", dib).Set("OffLeft", left).Set("OffBottom", bottom).Set("Direction", 0);
    return image;
}

XmlElement Movie(const std::string& src, int left, int bottom, bool random) {
    XmlElement anm("anm");
    anm.Set("src", src).Set("OffLeft", left).Set("OffBottom", bottom).Set("Rnd", random ? 1 : 0);
    return anm;
}

// ---- sky --------------------------------------------------------------------------------------------

void PaintSnowflake(cairo_t* cr, double x, double y, double r) {
    // Three lines through the middle, 60 degrees apart, make six arms.
    for (int i = 0; i < 3; ++i) {
        double a = i * M_PI / 3;
        cairo_move_to(cr, x - r * std::cos(a), y - r * std::sin(a));
        cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    }
    SetColour(cr, Hex(0xffffff, 0.9));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

void PaintBack(cairo_t* cr, SceneStyle style) {
    // The starting values are the meadow's; town and winter replace them. Scenes with a kit paint
    // their own sky and do not come through here.
    SkyLook sky;
    Colour sun = Hex(0xffd23a), cloud = Hex(0xffffff);
    double sunX = 620, sunY = 110, sunR = 40;
    if (style == SceneStyle::Town) {
        sky.top = Hex(0x4f8fe0);
        sky.bottom = Hex(0xffe0b0);
        sun = Hex(0xffb43a);
        cloud = Hex(0xfff4e8);
        sunX = 640, sunY = 150, sunR = 46;
    } else if (style == SceneStyle::Winter) {
        sky.top = Hex(0x7fa6e0);
        sky.bottom = Hex(0xeaf2ff);
        sun = Hex(0xfff0b0);
        cloud = Hex(0xf4f8ff);
        sunX = 470, sunY = 95, sunR = 32;
    }
    PaintSky(cr, kTile, 600, sky);
    // The sky repeats, the sun must not: it stands far enough right that its copy in the next tile never
    // scrolls into view (the back layer moves at most 5 % of 4800 pixels).
    PaintSun(cr, sunX, sunY, sunR, sun, 0.35);
    if (style == SceneStyle::Meadow) {
        PaintSunFace(cr, sunX, sunY, sunR);
    }
    // Clouds repeat with the picture: each one is also drawn one width to the left and right.
    const struct {
        double x, y, scale;
    } clouds[] = {{130, 90, 1.0}, {390, 170, 0.6}, {560, 60, 0.75}, {760, 200, 0.55}, {280, 260, 0.45}};
    for (const auto& c : clouds) {
        for (int shift = -1; shift <= 1; ++shift) {
            PaintCloud(cr, c.x + shift * kTile, c.y, c.scale, cloud);
        }
    }
    if (style == SceneStyle::Winter) {
        // A fixed seed gives the same flakes on every build. Each flake takes its x, y and size
        // from the generator in that order, so another draw in between would move the ones after
        // it.
        Lcg random(5);
        for (int i = 0; i < 70; ++i) {
            double x = random.Range(0, kTile), y = random.Range(10, 420), r = random.Range(2, 4.5);
            // A flake that crosses one side of the tile must reappear at the other, hence the
            // copies one width to the left and right.
            for (int shift = -1; shift <= 1; ++shift) {
                PaintSnowflake(cr, x + shift * kTile, y, r);
            }
        }
    }
}

// ---- distant land -----------------------------------------------------------------------------------

// A range of hills whose outline repeats every tile width.
struct Range {
    uint32_t seed;
    double baseRow;
    double amplitude;
    // Rows count downwards. Noise from 0 to 1 becomes baseRow plus or minus the amplitude: with
    // base 345 and amplitude 10, a noise value of 0.75 gives row 340. Adding ten tiles before the
    // remainder keeps slightly negative columns positive.
    double Row(double x) const {
        Noise1D noise(seed, kTile, 4);
        return baseRow - amplitude * (noise.At(std::fmod(x + 10 * kTile, kTile)) - 0.5) * 2;
    }
};

// The outline runs 8 pixels past both sides and far below the picture, so the strokes down the
// sides and along the bottom fall outside and only the ridge shows a line. The noise has the
// tile's width as its period, so the ridge meets itself where tiles join.
void PaintRange(cairo_t* cr, const Range& range, const Colour& top, const Colour& bottom,
                const Colour& line) {
    Noise1D noise(range.seed, kTile, 4);
    cairo_move_to(cr, -8, kMediumH + 200);
    for (double x = -8; x <= kTile + 8; x += 4) {
        cairo_line_to(cr, x, range.baseRow - range.amplitude * (noise.At(x + 10 * kTile) - 0.5) * 2);
    }
    cairo_line_to(cr, kTile + 8, kMediumH + 200);
    cairo_close_path(cr);
    SetVerticalGradient(cr, range.baseRow - range.amplitude, kMediumH, {{0, top}, {1, bottom}});
    cairo_fill_preserve(cr);
    SetColour(cr, line);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void PaintSmallHouse(cairo_t* cr, double x, double baseRow, double w, double h, const Colour& wall,
                     const Colour& roof, const Colour& line) {
    // The wall goes 40 rows below the base so that no gap opens under the house where the land
    // slopes.
    cairo_rectangle(cr, x, baseRow - h, w, h + 40);
    FillAndOutline(cr, wall, line, 2);
    cairo_move_to(cr, x - 6, baseRow - h + 2);
    cairo_line_to(cr, x + w / 2, baseRow - h - w * 0.45);
    cairo_line_to(cr, x + w + 6, baseRow - h + 2);
    cairo_close_path(cr);
    FillAndOutline(cr, roof, line, 2);
    // Windows stand 14 apart as long as one fits before the right edge. A wall 48 wide gets three,
    // at 6, 20 and 34; one at 48 would no longer fit.
    for (double wx = x + 6; wx + 8 < x + w - 4; wx += 14) {
        cairo_rectangle(cr, wx, baseRow - h + 10, 7, 9);
        SetColour(cr, Lighter(wall, 0.45));
        cairo_fill(cr);
    }
}

void PaintDistantFir(cairo_t* cr, double x, double baseRow, double h, const Colour& body,
                     const Colour& line) {
    cairo_move_to(cr, x, baseRow - h);
    cairo_line_to(cr, x + h * 0.32, baseRow);
    cairo_line_to(cr, x - h * 0.32, baseRow);
    cairo_close_path(cr);
    FillAndOutline(cr, body, line, 2);
    // The snow cap covers the top 38 % of the tree; its half width of 0.12 h closely follows the
    // sides, which are about 0.122 h apart from the middle there.
    cairo_move_to(cr, x, baseRow - h);
    cairo_line_to(cr, x + h * 0.12, baseRow - h * 0.62);
    cairo_line_to(cr, x - h * 0.12, baseRow - h * 0.62);
    cairo_close_path(cr);
    SetColour(cr, Hex(0xffffff));
    cairo_fill(cr);
}

// The distant land and where a scene movie stands on it (tile x, height above the screen's bottom).
struct MediumResult {
    // The column lies within the tile and the row counts down from the picture's top. BuildScene
    // subtracts the row from kMediumH to get a height above the bottom.
    double landmarkX = 0;
    double landmarkRow = 0;
};

// The town's street line, the green in front of it, and the hall tower standing on the street.
constexpr Range kStreet{12, 345, 10};
constexpr Range kTownGreen{15, 372, 8};
// This column falls in the gap between the houses at 160 and 380. It is also where the first
// separate hall stands.
constexpr double kHallX = 262;
constexpr double kHallW = 96, kHallLeft = 16;  // the hall's own picture, and the tower's left edge in it
constexpr double kMediumLift = 100;  // the land sits this high to show above the work layer's ground

void PaintTownGreen(cairo_t* cr) {
    // The tile and the hall pictures both draw the green through this call, so its shape and
    // colours match where a hall overlaps the land.
    PaintRange(cr, kTownGreen, Hex(0x9ccf7a), Hex(0x6aa85a), Hex(0x5a8a4a));
}

void PaintHall(cairo_t* cr, double towerX, double towerBase) {
    const Colour line = Hex(0x6a5a5a);
    // The wall reaches 40 rows below the base, where the green painted afterwards hides its foot.
    // The roof's peak is 214 above the base, which is why the cut-out starts at 216, leaving room
    // for the outline.
    cairo_rectangle(cr, towerX, towerBase - 170, 64, 210);
    FillAndOutline(cr, Mix(Hex(0xd8c0a0), Hex(0xc8d8e8), 0.25), line, 2.5);
    cairo_arc(cr, towerX + 32, towerBase - 130, 16, 0, 2 * M_PI);
    FillAndOutline(cr, Hex(0xfff8e8), line, 2);
    cairo_move_to(cr, towerX + 32, towerBase - 130);
    cairo_line_to(cr, towerX + 32, towerBase - 142);
    cairo_move_to(cr, towerX + 32, towerBase - 130);
    cairo_line_to(cr, towerX + 41, towerBase - 130);
    SetColour(cr, line);
    cairo_stroke(cr);
    cairo_move_to(cr, towerX - 8, towerBase - 168);
    cairo_line_to(cr, towerX + 32, towerBase - 214);
    cairo_line_to(cr, towerX + 72, towerBase - 168);
    cairo_close_path(cr);
    FillAndOutline(cr, Mix(Hex(0x4a7a9a), Hex(0xc8d8e8), 0.2), line, 2.5);
}

// Where a hall picture for tile column x ends: a little below the green's highest point under it.
double HallBottom(double x) {
    // Rows grow downwards, so the maximum is where the green's edge dips lowest across the
    // picture's width. Six rows further down the picture's last row is green from side to side,
    // outline included.
    double lowest = 0;
    for (double dx = 0; dx <= kHallW; dx += 2) {
        lowest = std::max(lowest, kTownGreen.Row(x - kHallLeft + dx));
    }
    return lowest + 6;
}

// The hall with the green in front of its foot, cut out for tile column x: the green is the tile's own,
// so the picture sits on the land without a seam.
void PaintHallPicture(cairo_t* cr, double x) {
    const double base = kStreet.Row(x), top = base - 216;
    // Moves the hall's corner of the tile to the picture's origin, so both paint calls can use
    // tile coordinates. The shift is not undone, so each hall needs a fresh canvas.
    cairo_translate(cr, -(x - kHallLeft), -top);
    PaintHall(cr, x, base);
    PaintTownGreen(cr);
}

// Draws one tile of land from the farthest range to the nearest and reports where the landmark
// belongs. Things that may cross the tile's side are drawn three times, one width apart, with the
// row taken from the unshifted column so that the copies line up. withHall = false leaves out the
// town's tower and changes nothing else.
MediumResult PaintMedium(cairo_t* cr, SceneStyle style, bool withHall = true) {
    MediumResult result;
    // The land sits high enough to show above the ground of the work layer.
    const double lift = kMediumLift;
    cairo_save(cr);
    cairo_translate(cr, 0, -lift);
    if (style == SceneStyle::Meadow) {
        PaintRange(cr, {3, 250, 55}, Hex(0x9fd0a0), Hex(0x7fb88a), Hex(0x6a9a78));
        Range near{8, 320, 45};
        PaintRange(cr, near, Hex(0x8ed35a), Hex(0x4f9a34), Hex(0x3f7a2a));
        for (double x : {90.0, 250.0, 420.0, 700.0}) {
            for (int shift = -1; shift <= 1; ++shift) {
                PaintTree(cr, x + shift * kTile, near.Row(x) + 10, 0.55, Hex(0x5cb845));
            }
        }
        result.landmarkX = 560;
        result.landmarkRow = near.Row(560) + 12;
    } else if (style == SceneStyle::Town) {
        PaintRange(cr, {4, 270, 45}, Hex(0xb8d8b0), Hex(0x98c090), Hex(0x7ea080));
        const Range& street = kStreet;
        const struct {
            double x, w, h;
            uint32_t wall, roof;
        } houses[] = {{20, 60, 60, 0xe8c89a, 0xc0604a},  {95, 48, 84, 0xd8b0a0, 0x8a5a8a},
                      {160, 70, 54, 0xf0d8a8, 0xb05040}, {380, 56, 74, 0xe0c0a0, 0x6a7ab0},
                      {450, 66, 58, 0xf0e0b8, 0xc06a3a}, {530, 50, 90, 0xd8c0b0, 0xa04848},
                      {600, 64, 62, 0xe8d0a0, 0x7a8a5a}, {680, 58, 78, 0xf0c8a8, 0xb85a4a},
                      {745, 50, 56, 0xe0d0b8, 0x8a6aa0}};
        Colour line = Hex(0x6a5a5a);
        for (const auto& h : houses) {
            for (int shift = -1; shift <= 1; ++shift) {
                // Mixing 30 % of a pale blue into the walls and roofs fades the houses, so they
                // read as distant.
                PaintSmallHouse(cr, h.x + shift * kTile, street.Row(h.x), h.w, h.h,
                                Mix(Hex(h.wall), Hex(0xc8d8e8), 0.3), Mix(Hex(h.roof), Hex(0xc8d8e8), 0.3),
                                line);
            }
        }
        // The town hall tower that carries the flag movie, in the picture kept for saved levels only.
        const double towerX = kHallX, towerBase = kStreet.Row(towerX);
        if (withHall) {
            PaintHall(cr, towerX, towerBase);
        }
        // The green goes over the houses and the tower to hide the parts of their walls below the
        // street.
        PaintTownGreen(cr);
        result.landmarkX = towerX + 32;
        result.landmarkRow = towerBase - 212;
    } else {
        // Mountains with snow caps, then snowy hills with firs.
        Colour rock = Hex(0x9aaad0), line = Hex(0x6a7aa8);
        for (double x : {80.0, 300.0, 520.0, 700.0}) {
            for (int shift = -1; shift <= 1; ++shift) {
                // The remainder varies the peaks without a random draw: columns 80, 300, 520 and
                // 700 give rows 160, 170, 180 and 150. It uses x and not cx, so a mountain's
                // copies keep the same height.
                double cx = x + shift * kTile, peak = 150 + std::fmod(x, 70);
                cairo_move_to(cr, cx - 200, 380);
                cairo_line_to(cr, cx, peak);
                cairo_line_to(cr, cx + 200, 380);
                cairo_close_path(cr);
                SetVerticalGradient(cr, peak, 330, {{0, Lighter(rock, 0.2)}, {1, rock}});
                cairo_fill_preserve(cr);
                SetColour(cr, line);
                cairo_set_line_width(cr, 2.5);
                cairo_stroke(cr);
                cairo_move_to(cr, cx - 60, peak + 60);
                cairo_line_to(cr, cx, peak);
                cairo_line_to(cr, cx + 60, peak + 60);
                cairo_line_to(cr, cx + 30, peak + 48);
                cairo_line_to(cr, cx + 10, peak + 64);
                cairo_line_to(cr, cx - 14, peak + 46);
                cairo_line_to(cr, cx - 36, peak + 62);
                cairo_close_path(cr);
                FillAndOutline(cr, Hex(0xffffff), line, 2);
            }
        }
        Range near{9, 330, 40};
        // The hills' edge is never lower than row 370, so they cover the mountains' base line at
        // 380.
        PaintRange(cr, near, Hex(0xffffff), Hex(0xcfe0f4), Hex(0x8aa2c8));
        for (double x : {40.0, 70.0, 200.0, 360.0, 385.0, 640.0, 760.0}) {
            for (int shift = -1; shift <= 1; ++shift) {
                PaintDistantFir(cr, x + shift * kTile, near.Row(x) + 8, 56, Hex(0x3f7a6a), Hex(0x2a4a48));
            }
        }
        result.landmarkX = 520;
        result.landmarkRow = near.Row(520) + 12;
    }
    cairo_restore(cr);
    // The row was measured in the land's coordinates; taking off the lift turns it into a row of
    // the finished picture.
    result.landmarkRow -= lift;
    return result;
}

// ---- scenery standing on the ground ------------------------------------------------------------------

struct Decoration {
    std::string name;
    // Held by pointer so that the cairo context handed out by add stays valid when the vector
    // grows and moves its entries.
    std::unique_ptr<Canvas> canvas;
    int sink;  // rows of the picture hidden below the ground's edge
};

// Paints the props of a scene, from the kit if there is one. BuildScene picks props by their
// index, so reordering the list changes which ones stand where. It also takes that index modulo
// the size, so a scene must offer at least one prop.
std::vector<Decoration> MakeDecorations(const SceneTheme& theme, const SceneKit* kit) {
    std::vector<Decoration> set;
    Lcg random(theme.seed * 3 + 1);
    auto add = [&](const std::string& name, int w, int h, int sink) {
        set.push_back({name, std::make_unique<Canvas>(w, h), sink});
        return set.back().canvas->Cr();
    };
    if (kit != nullptr) {
        for (const KitDecoration& d : kit->decorations) {
            // add registers the entry and returns its drawing context, so the painter fills the
            // canvas already stored in the list.
            d.paint(add(d.name, d.w, d.h, d.sink));
        }
        return set;
    }
    switch (theme.style) {
        case SceneStyle::Meadow:
            PaintTree(add("tree1", 170, 240, 14), 85, 234, 1.75, Hex(0x5cb845));
            PaintTree(add("tree2", 150, 210, 14), 75, 204, 1.5, Hex(0x7ac23a));
            {
                cairo_t* cr = add("tree3", 170, 240, 14);
                PaintTree(cr, 85, 234, 1.7, Hex(0x4fae48));
                Lcg apples(9);
                for (int i = 0; i < 7; ++i) {
                    cairo_arc(cr, 85 + apples.Range(-45, 45), 70 + apples.Range(-30, 35), 6, 0, 2 * M_PI);
                    FillAndOutline(cr, Hex(0xf0403a), InkColour(), 2);
                }
            }
            {
                cairo_t* cr = add("flowers", 120, 60, 12);
                const uint32_t petals[] = {0xff6fa0, 0xffe04a, 0xb46ae8, 0xffffff, 0xff8a3a};
                for (int i = 0; i < 7; ++i) {
                    PaintFlower(cr, 14 + i * 15, 18 + (i % 3) * 7, 5.5, Hex(petals[i % 5]));
                }
            }
            PaintSignpost(add("sign", 100, 130, 10), 50, 126);
            break;
        case SceneStyle::Town:
            // The three houses share one generator, so each starts where the one before stopped,
            // and their order affects how they look.
            PaintHouse(add("house1", 220, 270, 12), 200, 266, Hex(0xf2d49a), Hex(0xd05a3a), random);
            PaintHouse(add("house2", 180, 300, 12), 160, 296, Hex(0xa8d0e8), Hex(0x7a5aa0), random);
            PaintHouse(add("house3", 240, 250, 12), 220, 246, Hex(0xf4b8a0), Hex(0x5a8a4a), random);
            PaintLamp(add("lamp", 60, 200, 10), 30, 198);
            PaintBench(add("bench", 110, 80, 10), 110, 76);
            break;
        case SceneStyle::Winter:
            PaintFir(add("fir1", 170, 260, 14), 85, 256, 240);
            PaintFir(add("fir2", 130, 200, 14), 65, 196, 180);
            PaintSnowman(add("snowman", 130, 200, 12), 60, 196);
            PaintFir(add("fir3", 190, 290, 14), 95, 286, 270);
            PaintCabin(add("cabin", 200, 190, 10), 200, 186);
            break;
        case SceneStyle::Seaside:
        case SceneStyle::Night:
        case SceneStyle::Sweet:
            break;
    }
    return set;
}

// ---- one scene -----------------------------------------------------------------------------------------

struct Placed {
    std::string dib;
    int left;
    int bottom;
};

// Every scene picture gets soft edges against the see-through key; the wide gradients of the sky and the
// distant land are also dithered to the display's own colours, or they band on screen.
bool WritePicture(Art& art, const std::string& name, const Canvas& canvas, float dithering,
                  bool gradients = false) {
    QuantizeOptions options;
    options.dithering = dithering;
    // Dithering first: the soft edges then leave every pixel either opaque or see-through, as before.
    const RgbaImage pixels = canvas.ToRgba();
    return WriteSpritePicture(art, name, gradients ? DitheredForDisplay(pixels) : pixels, options);
}

// The town halls of the distant land, each with its flag, at uneven distances along the layer.
bool PlaceHalls(Art& art, const SceneTheme& theme, int reach, XmlElement& layer) {
    Lcg random(theme.seed * 5 + 2);
    int count = 0;
    // Halls stand 1150 to 1899 pixels apart. With the town's reach of 2400 and the first at 262,
    // two of them fit.
    for (int x = static_cast<int>(kHallX); x < reach; x += static_cast<int>(random.Range(1150, 1900))) {
        // The green in front of the hall's foot comes from the tile, which it must lie inside.
        while (x % kTile < 40 || x % kTile > kTile - 120) {
            x += 37;
        }
        const double column = x % kTile, base = kStreet.Row(column), bottom = HallBottom(column);
        // The height runs from just above the roof to the row from HallBottom. It differs from
        // hall to hall because street and green vary with the column, hence one picture each.
        Canvas hall(static_cast<int>(kHallW), static_cast<int>(std::ceil(bottom - (base - 216))));
        PaintHallPicture(hall.Cr(), column);
        const std::string name = Pic(theme, "hall" + std::to_string(++count) + ".bmp");
        if (!WritePicture(art, name, hall, 0.5f)) {
            return false;
        }
        // Bottom is a land row, so the lift comes off before it is turned into a height: row 386
        // gives 460 - 286 = 174.
        layer.Add(
            Image(name, x - static_cast<int>(kHallLeft), kMediumH - static_cast<int>(bottom - kMediumLift)));
        // The flag stands near the roof's peak and follows this hall's own base: base 345 gives
        // 460 - 33 - 10 = 417.
        const int flagBottom = kMediumH - static_cast<int>(base - 212 - kMediumLift) - 10;
        layer.Add(Movie(Pic(theme, "flag.anm"), x + 32 - 11, flagBottom, false));
    }
    return true;
}

// The distant land's landmark with its movie, at each of its places.
bool AddLandmark(Art& art, const SceneTheme& theme, const KitLandmark& landmark, const Canvas& canvas,
                 XmlElement& layer) {
    const std::string picture = Pic(theme, std::string(landmark.picture.name) + ".bmp");
    const std::string movie = Pic(theme, std::string(landmark.movie.name) + ".anm");
    const KitMovie& m = landmark.movie;
    if (!WritePicture(art, picture, canvas, 0.6f) ||
        !WriteTransparentMovie(art, movie, MovieFrames(m.w, m.h, m.frames, m.paint))) {
        return false;
    }
    for (int x : landmark.at) {
        layer.Add(Image(picture, x, -landmark.picture.sink));
        layer.Add(Movie(movie, x + m.dx, m.dy - landmark.picture.sink, false));
    }
    return true;
}

// The movies that stand on the props placed along the work layer.
bool AddLights(Art& art, const SceneTheme& theme, const std::vector<KitLight>& lights,
               const std::vector<Placed>& standing, XmlElement& layer) {
    for (const KitLight& light : lights) {
        const KitMovie& m = light.movie;
        const std::string movie = Pic(theme, std::string(m.name) + ".anm");
        // The movie is written once, even if its prop was not placed, and then shared by every
        // matching prop.
        if (!WriteTransparentMovie(art, movie, MovieFrames(m.w, m.h, m.frames, m.paint))) {
            return false;
        }
        for (const Placed& p : standing) {
            if (p.dib == Pic(theme, std::string(light.decoration) + ".bmp")) {
                layer.Add(Movie(movie, p.left + m.dx, p.bottom + m.dy, false));
            }
        }
    }
    return true;
}

// Writes everything one scene needs and adds its entry to the catalogue. That entry comes only
// after the scene file and the icon are written, so a failure before that leaves no item for the
// scene.
bool BuildScene(Art& art, const SceneTheme& theme, XmlElement& catalogue) {
    const int width = theme.width;
    const std::unique_ptr<SceneKit> kit = theme.kit ? std::make_unique<SceneKit>(theme.kit()) : nullptr;
    // The shared source for prop heights, the ground picture, the bounds and the start and finish;
    // a second profile with other arguments would let them drift apart.
    GroundProfile ground = MakeGroundProfile(width, theme.seed);
    XmlElement root("boot");
    root.Set("width", width).Set("id", theme.id).Set("name", art.texts.Get(theme.textId));

    // Sky, far away and hardly moving.
    Canvas back(kTile, 600);
    if (kit) {
        kit->paintBack(back.Cr());
    } else {
        PaintBack(back.Cr(), theme.style);
    }
    if (!WritePicture(art, Pic(theme, "back.bmp"), back, 1.0f, true)) {
        return false;
    }
    XmlElement& backLayer = root.Add(XmlElement("layer"));
    backLayer.Set("name", "back").Set("DepthPercent", kBackDepth);
    // For the meadow the reach is 800 + 5 * 3200 / 100 = 960, so two copies of the sky are enough.
    for (int x = 0; x < LayerReach(kBackDepth, width); x += kTile) {
        backLayer.Add(Image(Pic(theme, "back.bmp"), x, 0));
    }
    const int flyersW = 360, flyersH = 160;
    if (!WriteTransparentMovie(art, Pic(theme, "flyers.anm"),
                               MovieFrames(flyersW, flyersH, 36, [&](cairo_t* cr, double t) {
                                   if (kit) {
                                       kit->paintFlyers(cr, t, flyersW, flyersH);
                                   } else {
                                       PaintFlyers(cr, t, flyersW, flyersH, theme.style);
                                   }
                               }))) {
        return false;
    }
    backLayer.Add(Movie(Pic(theme, "flyers.anm"), 240, 330, true));

    // Distant land, repeated along the level.
    Canvas medium(kTile, kMediumH);
    // Stays zero for kit scenes, whose landmark carries its own places.
    MediumResult land;
    if (kit) {
        kit->paintMedium(medium.Cr(), kMediumH);
    } else {
        land = PaintMedium(medium.Cr(), theme.style);
    }
    if (!WritePicture(art, Pic(theme, "medium.bmp"), medium, kit ? 0.8f : 0.5f, true)) {
        return false;
    }
    // The town's tiles leave the hall out: it stands at uneven distances instead of in every tile. The
    // picture with the hall stays on the disc for the levels saved with it.
    std::string tile = Pic(theme, "medium.bmp");
    if (theme.style == SceneStyle::Town) {
        // Painted on a second canvas, so the first one, with its hall, is still there for the
        // icon.
        Canvas bare(kTile, kMediumH);
        PaintMedium(bare.Cr(), theme.style, false);
        tile = Pic(theme, "land.bmp");
        if (!WritePicture(art, tile, bare, 0.5f, true)) {
            return false;
        }
    }
    XmlElement& mediumLayer = root.Add(XmlElement("layer"));
    mediumLayer.Set("name", "medium").Set("DepthPercent", kMediumDepth);
    for (int x = 0; x < LayerReach(kMediumDepth, width); x += kTile) {
        mediumLayer.Add(Image(tile, x, 0));
    }
    // Only the windmill and chapel branch below reads this.
    const int landmarkHeight = kMediumH - static_cast<int>(land.landmarkRow);
    std::unique_ptr<Canvas> landmark;
    if (kit) {
        landmark = std::make_unique<Canvas>(kit->landmark.picture.w, kit->landmark.picture.h);
        kit->landmark.picture.paint(landmark->Cr());
        if (!AddLandmark(art, theme, kit->landmark, *landmark, mediumLayer)) {
            return false;
        }
    } else if (theme.style == SceneStyle::Town) {
        // One flag movie serves all the halls; PlaceHalls runs only if it was written.
        if (!WriteTransparentMovie(art, Pic(theme, "flag.anm"), MovieFrames(100, 160, 12, PaintFlag)) ||
            !PlaceHalls(art, theme, LayerReach(kMediumDepth, width), mediumLayer)) {
            return false;
        }
    } else {
        // The meadow's windmill, the winter's chapel: far away, so smaller than the work layer's scenery.
        // The winter's snowy windmill stays on the disc for the levels saved with it.
        const bool winter = theme.style == SceneStyle::Winter;
        const auto far = [](const std::function<void(cairo_t*, double)>& paint) {
            return MovieFrames(110, 162, 12, [&](cairo_t* cr, double t) {
                // The painters draw at full size, about 172 by 253, and the scale brings that down
                // to the frame of 110 by 162.
                cairo_scale(cr, 0.64, 0.64);
                paint(cr, t);
            });
        };
        const std::string movie = Pic(theme, winter ? "chapel.anm" : "mill.anm");
        if (!WriteTransparentMovie(art, Pic(theme, "mill.anm"),
                                   far([&](cairo_t* cr, double t) { PaintWindmill(cr, t, winter); })) ||
            (winter && !WriteTransparentMovie(art, movie, far(PaintChapel)))) {
            return false;
        }
        // Subtracting 55, half the movie's width, centres it on the landmark's column: 560 puts
        // its left edge at 505.
        mediumLayer.Add(Movie(movie, static_cast<int>(land.landmarkX) - 55, landmarkHeight, false));
    }

    // The work layer: scenery standing on the ground, then the ground itself, then its bounds.
    XmlElement& workLayer = root.Add(XmlElement("layer"));
    workLayer.Set("name", "work").Set("DepthPercent", 100);
    std::vector<Decoration> decorations = MakeDecorations(theme, kit.get());
    for (const Decoration& d : decorations) {
        if (!WritePicture(art, Pic(theme, d.name + ".bmp"), *d.canvas, 0.4f)) {
            return false;
        }
    }
    // The ground is painted over the whole level in one go and cut into tiles later, so nothing
    // has to be matched up at the joins.
    Canvas strip(width, kGroundStripHeight);
    // This generator goes on to place the bushes and tufts below, so one more or fewer draw among
    // the props also moves the foreground.
    Lcg random(theme.seed * 7 + 3);
    std::vector<Placed> standing;
    // Left edges of props lie from 380 up to, but not including, width - 420. A new prop is drawn
    // on each try, so after a failed spot the next, 40 pixels on, may test a different one.
    for (int x = 380; x < width - 420;) {
        const Decoration& d = decorations[random.Next() % decorations.size()];
        int half = d.canvas->Width() / 2;
        int centre = x + half;
        // The level stretch asked for is narrower than the prop: a house 220 wide has half 110 and
        // needs 90 to each side, while a lamp 60 wide gets the minimum of 12.
        if (ground.IsLevel(centre, std::max(12, half - 20))) {
            standing.push_back(
                {Pic(theme, d.name + ".bmp"), x, static_cast<int>(std::lround(ground.At(centre))) - d.sink});
            x += d.canvas->Width() + static_cast<int>(random.Range(120, 420));
        } else {
            x += 40;
        }
    }
    // Props go into the layer before the ground tiles, whose picture then hides their sunken feet.
    for (const Placed& p : standing) {
        workLayer.Add(Image(p.dib, p.left, p.bottom));
    }
    if (kit && !AddLights(art, theme, kit->lights, standing, workLayer)) {
        return false;
    }
    PaintGroundStrip(strip.Cr(), ground, theme.style, theme.seed);
    // This painter is optional. It gets its own generator, so a kit that adds detail does not
    // disturb the foreground's placement.
    if (kit && kit->paintGroundDetail) {
        Lcg detail(theme.seed * 5 + 2);
        kit->paintGroundDetail(strip.Cr(), ground, detail);
    }
    QuantizeOptions groundOptions;
    groundOptions.dithering = 0.6f;
    // The strip is reduced to palette colours as a whole and only then cut. Done tile by tile,
    // each piece would choose its own colours and the joins could show.
    std::optional<IndexedImage> groundImage =
        QuantizeWhole(art, Pic(theme, "ground"), strip.ToRgba(), groundOptions);
    if (!groundImage) {
        return false;
    }
    for (int x = 0; x < width; x += kTile) {
        std::string dib = Pic(theme, "ground" + std::to_string(x / kTile) + ".bmp");
        // The last tile takes only what is left of the width; a level of 4800 divides into six
        // full tiles.
        if (!art.out.Indexed(dib, Crop(*groundImage, x, 0, std::min(kTile, width - x), kGroundStripHeight))) {
            return false;
        }
        workLayer.Add(Image(dib, x, 0));
    }
    for (const GroundBound& b : ground.bounds) {
        XmlElement bound("bound");
        bound.Set("x", b.x).Set("y", b.y).Set("len", b.len);
        workLayer.Add(std::move(bound));
    }

    // Two foreground layers passing faster than the ground.
    const struct {
        const char* layer;
        int depth;
        const char* what;
        // The negative bottoms push the pictures below the screen's edge: 56 of the bush's 90 rows
        // stay visible, and 40 of the tuft's 56.
        int w, h, bottom, spacingLo, spacingHi;
    } fronts[] = {{"front1", kFront1Depth, "bush", 150, 90, -34, 520, 980},
                  {"front", kFrontDepth, "tuft", 90, 56, -16, 380, 820}};
    for (const auto& f : fronts) {
        Canvas sprite(f.w, f.h);
        std::string what = f.what;
        // Both painters are called without a check, unlike the ground detail, so a kit has to
        // supply the two of them.
        if (kit) {
            (what == "bush" ? kit->paintBush : kit->paintTuft)(sprite.Cr(), f.w, f.h);
        } else if (what == "bush") {
            // The town shows a fence here, still under the file name "bush".
            if (theme.style == SceneStyle::Town) {
                PaintFence(sprite.Cr(), f.w, f.h);
            } else {
                PaintBush(sprite.Cr(), f.w, f.h,
                          theme.style == SceneStyle::Winter ? Hex(0x4f9a6a) : Hex(0x4fb03a),
                          theme.style == SceneStyle::Winter);
            }
        } else {
            PaintTuft(sprite.Cr(), f.w, f.h, theme.style);
        }
        if (!WritePicture(art, Pic(theme, what + ".bmp"), sprite, 0.4f)) {
            return false;
        }
        XmlElement& layer = root.Add(XmlElement("layer"));
        layer.Set("name", f.layer).Set("DepthPercent", f.depth);
        // The random start keeps the two layers from beginning in step. A step is at least
        // spacingLo, which is well over the picture's width, so neighbours do not overlap.
        for (int x = static_cast<int>(random.Range(200, 500)); x < LayerReach(f.depth, width);
             x += static_cast<int>(random.Range(f.spacingLo, f.spacingHi))) {
            layer.Add(Image(Pic(theme, what + ".bmp"), x, f.bottom));
        }
    }

    const std::string wave = MusicFile(theme);
    root.Add(XmlElement("sound")).Set("wave", wave).Set("loop", 1).Set("volume", 0);
    XmlElement& opponents = root.Add(XmlElement("opponents"));
    // Both heights are read from the ground profile at these columns, so start and finish stand on
    // the ground wherever it rises.
    const int startX = 120, finishX = width - 260;
    opponents.Add(XmlElement("opponent"))
        .Set("src", "objects/start.xml")
        .Set("x", startX)
        .Set("y", static_cast<int>(std::lround(ground.At(startX))))
        .Set("direction", 0);
    opponents.Add(XmlElement("opponent"))
        .Set("src", "objects/finish.xml")
        .Set("x", finishX)
        .Set("y", static_cast<int>(std::lround(ground.At(finishX))))
        .Set("direction", 0);
    root.Add(XmlElement("barriers"));
    std::string sceneFile = std::string("scene/") + theme.prefix + ".xml";
    if (!WriteXml(art, sceneFile, root)) {
        return false;
    }

    // The catalogue icon: the first screen of the scene in miniature, in a frame.
    const double scale = 0.23;
    Canvas icon(186, 140);
    cairo_t* cr = icon.Cr();
    RoundedRectPath(cr, 1, 1, 184, 138, 12);
    cairo_save(cr);
    cairo_clip(cr);
    PaintCanvasAt(cr, back, 1, 1, scale);
    // The layers are painted in the order of the scene, each aligned to the lower edge: the land's
    // top is at 600 - 460 = 140 before scaling.
    PaintCanvasAt(cr, medium, 1, 1 + (600 - kMediumH) * scale, scale);
    if (landmark) {
        // Uses the first of the landmark's places, so a kit's list of places must not be empty.
        PaintCanvasAt(cr, *landmark, 1 + kit->landmark.at.front() * scale,
                      1 + (600 + kit->landmark.picture.sink - landmark->Height()) * scale, scale);
    }
    for (const Placed& p : standing) {
        // Only props that start within the first screen are drawn; the clip cuts off whatever
        // sticks out of the frame.
        if (p.left < kTile) {
            for (const Decoration& d : decorations) {
                if (Pic(theme, d.name + ".bmp") == p.dib) {
                    PaintCanvasAt(cr, *d.canvas, 1 + p.left * scale,
                                  1 + (600 - p.bottom - d.canvas->Height()) * scale, scale);
                }
            }
        }
    }
    PaintCanvasAt(cr, strip, 1, 1 + (600 - kGroundStripHeight) * scale, scale);
    // The clip has to end before the frame is stroked, or it would cut into the outer part of the
    // line.
    cairo_restore(cr);
    RoundedRectPath(cr, 1.5, 1.5, 183, 137, 12);
    SetColour(cr, InkColour());
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    std::string iconName = Pic(theme, "icon.bmp");
    if (!WritePicture(art, iconName, icon, 0.6f)) {
        return false;
    }
    // The entry holds both the finished title and its text key.
    catalogue.Add(XmlElement("item"))
        .Set("name", sceneFile)
        .Set("title", art.texts.Get(theme.textId))
        .Set("text", std::string(theme.textId))
        .Set("icon", iconName)
        .Set("flip", 0)
        .Set("desc", art.texts.Get(std::string(theme.textId) + ".desc"));
    // A kit brings its own barriers and opponents, and the opponents are built only if the
    // barriers succeeded. The other scenes get barriers chosen by style.
    if (kit) {
        return BuildBarrierCatalogue(art, theme.id, theme.prefix, kit->barriers) &&
               BuildKitOpponents(art, theme.id, *kit);
    }
    return BuildSceneBarriers(art, theme.id, theme.prefix, theme.style);
}

}  // namespace

bool BuildScenes(Art& art) {
    // The scenes' music renders side by side, as it takes the longest.
    std::vector<MusicPiece> music;
    for (const SceneTheme& theme : kThemes) {
        // A kit supplies its own score; the other themes take theirs by id.
        music.push_back(
            {MusicFile(theme), theme.kit ? theme.kit().music() : SceneMusicScore(theme.id), true});
    }
    if (!WriteMusicPieces(art, music)) {
        return false;
    }
    XmlElement catalogue("boot");
    for (const SceneTheme& theme : kThemes) {
        if (!BuildScene(art, theme, catalogue)) {
            return false;
        }
    }
    // Written last, so the catalogue appears only when all its scenes were built.
    return WriteXml(art, "scene/Scenes.xml", catalogue);
}

}  // namespace disc
