// Placeable objects: their animations as see-through movies, description files, icons and catalogues.
#include <algorithm>
#include <cmath>
#include <map>

#include "tools/disc/LevelArt.h"
#include "tools/disc/LevelKit.h"
#include "tools/disc/ObjectParts.h"
#include "tools/disc/ParallelFor.h"
#include "tools/disc/SoundNames.h"
#include "tools/disc/SpriteEdges.h"

namespace disc {
namespace {

// Turns object specs into movies, XML descriptions, icons and catalogue entries. The three public
// builders pass specs down to BuildObject, which has WriteAnimations paint and write each movie
// and add its action to the object's XML, and then writes that XML. With a catalogue given, an
// icon and an item follow. Positions hang on an anchor: keyX, or the middle of the picture when
// keyX is negative, at the picture's bottom. All output goes through the shared Art, and the first
// failed write ends the run with false, leaving earlier files in place.
int KeyX(const ObjectSpec& spec) {
    return spec.keyX >= 0 ? spec.keyX : spec.w / 2;
}

// An animation with a picture of its own size stands on the object's anchor with its bottom middle; its box
// keeps its place around that anchor.
struct Frame {
    // Picture size, anchor and the box's corner, all in pixels of the animation's own picture.
    int w, h, keyX, keyY, boxX, boxY;
};

// Own size counts when both w and h are positive; otherwise the object's values hold. Example: an
// 80 x 60 object with its anchor at 40 and its box at (10, 20) gets a 120 x 100 animation. The
// anchor becomes (60, 100) and the box (30, 60), still 30 left of and 40 above the anchor.
Frame FrameOf(const ObjectSpec& spec, const AnimSpec& anim) {
    if (anim.w <= 0 || anim.h <= 0)
        return {spec.w, spec.h, KeyX(spec), spec.h, spec.boxX, spec.boxY};
    const int keyX = anim.w / 2, keyY = anim.h;
    return {anim.w, anim.h, keyX, keyY, spec.boxX + keyX - KeyX(spec), spec.boxY + keyY - spec.h};
}

// The object shrinks into its anchor while stars fly out.
void PaintPoof(cairo_t* cr, const ObjectSpec& spec, double t) {
    // The middle of the picture, about which both the shrinking and the ring of stars are centred.
    const double cx = spec.w / 2.0, cy = spec.h / 2.0;
    const double scale = std::max(0.0, 1 - t * 1.2);
    // The figure is gone from t = 0.83 on. A scale of 0 must not reach cairo: such a matrix cannot
    // be inverted, the context would go into its error state and the stars would be lost too.
    if (scale > 0) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, scale, scale);
        cairo_translate(cr, -cx, -cy);
        spec.paint(cr, 0, Act::Idle);
        cairo_restore(cr);
    }
    // The ring starts at a fifth of its full radius and is fully open at t = 0.53; 0.45 of the
    // shorter side keeps the star centres inside the picture.
    const double reach = std::min(spec.w, spec.h) * 0.45 * std::min(1.0, t * 1.5 + 0.2);
    for (int i = 0; i < 6; ++i) {
        // Six stars 60 degrees apart, the whole ring turning by t radians.
        double a = i * M_PI / 3 + t;
        // Stars grow from about 3 to 8 and shrink back to 3 by t = 0.91.
        double r = 3 + 5 * std::sin(M_PI * std::min(1.0, t * 1.1));
        parts::Sparkle(cr, cx + std::cos(a) * reach, cy + std::sin(a) * reach, r,
                       i % 2 == 0 ? Hex(0xfff07a) : Hex(0xffffff));
    }
}

// An animation's own painter comes first, then the poof, then the object's painter with the
// animation's act. Frames may call this from several threads at once, so painters used that way
// must not change shared data.
RgbaImage PaintFrame(const ObjectSpec& spec, const AnimSpec& anim, int f) {
    const Frame size = FrameOf(spec, anim);
    Canvas canvas(size.w, size.h);
    // t stops short of 1: eight frames run from 0 to 0.875, so a loop does not show its first
    // picture twice.
    double t = f / static_cast<double>(anim.frames);
    if (anim.paint) {
        anim.paint(canvas.Cr(), t, anim.act);
    } else if (anim.poof) {
        // Counted from f + 1, so the poof is under way in its first frame and reaches t = 1 in its
        // last, where the figure has vanished.
        PaintPoof(canvas.Cr(), spec, (f + 1) / static_cast<double>(anim.frames));
    } else {
        spec.paint(canvas.Cr(), t, anim.act);
    }
    RgbaImage frame = canvas.ToRgba();
    const Shadow shadow = WalkerShadow(spec.base);
    // A radius of 0 means no shadow. Poofs and animations with their own painter get none either.
    if (shadow.rx > 0 && !anim.poof && !anim.paint) {
        // The frame's own picture size moves the anchor; the shadow keeps its place under the walker.
        const double shiftX = size.keyX - KeyX(spec), shiftY = size.keyY - spec.h;
        // The shifts are 0 unless the animation has a size of its own. The shadow's height is 0.14
        // of rx but at least 3: rx = 20 gives 3, rx = 30 gives 4.2.
        AddGroundShadow(frame, shadow.cx + shiftX, shadow.groundY + shiftY, shadow.rx,
                        std::max(3.0, shadow.rx * 0.14));
    }
    return frame;
}

// Painted on several threads when asked: only for objects whose painters draw no text, as the fonts are
// shared.
std::vector<RgbaImage> Frames(const ObjectSpec& spec, const AnimSpec& anim, bool parallel) {
    // A negative count would turn into a huge unsigned size, so it is cut to 0 and yields no
    // frames.
    std::vector<RgbaImage> frames(std::max(0, anim.frames));
    if (parallel) {
        // The vector already has its full length and each task writes its own slot, so no lock is
        // needed.
        ParallelFor(anim.frames, [&](int f) { frames[f] = PaintFrame(spec, anim, f); });
    } else {
        for (int f = 0; f < anim.frames; ++f) {
            frames[f] = PaintFrame(spec, anim, f);
        }
    }
    return frames;
}

// Describes one animation. Anchor and box corner come from FrameOf, but the box's size is the
// object's in each action, so a larger picture does not make a larger box.
XmlElement Action(const ObjectSpec& spec, const AnimSpec& anim, const std::string& movie) {
    const Frame size = FrameOf(spec, anim);
    XmlElement action("action");
    action.Set("name", anim.name)
        .Set("FrameRate", anim.frameRate)
        .Set("X", size.boxX)
        .Set("Y", size.boxY)
        .Set("W", spec.boxW)
        .Set("H", spec.boxH);
    // Sounds are looked up by base and animation name; without a match the action has no sound
    // attributes at all.
    if (const sounds::ActorSound* sound = sounds::FindActorSound(spec.base, anim.name)) {
        action.Set("wave", sound->wave)
            .Set("loop", sound->loop)
            .Set("startWaveDistance", sound->startWaveDistance);
    }
    // Two fifths of the object's width, rounded down, but at least 8: 84 gives 33 and 15 gives 8.
    // It uses spec.w, not the picture's width, so it is the same for all of the object's
    // animations.
    const int boundL = std::max(8, spec.w * 2 / 5);
    // The Set calls that follow belong to the added anm child, not to the action.
    action.Add(XmlElement("anm"))
        .Set("src", movie)
        .Set("KeyX", size.keyX)
        .Set("KeyY", size.keyY)
        .Set("MoveX", anim.moveX)
        .Set("MoveY", 0)
        .Set("StopFrame", anim.allStop ? "true" : "false")
        .Set("NStopFrame", anim.nStopFrame)
        .Set("BoundX", size.keyX - boundL / 2)
        .Set("BoundY", size.keyY)
        .Set("BoundL", boundL);
    return action;
}

// The leafy twig the hanging pear swings from, drawn behind its frames as the action's background.
void PaintTwig(cairo_t* cr, int w, int) {
    cairo_move_to(cr, 2, 9);
    cairo_curve_to(cr, w * 0.3, 3, w * 0.6, 12, w - 2, 6);
    SetColour(cr, parts::Ink());
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    SetColour(cr, Hex(0x8a5a2e));
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
    // The leaves have fixed places that suit the 84 wide backdrop; the twig itself stretches with
    // w.
    for (double lx : {12.0, 64.0}) {
        parts::Ellipse(cr, lx, 12, 9, 4.5);
        FillAndOutline(cr, Hex(0x5aae32), parts::Ink(), 2);
    }
}

// Ties an object to the still picture behind its frames. The painter has to accept w and h even
// where it ignores the height.
struct Backdrop {
    // Compared with ObjectSpec::base, so a renamed object loses its backdrop without any error.
    const char* base;
    const char* picture;  // under BMP/objects/
    int x, y, w, h;       // offset from the frame's top-left corner, and size
    void (*paint)(cairo_t*, int w, int h);
};

// The wooden beam under a roof the spider's thread is tied to.
void PaintBeam(cairo_t* cr, int w, int) {
    RoundedRectPath(cr, 2, 1, w - 4, 9, 3);
    FillAndOutline(cr, Hex(0x9a6a3e), parts::Ink(), 2.5);
    cairo_move_to(cr, 8, 5);
    cairo_line_to(cr, w - 10, 6);
    SetColour(cr, Hex(0x7a4e2a));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_arc(cr, 40, 11, 3, 0, 2 * M_PI);
    FillAndOutline(cr, Hex(0xb8c0c8), parts::Ink(), 1.5);
}

// A fir twig under snow for the pine cone.
void PaintSnowyTwig(cairo_t* cr, int w, int) {
    cairo_move_to(cr, 2, 10);
    cairo_curve_to(cr, w * 0.3, 5, w * 0.6, 12, w - 2, 8);
    SetColour(cr, parts::Ink());
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    SetColour(cr, Hex(0x6a4a2e));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Seven needles from x = 6 to x = 75. The last tip is at 82, just inside the 84 wide picture,
    // so a narrower one would cut it.
    for (int k = 0; k < 7; ++k) {
        double x = 6 + k * 11.5;
        cairo_move_to(cr, x, 9);
        cairo_line_to(cr, x + 7, 17);
        SetColour(cr, Hex(0x2f6a4a));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // The snow goes on last so that it lies on top of twig and needles.
    cairo_move_to(cr, 4, 8);
    cairo_curve_to(cr, w * 0.3, 0, w * 0.6, 6, w - 4, 4);
    SetColour(cr, Hex(0xf8fbff));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

constexpr Backdrop kBackdrops[] = {{"gruasha", "objects/gruasha_fon.bmp", 0, 0, 84, 20, PaintTwig},
                                   {"pauk", "objects/pauk_fon.bmp", 0, 0, 84, 20, PaintBeam},
                                   {"shishka", "objects/shishka_fon.bmp", 0, 0, 84, 20, PaintSnowyTwig}};

// Returns null for an object that has no backdrop. The pointer leads into the constant table, so
// it stays valid and nobody frees it.
const Backdrop* FindBackdrop(const ObjectSpec& spec) {
    for (const Backdrop& backdrop : kBackdrops) {
        if (spec.base == backdrop.base) {
            return &backdrop;
        }
    }
    return nullptr;
}

bool WriteBackdrop(Art& art, const Backdrop& backdrop) {
    Canvas canvas(backdrop.w, backdrop.h);
    backdrop.paint(canvas.Cr(), backdrop.w, backdrop.h);
    QuantizeOptions options;
    // Without dithering the flat colours stay free of scattered pixels.
    options.dithering = 0;
    return WriteSpritePicture(art, backdrop.picture, canvas.ToRgba(), options);
}

// Adds one action to root for each animation, after its movie has been written. BuildObject may
// call it twice on the same root. On failure root can already hold some actions, so the caller
// must not write it.
bool WriteAnimations(Art& art, const ObjectSpec& spec, XmlElement& root, bool parallel) {
    const Backdrop* backdrop = FindBackdrop(spec);
    if (backdrop != nullptr && !WriteBackdrop(art, *backdrop)) {
        return false;
    }
    for (const AnimSpec& anim : spec.anims) {
        // The name is made of base and animation, so two specs that share both would write to the
        // same movie.
        std::string movie = "objects/" + spec.base + "_" + anim.name + ".anm";
        if (!WriteTransparentMovie(art, movie, Frames(spec, anim, parallel))) {
            std::fprintf(stderr, "brindlewick-disc: cannot write %s\n", movie.c_str());
            return false;
        }
        XmlElement action = Action(spec, anim, movie);
        // The twig stays while the hanging creature swings and drops; its death is the creature alone.
        if (backdrop != nullptr && anim.name != "death") {
            action.Set("fon", backdrop->picture).Set("fonx", backdrop->x).Set("fony", backdrop->y);
        }
        root.Add(action);
    }
    return true;
}

// Catalogue icon: the first idle frame, enlarged or reduced to sit well in a 200 x 150 cell.
bool WriteIcon(Art& art, const ObjectSpec& spec, const std::string& name) {
    // The tightest limit wins. 40 x 50 is held at 2.2 and becomes 88 x 110; 200 x 100 is reduced
    // by 0.88 to 176 x 88. Width and height must not be 0.
    const double scale = std::min({2.2, 176.0 / spec.w, 128.0 / spec.h});
    // Rounded up so that no part of a pixel is lost: 70 x 90 scales by 1.42, and the width of 99.6
    // becomes 100.
    Canvas icon(static_cast<int>(std::ceil(spec.w * scale)), static_cast<int>(std::ceil(spec.h * scale)));
    cairo_scale(icon.Cr(), scale, scale);
    spec.paint(icon.Cr(), 0, Act::Idle);
    QuantizeOptions options;
    options.dithering = 0.3f;
    return WriteSpritePicture(art, name, icon.ToRgba(), options);
}

// Movies come first, then the XML that names them, then the icon and the catalogue item, so an
// object that failed is not listed. A null catalogue stops after the XML.
bool BuildObject(Art& art, const ObjectSpec& spec, XmlElement* catalogue, bool parallel,
                 const ObjectSpec& boom = SeedSpec()) {
    XmlElement root("boot");
    root.Set("name", spec.name).Set("type", spec.type).Set("param", spec.param).Set("depth", spec.depth);
    for (const auto& [key, value] : spec.settings)
        root.Set(key, value);
    if (!WriteAnimations(art, spec, root, parallel)) {
        return false;
    }
    // A shooting object also carries the animations of boom in its own file. Their movies are
    // named after boom's base, so shooters with the same boom write the same movie files again.
    if (spec.type == "shoot" && !WriteAnimations(art, boom, root, parallel)) {
        return false;
    }
    const std::string file = "objects/" + spec.base + ".xml";
    if (!WriteXml(art, file, root)) {
        return false;
    }
    if (catalogue == nullptr) {
        return true;
    }
    const std::string icon = "objects/" + spec.base + "_ico.bmp";
    if (!WriteIcon(art, spec, icon)) {
        return false;
    }
    // The flip attribute has to be present even as 0, because Turned changes an existing one and
    // does not add it.
    catalogue->Add(XmlElement("item"))
        .Set("name", file)
        .Set("title", art.texts.Get(spec.titleId))
        .Set("text", std::string(spec.titleId))
        .Set("icon", icon)
        .Set("flip", 0)
        .Set("desc", art.texts.Get(spec.titleId + ".desc"));
    return true;
}

// Items are added in the order of specs, one for each; BuildOpponentCatalogue relies on that to
// match them by index. The first failure ends the loop.
bool BuildCatalogue(Art& art, const std::vector<ObjectSpec>& specs, XmlElement& catalogue, bool parallel,
                    const ObjectSpec& boom = SeedSpec()) {
    for (const ObjectSpec& spec : specs) {
        if (!BuildObject(art, spec, &catalogue, parallel, boom)) {
            return false;
        }
    }
    return true;
}

// The shared creatures, each swapped for the scene's own look of the same kind where it has one.
std::vector<ObjectSpec> ScenesOffer(const std::vector<ObjectSpec>& shared,
                                    const std::vector<ObjectSpec>& own) {
    // The shared list sets order and length. Looks are matched by name, the first match wins, and
    // an own look whose name is not in the shared list is left out.
    std::vector<ObjectSpec> offered;
    for (const ObjectSpec& spec : shared) {
        auto look =
            std::find_if(own.begin(), own.end(), [&](const ObjectSpec& o) { return o.name == spec.name; });
        offered.push_back(look != own.end() ? *look : spec);
    }
    return offered;
}

// Works on its own copy, so the caller's item keeps its flip. An item without that attribute comes
// back unchanged.
XmlElement Turned(XmlElement item) {
    for (auto& [key, value] : item.attributes) {
        if (key == "flip") {
            value = "1";
        }
    }
    return item;
}

}  // namespace

bool BuildLevelObjects(Art& art) {
    // Each object is drawn once, however many scenes offer it.
    const std::vector<ObjectSpec> shared = EnemySpecs();
    // Finished items by base, kept across the scenes. Two scenes whose looks share a base share
    // one item, while a look with a base of its own is built separately.
    std::map<std::string, XmlElement> built;
    for (int scene = 1; scene <= 3; ++scene) {
        XmlElement enemies("boot");
        std::vector<XmlElement> turned;
        for (const ObjectSpec& spec : ScenesOffer(shared, SceneEnemySpecs(scene))) {
            auto item = built.find(spec.base);
            if (item == built.end()) {
                // A throwaway catalogue catches the item. BuildObject adds exactly one when it
                // succeeds, so front() is valid.
                XmlElement one("boot");
                if (!BuildObject(art, spec, &one, true)) {
                    return false;
                }
                item = built.emplace(spec.base, one.children.front()).first;
            }
            enemies.Add(item->second);
            // The small walkers and flyers also come ready turned the other way.
            if (spec.name == "Begun" || spec.name == "Ptica") {
                turned.push_back(Turned(item->second));
            }
        }
        // The turned copies go after all the plain items, so they do not shift the places of
        // those.
        for (XmlElement& item : turned) {
            enemies.Add(std::move(item));
        }
        if (!WriteXml(art, "scene/Opponents" + std::to_string(scene) + ".xml", enemies)) {
            return false;
        }
    }
    XmlElement mines("boot");
    // The checks run from left to right and stop at the first failure, so mines.xml is written
    // after its objects exist.
    return BuildBonusObjects(art) && BuildCatalogue(art, MineSpecs(), mines, true) &&
           WriteXml(art, "scene/mines.xml", mines);
}

bool BuildBonusObjects(Art& art) {
    XmlElement bonuses("boot");
    // Not parallel: the bonus specs are made with the shared fonts and marker texts, which must
    // not be used by several threads.
    return BuildCatalogue(
               art, BonusSpecs(art.fonts, art.texts.Get("marker.start"), art.texts.Get("marker.finish")),
               bonuses, false) &&
           WriteXml(art, "scene/Bonuses.xml", bonuses);
}

bool BuildOpponentCatalogue(Art& art, const std::vector<ObjectSpec>& specs,
                            const std::vector<std::string>& turned, const std::string& file,
                            const ObjectSpec& boom) {
    XmlElement catalogue("boot");
    if (!BuildCatalogue(art, specs, catalogue, true, boom)) {
        return false;
    }
    // A copy taken before anything is appended, so built[i] stays the item of specs[i] while the
    // catalogue grows.
    const std::vector<XmlElement> built = catalogue.children;
    for (size_t i = 0; i < specs.size(); ++i) {
        // With three specs of which two are named in turned, the catalogue ends with five items:
        // the three plain ones, then the two turned ones in the order of specs.
        if (std::find(turned.begin(), turned.end(), specs[i].base) != turned.end()) {
            catalogue.Add(Turned(built[i]));
        }
    }
    return WriteXml(art, file, catalogue);
}

}  // namespace disc
