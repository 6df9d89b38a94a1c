// The heroes and the rescuer: every animation drawn by joint angles into see-through movies, and the
// description files that give each frame its anchor, movement, foot segment and box.
#include "tools/disc/HeroArt.h"

#include <algorithm>
#include <cstdio>

#include "tools/disc/Canvas.h"
#include "tools/disc/LevelKit.h"
#include "tools/disc/ParallelFor.h"
#include "tools/disc/Scenery.h"
#include "tools/disc/SoundNames.h"
#include "tools/disc/SpriteEdges.h"

namespace disc {
namespace {

constexpr int kFootLength = 22;
constexpr int kBodyHalfWidth = 21;  // the contact box of a standing body, either side of the anchor

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
};

Box OpaqueBounds(const RgbaImage& image) {
    Box box{image.width, image.height, 0, 0};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3] >= 128) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x + 1);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y + 1);
            }
        }
    }
    return box.Empty() ? Box{} : box;
}

// The frame box: the drawn body, kept to the trunk's width on the ground so that swinging arms do not
// make barriers push the character back and forth.
Box FrameBox(const RgbaImage& image, bool onGround) {
    Box box = OpaqueBounds(image);
    if (box.Empty()) {
        return {kHeroKeyX - kBodyHalfWidth, kHeroKeyY - 110, kHeroKeyX + kBodyHalfWidth, kHeroKeyY};
    }
    if (onGround) {
        box.left = std::max(box.left, kHeroKeyX - kBodyHalfWidth);
        box.right = std::min(box.right, kHeroKeyX + kBodyHalfWidth);
    } else {
        box.left += 6;
        box.right -= 6;
    }
    return box;
}

Box Union(const Box& a, const Box& b) {
    if (a.Empty()) {
        return b;
    }
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

struct Character {
    std::string file;   // description file under scr/
    std::string movie;  // movie names BMP/hero/<movie>_<action>.anm
    std::string name;
    std::string type;
    int param = 0;
    int depth = 0;
    FigureLook look;
    bool mirrored = true;
    std::vector<HeroAction> actions;
    // The rescuer's "help": its box's left value is the frame at which the Hero is healed.
    int rescueFrame = -1;
};

XmlElement FrameElement(const char* element, const HeroFrame& frame, const Box& box) {
    XmlElement out(element);
    out.Set("KeyX", kHeroKeyX)
        .Set("KeyY", kHeroKeyY)
        .Set("MoveX", frame.moveX)
        .Set("MoveY", frame.moveY)
        .Set("StopFrame", frame.stop ? "true" : "false")
        .Set("BoundX", frame.foot ? kHeroKeyX - kFootLength / 2 : 0)
        .Set("BoundY", frame.foot ? kHeroKeyY : 0)
        .Set("BoundL", frame.foot ? kFootLength : 0)
        .Set("x", box.left)
        .Set("y", box.top)
        .Set("w", box.right - box.left)
        .Set("h", box.bottom - box.top);
    return out;
}

bool WriteCharacter(Art& art, const Character& character) {
    // Draw every frame of every action on all cores, then write the movies in order.
    struct Job {
        size_t action, frame;
    };
    std::vector<Job> jobs;
    for (size_t a = 0; a < character.actions.size(); ++a) {
        for (size_t f = 0; f < character.actions[a].frames.size(); ++f) {
            jobs.push_back({a, f});
        }
    }
    std::vector<std::vector<RgbaImage>> pictures(character.actions.size());
    for (size_t a = 0; a < character.actions.size(); ++a) {
        pictures[a].resize(character.actions[a].frames.size());
    }
    ParallelFor(static_cast<int>(jobs.size()), [&](int i) {
        const Job& job = jobs[i];
        pictures[job.action][job.frame] = PaintHeroFrame(
            character.look, character.actions[job.action].frames[job.frame].pose, character.mirrored);
    });

    XmlElement root("boot");
    root.Set("name", character.name)
        .Set("type", character.type)
        .Set("param", character.param)
        .Set("depth", character.depth);
    for (size_t a = 0; a < character.actions.size(); ++a) {
        const HeroAction& action = character.actions[a];
        std::vector<Box> boxes;
        Box all;
        for (size_t f = 0; f < action.frames.size(); ++f) {
            boxes.push_back(FrameBox(pictures[a][f], action.frames[f].foot));
            // The strike's box is its whole reach: opponents are struck where the crescent sweeps. The
            // frames keep the body's box, which is what meets barriers.
            all = Union(all, action.name == "udar" ? OpaqueBounds(pictures[a][f]) : boxes.back());
        }
        // The shadow is added after the boxes are measured, so it never widens them.
        for (size_t f = 0; f < action.frames.size(); ++f) {
            if (action.frames[f].foot) {
                AddGroundShadow(pictures[a][f], kHeroKeyX, kHeroKeyY - 1, 27, 3);
            }
        }
        const std::string movie = "hero/" + character.movie + "_" + action.name + ".anm";
        if (!WriteTransparentMovie(art, movie, pictures[a])) {
            std::fprintf(stderr, "brindlewick-disc: cannot write %s\n", movie.c_str());
            return false;
        }
        if (action.name == "help" && character.rescueFrame >= 0) {
            all.left = character.rescueFrame;
        }
        XmlElement element("action");
        element.Set("name", action.name)
            .Set("FrameRate", action.frameRate)
            .Set("X", all.left)
            .Set("Y", all.top)
            .Set("W", all.right - all.left)
            .Set("H", all.bottom - all.top);
        const std::string actor = character.file.substr(0, character.file.find('.'));
        if (const sounds::ActorSound* sound = sounds::FindActorSound(actor, action.name)) {
            element.Set("wave", sound->wave)
                .Set("loop", sound->loop)
                .Set("startWaveDistance", sound->startWaveDistance);
        }
        XmlElement anm("anm");
        anm.Set("src", movie)
            .Set("KeyX", kHeroKeyX)
            .Set("KeyY", kHeroKeyY)
            .Set("MoveX", 0)
            .Set("MoveY", 0)
            .Set("StopFrame", "false")
            .Set("NStopFrame", 0)
            .Set("BoundX", kHeroKeyX - kFootLength / 2)
            .Set("BoundY", kHeroKeyY)
            .Set("BoundL", kFootLength);
        element.Add(anm);
        for (size_t f = 0; f < action.frames.size(); ++f) {
            element.Add(FrameElement("frame", action.frames[f], boxes[f]));
        }
        root.Add(element);
    }
    return WriteXml(art, character.file, root);
}

}  // namespace

FigureLook BoyLook() {
    return FigureLook{};
}

FigureLook GirlLook() {
    FigureLook look;
    look.hair = Hex(0x3a2418);
    look.top = Hex(0xffc83a);
    look.legs = Hex(0xffd2a8);
    look.shoes = Hex(0xd83048);
    look.socks = Hex(0xffffff);
    look.badge = Hex(0xff6a9a);
    look.dress = true;
    look.ponytail = true;
    look.ribbon = Hex(0x3ab0e8);
    look.headRadius = 17.5;
    return look;
}

FigureLook HelperLook() {
    FigureLook look;
    look.hair = Hex(0xeeeeee);
    look.top = Hex(0xf6f8fa);
    look.legs = Hex(0x5a6470);
    look.shoes = Hex(0x6a3e22);
    look.badge = Hex(0xe84050);
    look.grownUp = true;
    look.skin = Hex(0xf4c49a);
    look.thigh = 29;
    look.shin = 28;
    look.torso = 42;
    look.upperArm = 22;
    look.forearm = 20;
    look.headRadius = 17;
    return look;
}

RgbaImage PaintHeroFrame(const FigureLook& look, const Pose& pose, bool mirrored) {
    Canvas canvas(kHeroPictureWidth, kHeroPictureHeight);
    cairo_t* cr = canvas.Cr();
    cairo_translate(cr, kHeroKeyX, kHeroKeyY);
    if (mirrored) {
        cairo_scale(cr, -1, 1);
    }
    PaintFigure(cr, look, pose);
    return canvas.ToRgba();
}

bool BuildHeroes(Art& art) {
    Character boy{"hero.xml", "boy", "hero", "", 0, 0, BoyLook(), true, HeroActions(BoyLook())};
    Character girl{"hero_alt.xml", "girl", "hero", "", 0, 0, GirlLook(), true, HeroActions(GirlLook())};
    // The rescuer is stored facing left and walks forward with a positive MoveX: the World mirrors it when
    // it comes in from the left, and it then moves right.
    Character helper{
        "helper1.xml", "helper", "help", "helper", 60, 2, HelperLook(), true, HelperActions(HelperLook()), 4};
    return WriteCharacter(art, boy) && WriteCharacter(art, girl) && WriteCharacter(art, helper) &&
           BuildHeroDialogs(art);
}

}  // namespace disc
