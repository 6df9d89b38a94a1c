// The example levels of the load screen: each scene with its start and finish, and the objects placed
// along the way, two per scene (an easy one and a harder one). Barriers are written in the air; the game
// settles them onto the ground when it loads an example.
#include <regex>
#include <string>
#include <vector>

#include "tools/disc/LevelArt.h"
#include "tools/disc/LevelKit.h"

namespace disc {
namespace {

// The height of the start marker, and also the finish's height where no ground is found below it.
constexpr int kMarkerY = 152;
constexpr int kStartX = 120;
constexpr int kBarrierDropY = 320;
constexpr int kBonusY = 240;

// The barrier flag chooses the container, the path and the attributes written by Compose. A
// barrier's src is a bare kind, so "box" in the scene town becomes barriers/town_box.xml, while an
// opponent's src already carries its ".xml".
struct Placement {
    bool barrier;
    std::string src;  // objects/<src> for opponents, barriers/<scene>_<src> for barriers
    int x;
    int y;
};

// The scene name is used three times: for the scene document that is read, for the prefix of the
// barrier files and for the icon in the catalogue. A new example therefore needs all three to
// exist under that name.
struct Example {
    const char* file;     // examples/<file>.xml
    const char* scene;    // scene/<scene>.xml and the barrier prefix
    const char* titleId;  // the name shown in the load list
    int finishX;
    std::vector<Placement> placed;
};

Placement Bonus(const char* src, int x) {
    return Placement{false, src, x, kBonusY};
}
Placement Box(const char* kind, int x) {
    return Placement{true, kind, x, kBarrierDropY};
}

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid. The order here is the order of the catalogue, and Compose writes the placements of an
// example in the order given, without sorting them by x.
const std::vector<Example>& Examples() {
    static const std::vector<Example> examples = {
        {"meadow_easy",
         "meadow",
         "example.meadow_easy",
         1800,
         {Bonus("points50.xml", 500), Bonus("points100.xml", 900), Bonus("medal.xml", 1300)}},
        {"meadow_hard",
         "meadow",
         "example.meadow_hard",
         3200,
         {Box("box", 700), Bonus("points100.xml", 1000), Box("box", 1500), Bonus("bonus4.xml", 1900),
          Box("box", 2400), Bonus("medal.xml", 2800)}},
        {"town_easy",
         "town",
         "example.town_easy",
         1800,
         {Bonus("points50.xml", 500), Bonus("points50.xml", 900), Bonus("points100.xml", 1300)}},
        {"town_hard",
         "town",
         "example.town_hard",
         3200,
         {Box("box", 800), Bonus("points100.xml", 1100), Box("box", 1700), Bonus("time.xml", 2100),
          Box("box", 2600), Bonus("medal.xml", 2900)}},
        {"winter_easy",
         "winter",
         "example.winter_easy",
         1800,
         {Bonus("points100.xml", 600), Bonus("bonus2.xml", 1000), Bonus("medal.xml", 1400)}},
        {"winter_hard",
         "winter",
         "example.winter_hard",
         3200,
         {Box("box", 700), Bonus("points50.xml", 1000), Box("box", 1600), Bonus("points100.xml", 2000),
          Box("box", 2500), Bonus("medal.xml", 2850)}},
        {"seaside_easy",
         "seaside",
         "example.seaside_easy",
         1800,
         {Bonus("points50.xml", 500), Bonus("points100.xml", 1000), Bonus("medal.xml", 1400)}},
        {"seaside_hard",
         "seaside",
         "example.seaside_hard",
         3400,
         {Box("box", 750), Bonus("points100.xml", 1100), Box("box", 1600), Bonus("bonus2.xml", 2000),
          Box("box", 2500), Bonus("time.xml", 2800), Box("box", 3100)}},
        {"night_easy",
         "night",
         "example.night_easy",
         1800,
         {Bonus("points100.xml", 500), Bonus("points50.xml", 900), Bonus("medal.xml", 1400)}},
        {"night_hard",
         "night",
         "example.night_hard",
         3040,
         {Box("box", 700), Bonus("medal.xml", 1000), Box("box", 1500), Bonus("points100.xml", 1900),
          Box("box", 2400), Bonus("bonus4.xml", 2800)}},
        {"sweet_easy",
         "sweet",
         "example.sweet_easy",
         1800,
         {Bonus("points50.xml", 500), Bonus("medal.xml", 900), Bonus("points100.xml", 1400)}},
        {"sweet_hard",
         "sweet",
         "example.sweet_hard",
         3300,
         {Box("box", 800), Bonus("points100.xml", 1100), Box("box", 1600), Bonus("medal.xml", 2000),
          Box("box", 2500), Bonus("bonus2.xml", 2900)}},
    };
    return examples;
}

// The values go into the XML without escaping, so src must not contain quotes, ampersands or angle
// brackets.
std::string Opponent(const std::string& src, int x, int y) {
    return "    <opponent src=\"" + src + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\" direction=\"0\"/>\n";
}

// The height of the scene's ground at x, from the bounds of its work layer: the finish must stand on it, or
// a Hero walking over a hill passes above it.
int GroundAt(const std::string& scene, int x) {
    // Matches only bounds whose attributes come as x, y, len in this order with single spaces; a
    // change in how scenes are written must be followed here. x and y may be negative, len may
    // not.
    const std::regex bound(R"re(<bound x="(-?\d+)" y="(-?\d+)" len="(\d+)")re");
    for (auto it = std::sregex_iterator(scene.begin(), scene.end(), bound); it != std::sregex_iterator();
         ++it) {
        const int bx = std::stoi((*it)[1]), len = std::stoi((*it)[3]);
        // The right end is excluded, so a bound with x 100 and len 50 covers 100 to 149 and a
        // neighbour starting at 150 takes over without overlap. Where bounds do overlap, the first
        // in the document wins.
        if (x >= bx && x < bx + len)
            return std::stoi((*it)[2]);
    }
    return kMarkerY;
}

// The scene document with the example's placements in its two containers.
bool Compose(const std::string& scene, const Example& example, std::string& level) {
    // The start comes first in the container and the finish last, with the example's opponents
    // between them. Both strings carry their own opening and closing tags, because the tags in the
    // scene are replaced as well.
    std::string opponents = "<opponents>\n" + Opponent("objects/start.xml", kStartX, kMarkerY);
    std::string barriers = "<barriers>\n";
    for (const Placement& p : example.placed) {
        if (p.barrier) {
            barriers += "    <barrier src=\"barriers/" + std::string(example.scene) + "_" + p.src +
                        ".xml\" x=\"" + std::to_string(p.x) + "\" y=\"" + std::to_string(p.y) +
                        "\" type=\"1\"/>\n";
        } else {
            opponents += Opponent("objects/" + p.src, p.x, p.y);
        }
    }
    opponents +=
        Opponent("objects/finish.xml", example.finishX, GroundAt(scene, example.finishX)) + "  </opponents>";
    barriers += "  </barriers>";
    const size_t from = scene.find("<opponents>");
    const size_t to = scene.find("</opponents>");
    const size_t empty = scene.find("<barriers/>");
    // The scene must hold an opponents container followed by an empty, self-closed barriers
    // element. A scene that already has barriers, or has the two in the other order, is refused,
    // since the cuts below rely on that order.
    if (from == std::string::npos || to == std::string::npos || empty == std::string::npos || empty < to)
        return false;
    // Three pieces of the scene are kept: what precedes the opponents, what lies between the two
    // containers, and what follows the barriers. 12 is the length of "</opponents>" and 11 that of
    // "<barriers/>". Anything the scene had inside its opponents container is dropped.
    level = scene.substr(0, from) + opponents + scene.substr(to + 12, empty - to - 12) + barriers +
            scene.substr(empty + 11);
    return true;
}

}  // namespace

// Needs the scene documents already on the disc, since each level is made from the scene read back
// from scr/. It stops at the first failure; levels written before that stay, but the catalogue is
// written only after all of them succeeded.
bool BuildExamples(Art& art) {
    XmlElement catalogue("boot");
    for (const Example& example : Examples()) {
        std::string scene;
        std::string level;
        if (!art.out.ReadScript("scene/" + std::string(example.scene) + ".xml", scene) ||
            !Compose(scene, example, level)) {
            return false;
        }
        // The same relative path serves as the file's place under scr/ and as the item's name in
        // the catalogue, so the two can't drift apart.
        const std::string file = "examples/" + std::string(example.file) + ".xml";
        if (!art.out.ScriptFile(file, level)) {
            return false;
        }
        catalogue.Add(XmlElement("item"))
            .Set("name", file)
            .Set("title", art.texts.Get(example.titleId))
            .Set("text", std::string(example.titleId))
            .Set("icon", "scene/" + std::string(example.scene) + "_icon.bmp");
    }
    return WriteXml(art, "examples/Examples.xml", catalogue);
}

}  // namespace disc
