// The heroes' and the rescuer's description files on the built disc: every animation the Hero's rules
// name, frames that match their movies, and movement that makes a walk advance and a jump come down.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "levelart/LevelDisc.h"

namespace {

using levelart::LoadMovie;
using levelart::LoadXml;

// Most tests below run over both files, so the two heroes have to keep the same action names,
// frame rules and movement rules.
const char* const kHeroFiles[] = {"hero.xml", "hero_alt.xml"};

// These names are matched exactly against the name attribute of the action elements. The rescuer's
// name is not in the table, because the first test reads it from helper1.xml and appends it.
const char* const kHeroAnimations[] = {"default",
                                       "walk",
                                       "run",
                                       "down",
                                       "walk_down",
                                       "jump",
                                       "walk_jump",
                                       "salto",
                                       "run_salto",
                                       "walk_jump_small",
                                       "run_salto_small",
                                       "udar",
                                       "drop",
                                       "drop_move",
                                       "landing",
                                       "umer",
                                       "sit",
                                       "up",
                                       "break_down",
                                       "finish",
                                       "idle1",
                                       "idle2",
                                       "idle3",
                                       "idle4",
                                       "idle5"};

// Searches only the direct action children and compares the text exactly. If two actions share a
// name, the first one in the file is returned.
pugi::xml_node Action(const pugi::xml_node& root, const std::string& name) {
    for (pugi::xml_node action : root.children("action")) {
        if (name == action.attribute("name").value()) {
            return action;
        }
    }
    // The empty node tests as false. pugixml also lets it be read like any other node: it has no
    // children and its attributes read as 0 or empty text, so Frames(Action(...)) on an absent
    // name gives an empty list.
    return {};
}

// Keeps the order of the file, so an index in the result is the frame number. The nodes are
// handles into the loaded document, which must stay alive as long as the list is used.
std::vector<pugi::xml_node> Frames(const pugi::xml_node& action) {
    std::vector<pugi::xml_node> frames;
    for (pugi::xml_node frame : action.children("frame")) {
        frames.push_back(frame);
    }
    return frames;
}

// An absent attribute reads as 0. A check for more than 0 therefore also proves that the attribute
// is there, while a check for equality with 0 accepts a frame that leaves it out.
int Int(const pugi::xml_node& node, const char* attribute) {
    return node.attribute(attribute).as_int();
}

// Returns a string rather than the attribute's own text, because that text belongs to the
// document, which is destroyed on return.
std::string HelperName() {
    pugi::xml_document helper = LoadXml("helper1.xml");
    return helper.child("boot").attribute("name").value();
}

// Every action is one movie followed by one frame element per movie frame, each inside the picture.
void ExpectWellFormedAction(const pugi::xml_node& action, const std::string& file) {
    const std::string name = action.attribute("name").value();
    // Puts the file and action into each failure message below, as one call covers many frames and
    // the tests make many calls.
    SCOPED_TRACE(file + ": " + name);
    EXPECT_GT(Int(action, "FrameRate"), 0);
    pugi::xml_node anm = action.child("anm");
    // A failed ASSERT leaves only this function; the calling test goes on with its next action.
    ASSERT_TRUE(anm);
    levelart::MovieHead movie = LoadMovie(anm.attribute("src").value());
    // The movie must be fully decoded first, since its width and height are the limits for every
    // frame below.
    ASSERT_TRUE(movie.first.ok) << anm.attribute("src").value();
    std::vector<pugi::xml_node> frames = Frames(action);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(static_cast<int>(frames.size()), movie.frameCount);
    for (const pugi::xml_node& frame : frames) {
        const int keyX = Int(frame, "KeyX"), keyY = Int(frame, "KeyY");
        // The anchor must lie strictly inside the picture sideways, but may sit on the bottom
        // edge. With a 160 by 120 movie, KeyY 120 passes and KeyX 160 fails.
        EXPECT_GT(keyX, 0);
        EXPECT_LT(keyX, movie.first.width);
        EXPECT_GT(keyY, 0);
        EXPECT_LE(keyY, movie.first.height);
        const int x = Int(frame, "x"), y = Int(frame, "y"), w = Int(frame, "w"), h = Int(frame, "h");
        EXPECT_GT(w, 0);
        EXPECT_GT(h, 20);  // the contact box is 10 pixels shorter than the frame box
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        // The right and bottom edges are exclusive, so a box may reach the border exactly: x 40
        // with w 120 fits a movie 160 pixels wide.
        EXPECT_LE(x + w, movie.first.width);
        EXPECT_LE(y + h, movie.first.height);
        // A frame without a foot segment has BoundL 0 or no BoundL, and then there is nothing to
        // compare with the anchor.
        if (Int(frame, "BoundL") > 0) {
            // The foot segment lies at the anchor's height, under the anchor.
            EXPECT_EQ(Int(frame, "BoundY"), keyY);
            // The segment runs from BoundX to BoundX + BoundL, both ends included. BoundX 60 with
            // BoundL 40 accepts any KeyX from 60 to 100.
            EXPECT_LE(Int(frame, "BoundX"), keyX);
            EXPECT_GE(Int(frame, "BoundX") + Int(frame, "BoundL"), keyX);
        }
    }
}

TEST(HeroDescriptions, EveryAnimationTheRulesNameIsThereWithFramesFromItsMovie) {
    const std::string helperName = HelperName();
    for (const char* file : kHeroFiles) {
        pugi::xml_document document = LoadXml(file);
        pugi::xml_node root = document.child("boot");
        ASSERT_TRUE(root) << file;
        // The fixed names are copied so that one more can be added: each hero also needs an action
        // called what the root of helper1.xml gives as its name.
        std::vector<std::string> wanted(std::begin(kHeroAnimations), std::end(kHeroAnimations));
        wanted.push_back(helperName);
        for (const std::string& name : wanted) {
            pugi::xml_node action = Action(root, name);
            // Checked before the frames, so that an absent animation is reported by name and not
            // as a missing movie.
            ASSERT_TRUE(action) << file << " has no " << name;
            ExpectWellFormedAction(action, file);
        }
    }
}

// Compares the first frames pixel by pixel as colours, not as palette indices, since each movie
// brings its own palette and equal indices may stand for different colours.
TEST(HeroDescriptions, TheTwoHeroesAreDrawnDifferently) {
    levelart::MovieHead boy = LoadMovie("hero/boy_default.anm");
    levelart::MovieHead girl = LoadMovie("hero/girl_default.anm");
    ASSERT_TRUE(boy.first.ok && girl.first.ok);
    // Equal sizes make the single index i valid in both pictures.
    ASSERT_EQ(boy.first.pixels.size(), girl.first.pixels.size());
    size_t differing = 0;
    for (size_t i = 0; i < boy.first.pixels.size(); ++i) {
        const uint8_t* a = boy.first.palette[boy.first.pixels[i]];
        const uint8_t* b = girl.first.palette[girl.first.pixels[i]];
        differing += (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) ? 1 : 0;
    }
    // More than a twentieth of the pixels must differ. For a 160 by 120 picture that is 19200 / 20
    // = 960, so at least 961.
    EXPECT_GT(differing, boy.first.pixels.size() / 20);
}

// Plays each action on paper: the MoveX and MoveY of its frames are added up in order, with
// positive MoveY going up from a starting height of 0.
TEST(HeroDescriptions, MovesMakeWalksAdvanceAndJumpsComeDown) {
    struct Case {
        const char* name;
        bool advances;  // every frame moves forward (negative MoveX: the pictures look left)
        int minHeight;  // 0: stays on the ground
    };
    const Case cases[] = {
        {"walk", true, 0},
        {"run", true, 0},
        {"walk_down", true, 0},
        {"jump", false, 60},
        {"salto", false, 60},
        {"walk_jump", true, 50},
        {"run_salto", true, 60},
        {"walk_jump_small", true, 30},
        {"run_salto_small", true, 40},
        {"default", false, 0},
    };
    for (const char* file : kHeroFiles) {
        pugi::xml_document document = LoadXml(file);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(file) + ": " + c.name);
            std::vector<pugi::xml_node> frames = Frames(Action(document.child("boot"), c.name));
            ASSERT_FALSE(frames.empty());
            // Both extremes start at the starting height, so lowest stays 0 unless the running
            // height drops below it.
            int sumX = 0, height = 0, highest = 0, lowest = 0;
            bool fell = false, roseAfterFalling = false;
            for (const pugi::xml_node& frame : frames) {
                const int moveX = Int(frame, "MoveX"), moveY = Int(frame, "MoveY");
                sumX += moveX;
                if (c.advances) {
                    // A single frame may stand still with MoveX 0; the check on the sum after the
                    // loop makes sure the action as a whole gets ahead.
                    EXPECT_LE(moveX, 0);
                }
                // Level frames change neither flag. MoveY 30, 30, 0, -30, -30 gives heights 30,
                // 60, 60, 30, 0 and passes with highest 60, while 30, -10, 10, -30 fails at its
                // third frame.
                fell = fell || moveY < 0;
                roseAfterFalling = roseAfterFalling || (fell && moveY > 0);
                height += moveY;
                highest = std::max(highest, height);
                lowest = std::min(lowest, height);
            }
            EXPECT_EQ(height, 0) << "ends at the height it started";
            EXPECT_EQ(lowest, 0) << "never sinks below the ground";
            EXPECT_FALSE(roseAfterFalling) << "one rise, then one fall";
            EXPECT_GE(highest, c.minHeight);
            if (c.minHeight == 0) {
                // With lowest also 0, this means the height never changes, so each MoveY of a
                // ground action must be 0.
                EXPECT_EQ(highest, 0);
            }
            if (c.advances) {
                // The average step must be longer than one pixel: 8 frames need a sum of -9 or
                // less. The cast comes before the minus sign because size() is unsigned and
                // negating it would wrap to a huge number.
                EXPECT_LT(sumX, -static_cast<int>(frames.size()));
            } else {
                // Single frames may sway sideways as long as the steps cancel out by the end.
                EXPECT_EQ(sumX, 0);
            }
        }
    }
}

TEST(HeroDescriptions, FallsAndJumpsUseStopFramesAndFootSegmentsAsTheFootingRulesNeed) {
    for (const char* file : kHeroFiles) {
        pugi::xml_document document = LoadXml(file);
        pugi::xml_node root = document.child("boot");
        SCOPED_TRACE(file);
        // A fall checks for the ground at every frame.
        for (const char* name : {"drop", "drop_move"}) {
            // An absent action gives no frames and so no checks here; the first test is the one
            // that demands that it exists.
            for (const pugi::xml_node& frame : Frames(Action(root, name))) {
                // The comparison is on the exact text "true", so an absent attribute, which reads
                // as empty text, counts as no stop.
                EXPECT_STREQ(frame.attribute("StopFrame").value(), "true") << name;
                EXPECT_GT(Int(frame, "BoundL"), 0) << name;
                EXPECT_LT(Int(frame, "MoveY"), 0) << name;
            }
        }
        // In the air a jump neither stops nor stands on anything; it lands on its last frame.
        for (const char* name :
             {"jump", "walk_jump", "salto", "run_salto", "walk_jump_small", "run_salto_small"}) {
            std::vector<pugi::xml_node> frames = Frames(Action(root, name));
            // Leaves room for a take-off, at least one frame in the air and a landing, and keeps
            // frames.back() valid below.
            ASSERT_GE(frames.size(), 3u);
            for (size_t i = 0; i < frames.size(); ++i) {
                const bool last = i + 1 == frames.size();
                const bool stop = std::string(frames[i].attribute("StopFrame").value()) == "true";
                // Checks both directions: the last frame must stop and no earlier one may, the
                // first included.
                EXPECT_EQ(stop, last) << name << " frame " << i;
                // The first frame is left out because a foot segment is allowed there. In a jump
                // of 6 frames, frames 1 to 4 must have none and frame 5 must have one.
                if (i > 0 && !last) {
                    EXPECT_EQ(Int(frames[i], "BoundL"), 0) << name << " frame " << i;
                }
            }
            EXPECT_GT(Int(frames.back(), "BoundL"), 0) << name;
        }
        // The strike lasts long enough for the attack test at frame 7.
        EXPECT_GE(Frames(Action(root, "udar")).size(), 8u);
        // Standing and walking can be left at once or at the next step.
        for (const char* name : {"default", "walk", "run", "idle1"}) {
            std::vector<pugi::xml_node> frames = Frames(Action(root, name));
            ASSERT_FALSE(frames.empty());
            // Only the first frame is tested; later frames are free to carry a stop or not.
            EXPECT_STREQ(frames[0].attribute("StopFrame").value(), "true") << name;
        }
    }
}

// Besides its own two actions, this checks the root's name, the same text that the first test
// looks up as an action in both hero files.
TEST(HelperDescription, WalksInAndNamesTheRescueFrameByItsBox) {
    pugi::xml_document document = LoadXml("helper1.xml");
    pugi::xml_node root = document.child("boot");
    ASSERT_TRUE(root);
    EXPECT_STREQ(root.attribute("type").value(), "helper");
    EXPECT_NE(std::string(root.attribute("name").value()).find("help"), std::string::npos);
    EXPECT_GT(Int(root, "param"), 0);
    for (const char* name : {"walk", "help"}) {
        pugi::xml_node action = Action(root, name);
        ASSERT_TRUE(action) << name;
        ExpectWellFormedAction(action, "helper1.xml");
    }
    int walked = 0;
    for (const pugi::xml_node& frame : Frames(Action(root, "walk"))) {
        walked += Int(frame, "MoveX");
    }
    // Stored facing left, the rescuer walks forward with a positive MoveX (mirrored when it comes from the
    // left).
    EXPECT_GT(walked, 0);
    pugi::xml_node help = Action(root, "help");
    // On this action X holds a frame number, not a pixel position. It must lie from 1 to the frame
    // count minus 1; an absent X would read as 0 and fail.
    const int rescueFrame = Int(help, "X");
    EXPECT_GT(rescueFrame, 0);
    EXPECT_LT(rescueFrame, static_cast<int>(Frames(help).size()));
}

}  // namespace

namespace {

// Every opponent and item carries the animations its kind's rules start.
TEST(ObjectDescriptions, EveryKindHasTheAnimationsItsRulesStart) {
    struct Case {
        const char* file;
        std::vector<const char*> animations;
    };
    // Each list is a minimum: further actions in a file are ignored.
    const Case cases[] = {
        {"objects/begun.xml", {"idle", "attack", "death"}},
        {"objects/bik.xml", {"idle", "attack", "death"}},
        {"objects/gruasha.xml", {"idle", "attack", "death"}},
        {"objects/ptica.xml", {"idle", "attack", "death"}},
        {"objects/strelok.xml", {"idle", "attack", "death", "wait", "boom"}},
        {"objects/super.xml", {"idle", "attack", "attackdead", "death"}},
        {"objects/kapkan.xml", {"idle", "death"}},
        {"objects/zhor.xml", {"idle", "start", "loop", "end"}},
    };
    for (const Case& c : cases) {
        pugi::xml_document document = LoadXml(c.file);
        pugi::xml_node root = document.child("boot");
        ASSERT_TRUE(root) << c.file;
        for (const char* name : c.animations) {
            pugi::xml_node action = Action(root, name);
            ASSERT_TRUE(action) << c.file << " has no " << name;
            pugi::xml_node anm = action.child("anm");
            ASSERT_TRUE(anm) << c.file << " " << name;
            // Only the frame count matters here, and LoadMovie fills it in before it decodes any
            // pixels.
            EXPECT_GT(LoadMovie(anm.attribute("src").value()).frameCount, 0) << c.file << " " << name;
        }
    }
    // The Super's special attack has its extra stop frame inside the movie.
    pugi::xml_document super = LoadXml("objects/super.xml");
    // The stop frame number sits on the anm element, not on the action or a frame.
    pugi::xml_node attackDead = Action(super.child("boot"), "attackdead").child("anm");
    const int nStop = Int(attackDead, "NStopFrame");
    EXPECT_GT(nStop, 0);
    // Frame numbers start at 0, so a movie of 12 frames allows 1 to 11.
    EXPECT_LT(nStop, LoadMovie(attackDead.attribute("src").value()).frameCount);
}

TEST(ObjectDescriptions, AtLeastOneAnimationDrawsABackgroundPictureThatExists) {
    pugi::xml_document document = LoadXml("objects/gruasha.xml");
    pugi::xml_node idle = Action(document.child("boot"), "idle");
    // Empty both for an absent attribute and for one without text, so the next line catches
    // either.
    const std::string fon = idle.attribute("fon").value();
    ASSERT_FALSE(fon.empty());
    levelart::Picture picture = levelart::LoadPicture(fon);
    ASSERT_TRUE(picture.ok) << fon;
    // Clear means pure blue in the palette, tested here at the top left corner.
    EXPECT_TRUE(picture.IsClear(0, 0)) << "see-through around the twig";
}

}  // namespace
