// Catalogues hold what the constructor offers, and each description carries what the game reads from it.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "levelart/LevelDisc.h"

namespace levelart {
namespace {

// The parts of an object description that the catalogue tests compare. Actions are kept as a set
// of names, so their order and repeats are lost.
struct Described {
    std::string file, name, type;
    int param = 0, depth = 0;
    std::set<std::string> actions;
    bool boxesSet = true;
};

// Missing attributes read as an empty string or 0, and so does everything in a file that failed to
// load; the callers' checks on type and actions then catch it.
Described Describe(const std::string& file) {
    pugi::xml_document document = LoadXml(file);
    pugi::xml_node root = document.document_element();
    Described d{file,
                root.attribute("name").value(),
                root.attribute("type").value(),
                root.attribute("param").as_int(),
                root.attribute("depth").as_int(),
                {},
                true};
    for (const pugi::xml_node& action : root.children("action")) {
        d.actions.insert(action.attribute("name").value());
        // One action without a positive size or KeyY turns the flag off for good. Only the
        // action's first anm is looked at, and an object with no actions keeps the initial true.
        d.boxesSet = d.boxesSet && action.attribute("W").as_int() > 0 && action.attribute("H").as_int() > 0 &&
                     action.child("anm").attribute("KeyY").as_int() > 0;
    }
    return d;
}

// The ids of the scenes the scene catalogue offers, in its order.
std::vector<int> SceneIds() {
    // The id stands in the scene file and not in the catalogue, so every listed scene is opened. A
    // scene that does not load yields 0.
    std::vector<int> ids;
    pugi::xml_document catalogue = LoadXml("scene/Scenes.xml");
    for (const pugi::xml_node& item : Elements(catalogue, "item")) {
        pugi::xml_document scene = LoadXml(item.attribute("name").value());
        ids.push_back(scene.document_element().attribute("id").as_int());
    }
    return ids;
}

// Each item's name attribute is itself a path under scr/, which is how a catalogue leads to its
// descriptions.
std::vector<Described> Catalogue(const std::string& name) {
    std::vector<Described> items;
    pugi::xml_document document = LoadXml(name);
    for (const pugi::xml_node& item : Elements(document, "item")) {
        items.push_back(Describe(item.attribute("name").value()));
    }
    return items;
}

TEST(LevelCatalogues, ScenesHaveFiveParallaxLayersMoviesMusicAndMarkers) {
    pugi::xml_document catalogue = LoadXml("scene/Scenes.xml");
    std::vector<pugi::xml_node> items = Elements(catalogue, "item");
    ASSERT_GE(items.size(), 3u);
    std::set<int> ids;
    for (const pugi::xml_node& item : items) {
        const std::string file = item.attribute("name").value();
        pugi::xml_document scene = LoadXml(file);
        pugi::xml_node root = scene.document_element();
        ids.insert(root.attribute("id").as_int());
        EXPECT_GE(root.attribute("width").as_int(), 3200) << file;
        std::map<std::string, int> depths;
        for (const pugi::xml_node& layer : Elements(scene, "layer")) {
            depths[layer.attribute("name").value()] = layer.attribute("DepthPercent").as_int();
        }
        // The size is checked before any lookup, because operator[] adds a missing name with depth
        // 0 and would change the count.
        EXPECT_EQ(depths.size(), 5u) << file;
        EXPECT_EQ(depths["work"], 100) << file;
        // Together with work at 100, these comparisons fix the order back, medium, work, front1,
        // front by rising depth.
        EXPECT_LT(depths["back"], depths["medium"]) << file;
        EXPECT_LT(depths["medium"], depths["work"]) << file;
        EXPECT_LT(depths["work"], depths["front1"]) << file;
        EXPECT_LT(depths["front1"], depths["front"]) << file;
        int random = 0;
        for (const pugi::xml_node& anm : Elements(scene, "anm")) {
            // The comparison counts as 0 or 1, so this tallies the movies marked with Rnd equal to
            // 1.
            random += anm.attribute("Rnd").as_int() == 1;
        }
        EXPECT_GE(Elements(scene, "anm").size(), 2u) << file;
        EXPECT_GE(random, 1) << file;
        EXPECT_EQ(Elements(scene, "sound").size(), 1u) << file;
        ASSERT_TRUE(root.child("opponents")) << file;
        ASSERT_TRUE(root.child("barriers")) << file;
        // A multiset keeps repeats, so a second start marker fails the comparison just as a
        // missing one does.
        std::multiset<std::string> markers;
        for (const pugi::xml_node& opponent : root.child("opponents").children("opponent")) {
            markers.insert(Describe(opponent.attribute("src").value()).type);
        }
        EXPECT_EQ(markers, (std::multiset<std::string>{"finish", "start"})) << file;
    }
    // A set drops repeats: this proves that exactly these six ids occur, not that each belongs to
    // a single scene.
    EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

TEST(LevelCatalogues, EachSceneHasSolidAndWalkOnBarriersWithBounds) {
    for (int scene : SceneIds()) {
        // The scene id is part of the file name, so id 2 reads scene/Barriers2.xml.
        pugi::xml_document catalogue = LoadXml("scene/Barriers" + std::to_string(scene) + ".xml");
        std::vector<pugi::xml_node> items = Elements(catalogue, "item");
        EXPECT_GE(items.size(), 6u);
        std::multiset<int> kinds;
        for (const pugi::xml_node& item : items) {
            pugi::xml_document barrier = LoadXml(item.attribute("name").value());
            pugi::xml_node image = barrier.document_element().child("image");
            Picture picture = LoadPicture(image.attribute("dib").value());
            ASSERT_TRUE(picture.ok) << item.attribute("name").value();
            kinds.insert(image.attribute("type").as_int());
            std::vector<pugi::xml_node> bounds = Elements(barrier, "bound");
            EXPECT_FALSE(bounds.empty()) << item.attribute("name").value();
            for (const pugi::xml_node& bound : bounds) {
                const int x = bound.attribute("x").as_int(), y = bound.attribute("y").as_int();
                const int len = bound.attribute("len").as_int();
                // The end of the segment is exclusive: in a picture 100 wide, x 10 with len 90
                // still fits, while len 91 does not.
                EXPECT_TRUE(x >= 0 && len > 0 && x + len <= picture.width && y >= 0 && y < picture.height)
                    << item.attribute("name").value();
                // A standing segment lies on the drawn top: solid under it, clear a little above it.
                const int mid = x + len / 2;
                // The probe is held to the last row, so a segment near the bottom stays inside the
                // picture: with height 60 and y 58, row 59 is read instead of 61.
                EXPECT_FALSE(picture.IsClear(mid, std::min(y + 3, picture.height - 1)))
                    << item.attribute("name").value();
                // Closer to the top than 6 rows there is no row to probe above the segment, so the
                // check is left out.
                if (y >= 6) {
                    EXPECT_TRUE(picture.IsClear(mid, y - 6)) << item.attribute("name").value();
                }
            }
        }
        EXPECT_GE(kinds.count(1), 5u) << scene << ": solid barriers";
        EXPECT_GE(kinds.count(2), 2u) << scene << ": walk-on barriers";
        // The two counts add up to the total only if no third type occurs.
        EXPECT_EQ(kinds.size(), kinds.count(1) + kinds.count(2)) << scene << ": only solid and walk-on";
    }
}

// A landmark of the distant land (a scene movie there, such as the town hall's flag) standing in every
// tile shows the layer's repeat: no two of one kind stand a whole number of tiles apart.
TEST(LevelCatalogues, LandmarksOfTheDistantLandBreakItsRepeat) {
    constexpr int kTile = 800;
    pugi::xml_document scenes = LoadXml("scene/Scenes.xml");
    for (const pugi::xml_node& item : Elements(scenes, "item")) {
        pugi::xml_document scene = LoadXml(item.attribute("name").value());
        for (const pugi::xml_node& layer : Elements(scene, "layer")) {
            if (std::string(layer.attribute("name").value()) != "medium")
                continue;
            // Positions are grouped by movie file, so only landmarks that look the same are
            // compared with each other.
            std::map<std::string, std::vector<int>> lefts;
            for (const pugi::xml_node& movie : layer.children("anm"))
                lefts[movie.attribute("src").value()].push_back(movie.attribute("OffLeft").as_int());
            // Each pair is compared once. Lefts of 100 and 1700 differ by 1600, two whole tiles,
            // and fail; 100 and 1500 leave a remainder of 600 and pass. A negative difference
            // works too, since only whole multiples leave 0.
            for (const auto& [src, xs] : lefts)
                for (size_t i = 0; i < xs.size(); ++i)
                    for (size_t j = i + 1; j < xs.size(); ++j)
                        EXPECT_NE((xs[j] - xs[i]) % kTile, 0) << src << " at " << xs[i] << " and " << xs[j];
        }
    }
}

TEST(LevelCatalogues, OpponentsCoverEveryEnemyKindAndPointsName) {
    // The least set of actions per type. Objects may have more, but every type listed here must
    // turn up in each scene's catalogue.
    const std::map<std::string, std::set<std::string>> required = {
        {"moving", {"idle", "attack"}},
        {"nomoving", {"idle", "attack"}},
        {"shoot", {"idle", "attack", "boom"}},
        {"fly", {"idle"}},
        {"suspended", {"idle", "attack"}},
        {"catcher", {"idle", "death"}},
        {"super", {"idle", "start", "loop", "end"}}};
    // A frightener hangs in the air like a mine and plays "attack" when touched, staying armed.
    const std::map<std::string, std::set<std::string>> alsoOffered = {{"mina2", {"idle", "attack"}}};
    for (int scene : SceneIds()) {
        std::vector<Described> items = Catalogue("scene/Opponents" + std::to_string(scene) + ".xml");
        EXPECT_GE(items.size(), 6u);
        std::set<std::string> types, names;
        for (const Described& d : items) {
            types.insert(d.type);
            names.insert(d.name);
            EXPECT_TRUE(d.boxesSet) << d.file;
            auto need = required.find(d.type);
            // A type outside the required table may still be one of the extra ones. If it is in
            // neither, the test ends here, because need is dereferenced below.
            if (need == required.end()) {
                need = alsoOffered.find(d.type);
                ASSERT_NE(need, alsoOffered.end()) << d.file << " has type " << d.type;
                EXPECT_EQ(d.actions.count("death"), 0u) << d.file << " would be used up";
            }
            for (const std::string& action : need->second) {
                EXPECT_TRUE(d.actions.count(action)) << d.file << " lacks " << action;
            }
        }
        // The loop above only judges the objects that are present; this one catches a type that no
        // object has.
        for (const auto& [type, actions] : required) {
            EXPECT_TRUE(types.count(type)) << type;
        }
        // These are compared with the name attribute, which is separate from the type, and every
        // scene must offer all six.
        for (const char* name : {"Begun", "Bik", "Gruasha", "Ptica", "Strelok", "Super"}) {
            EXPECT_TRUE(names.count(name)) << name;
        }
    }
    Described super = Describe("objects/super.xml");
    EXPECT_TRUE(super.actions.count("attackdead"));
    EXPECT_GT(super.depth, 50) << "a Super's depth is its special-attack distance";
}

// A later scene's catalogue is a world of its own: at least three of its creatures appear in no other
// scene's catalogue, and each shooter fires a projectile with a picture.
TEST(LevelCatalogues, LaterScenesOfferCreaturesNoOtherSceneHas) {
    std::map<int, std::set<std::string>> offered;
    for (int scene : SceneIds()) {
        for (const Described& d : Catalogue("scene/Opponents" + std::to_string(scene) + ".xml")) {
            offered[scene].insert(d.file);
        }
    }
    for (const auto& [scene, files] : offered) {
        // Scenes 1 to 3 need no creatures of their own, but their files stay in the map and still
        // count as "elsewhere" for the later scenes.
        if (scene <= 3) {
            continue;
        }
        int own = 0;
        for (const std::string& file : files) {
            bool elsewhere = false;
            for (const auto& [other, otherFiles] : offered) {
                elsewhere = elsewhere || (other != scene && otherFiles.count(file) > 0);
            }
            // Counts a file only if no other scene lists it. With files a, b, c and d, where d is
            // also in scene 1, the result is 3, which just passes.
            own += elsewhere ? 0 : 1;
        }
        EXPECT_GE(own, 3) << "scene " << scene;
        for (const std::string& file : files) {
            pugi::xml_document description = LoadXml(file);
            pugi::xml_node boom =
                description.document_element().find_child_by_attribute("action", "name", "boom");
            // The node is null when there is no such action, so objects that do not shoot are
            // passed over.
            if (boom) {
                EXPECT_TRUE(LoadMovie(boom.child("anm").attribute("src").value()).first.ok) << file;
            }
        }
    }
}

// Each scene has two examples on the load screen: an easy one with only its own ground to cross, and a
// harder, longer one with barriers to jump.
TEST(LevelCatalogues, EverySceneHasAnEasyAndAHarderExample) {
    // What tells an easy example from a hard one: how many barriers it has and how far right its
    // finish stands. Without a finish marker, finishX stays 0.
    struct Example {
        size_t barriers = 0;
        int finishX = 0;
    };
    std::map<int, std::vector<Example>> bySceneId;
    pugi::xml_document catalogue = LoadXml("examples/Examples.xml");
    for (const pugi::xml_node& item : Elements(catalogue, "item")) {
        pugi::xml_document level = LoadXml(item.attribute("name").value());
        Example example{Elements(level, "barrier").size(), 0};
        for (const pugi::xml_node& opponent : Elements(level, "opponent")) {
            if (std::string(opponent.attribute("src").value()) == "objects/finish.xml") {
                example.finishX = opponent.attribute("x").as_int();
            }
        }
        bySceneId[level.document_element().attribute("id").as_int()].push_back(example);
    }
    for (int scene : SceneIds()) {
        const std::vector<Example>& examples = bySceneId[scene];
        // Looking up a scene without examples adds an empty entry to the map. This assertion then
        // ends the test, so such an entry never reaches the size comparison at the end.
        ASSERT_EQ(examples.size(), 2u) << "scene " << scene;
        // The one with fewer barriers is the easy one, whatever the catalogue order; on a tie the
        // first is taken. Both branches are elements of the vector, so easy refers to the element
        // itself and the next line can tell by address which one is left.
        const Example& easy = examples[0].barriers <= examples[1].barriers ? examples[0] : examples[1];
        const Example& hard = &easy == &examples[0] ? examples[1] : examples[0];
        EXPECT_EQ(easy.barriers, 0u) << "scene " << scene;
        EXPECT_GE(hard.barriers, 3u) << "scene " << scene;
        EXPECT_GT(hard.finishX, easy.finishX) << "scene " << scene;
    }
    // Every offered scene has an entry by now, so a larger map means an example carries some other
    // id.
    EXPECT_EQ(bySceneId.size(), SceneIds().size()) << "an example on a scene the catalogue does not offer";
}

// An opponent's look: the movie its resting animation plays.
std::string IdleMovie(const std::string& file) {
    pugi::xml_document document = LoadXml(file);
    // A missing action or anm gives null nodes, whose attributes read as empty, so the result is
    // an empty string that the caller asserts against.
    pugi::xml_node idle = document.document_element().find_child_by_attribute("action", "name", "idle");
    return idle.child("anm").attribute("src").value();
}

TEST(LevelCatalogues, EverySceneOffersThreeCreaturesWhoseLookNoOtherSceneHas) {
    std::map<int, std::set<std::string>> looks;
    pugi::xml_document scenes = LoadXml("scene/Scenes.xml");
    for (const pugi::xml_node& item : Elements(scenes, "item")) {
        // The temporary document lives until the end of this statement, long enough to read the id
        // as a number; a node kept from it would dangle.
        const int id = LoadXml(item.attribute("name").value()).document_element().attribute("id").as_int();
        pugi::xml_document catalogue = LoadXml("scene/Opponents" + std::to_string(id) + ".xml");
        for (const pugi::xml_node& opponent : Elements(catalogue, "item")) {
            const std::string look = IdleMovie(opponent.attribute("name").value());
            ASSERT_FALSE(look.empty()) << opponent.attribute("name").value();
            // Two descriptions that play the same idle movie collapse into one look, which makes
            // this stricter than comparing file names.
            looks[id].insert(look);
        }
    }
    ASSERT_GE(looks.size(), 3u);
    for (const auto& [id, own] : looks) {
        int unique = 0;
        for (const std::string& look : own) {
            bool elsewhere = false;
            for (const auto& [other, theirs] : looks)
                elsewhere = elsewhere || (other != id && theirs.count(look) > 0);
            // Only looks that no other scene shares are counted, and here the first scenes are
            // held to the same rule as the later ones.
            unique += elsewhere ? 0 : 1;
        }
        EXPECT_GE(unique, 3) << "scene " << id;
    }
}

TEST(LevelCatalogues, BonusesOfferEveryItemAndBothMarkers) {
    std::multiset<std::pair<std::string, int>> found;
    for (const Described& d : Catalogue("scene/Bonuses.xml")) {
        EXPECT_TRUE(d.boxesSet) << d.file;
        EXPECT_TRUE(d.actions.count("idle")) << d.file;
        bool marker = d.type == "start" || d.type == "finish";
        EXPECT_EQ(d.actions.count("death"), marker ? 0u : 1u) << d.file << ": pickups vanish through death";
        // The param matters only for bonus and points; for the other types it is stored as 0, so
        // whatever value they carry does not affect the comparison.
        found.insert({d.type, d.type == "bonus" || d.type == "points" ? d.param : 0});
    }
    const std::multiset<std::pair<std::string, int>> expected = {
        {"bonus", 2}, {"bonus", 4},    {"medal", 0}, {"points", 50}, {"points", 100},
        {"time", 0},  {"rndbonus", 0}, {"start", 0}, {"finish", 0}};
    // Comparing multisets demands each item exactly once: a missing, extra or doubled entry fails.
    EXPECT_EQ(found, expected);
}

TEST(LevelCatalogues, MinesCoverEveryEffectBothTypesWithAndWithoutDeath) {
    std::set<int> codes;
    std::set<std::pair<std::string, bool>> kinds;
    for (const Described& d : Catalogue("scene/mines.xml")) {
        EXPECT_TRUE(d.type == "mina" || d.type == "mina2") << d.file;
        // Integer division keeps the hundreds as the effect code: 250 gives 2. The expected codes
        // 1 to 5 therefore stand for params from 100 to 599.
        codes.insert(d.param / 100);
        bool dies = d.actions.count("death") > 0;
        kinds.insert({d.type, dies});
        // A mine without "death" stays armed and plays "attack" when touched.
        EXPECT_TRUE(dies || d.actions.count("attack")) << d.file;
        EXPECT_TRUE(d.boxesSet) << d.file;
    }
    EXPECT_EQ(codes, (std::set<int>{1, 2, 3, 4, 5}));
    // The loop admits two types and dies has two values, so four distinct pairs mean that every
    // combination occurs.
    EXPECT_EQ(kinds.size(), 4u) << "mina and mina2, each with and without death";
}

}  // namespace
}  // namespace levelart
