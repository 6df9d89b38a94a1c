/*
 * Builds the XML texts and the disc that the World tests share, and looks up what a loaded World
 * holds. The text functions just join strings: ActorXml describes an object, while OpponentXml and
 * BarrierXml make the elements that LevelXml puts into its containers. SetUp fills the disc and
 * creates a World without a level, so a test calls AddLevel and LoadLevel before it looks for
 * actors or barriers. The pointers handed back still belong to the World.
 */
#include <gtest/gtest.h>

#include "world/WorldFixture.h"

#include "actors/Opponent.h"
#include "anim/Layer.h"
#include "anim/Sprite.h"

namespace worldfix {

// The arguments go into single-quoted attributes unescaped, so a quote or an ampersand in a name
// would break the document.
std::string ActorXml(const std::string& name, const std::string& type, int depth, int param) {
    return "<boot name='" + name + "' type='" + type + "' depth='" + std::to_string(depth) + "' param='" +
           std::to_string(param) +
           "'><action name='idle' FrameRate='10'>"
           "<frame src='man.bmp' KeyX='10' KeyY='40' BoundY='40' BoundL='20'/></action></boot>";
}

std::string LevelXml(const std::string& opponents, const std::string& barriers, bool withOpponents,
                     bool withBarriers) {
    std::string text =
        "<?xml version='1.0' encoding='windows-1251'?>\n"
        "<boot width='2400' id='4' name='Test'><!-- kept comment --><extra keep='yes'><inner/></extra>"
        "<layer name='back' DepthPercent='50'/>"
        "<layer name='work' DepthPercent='100'><bound x='0' y='100' len='2400'/></layer>";
    // Without its flag a container is missing altogether, which Save treats differently from an
    // empty one.
    if (withOpponents)
        text += "<opponents>" + opponents + "</opponents>";
    if (withBarriers)
        text += "<barriers>" + barriers + "</barriers>";
    return text + "</boot>";
}

std::string OpponentXml(const std::string& src, int x, int y, int direction) {
    return "<opponent src='" + src + "' x='" + std::to_string(x) + "' y='" + std::to_string(y) +
           "' direction='" + std::to_string(direction) + "'/>";
}

std::string BarrierXml(const std::string& src, int x, int y, int type) {
    return "<barrier src='" + src + "' x='" + std::to_string(x) + "' y='" + std::to_string(y) + "' type='" +
           std::to_string(type) + "'/>";
}

void WorldTest::SetUp() {
    using fixtures::Filled;
    // Each picture is filled with its own letter, so a test can tell from one screen pixel what
    // was drawn there. Pictures are added before Open; one added later needs the disc opened
    // again.
    disc.AddBitmap("man.bmp", Filled(20, 40, 'M'));
    disc.AddBitmap("box.bmp", Filled(40, 40, 'X'));
    disc.AddBitmap("tall.bmp", Filled(40, 80, 'T'));
    disc.AddBitmap("wall.bmp", Filled(40, 200, 'W'));
    disc.AddBitmap("plank.bmp", Filled(80, 10, 'P'));
    ASSERT_TRUE(disc.Open());
    disc.AddXml("box.xml", "<boot><image dib='box.bmp'/><bound x='0' y='0' len='40'/></boot>");
    disc.AddXml("tall.xml", "<boot><image dib='tall.bmp'/><bound x='0' y='0' len='40'/></boot>");
    disc.AddXml("wall.xml", "<boot><image dib='wall.bmp'/><bound x='0' y='0' len='40'/></boot>");
    disc.AddXml("plank.xml", "<boot><image dib='plank.bmp' type='2'/><bound x='0' y='0' len='80'/></boot>");
    const std::pair<const char*, const char*> actors[] = {
        {"walker", "moving"},   {"flyer", "fly"},   {"mine", "mina"},   {"bonus", "bonus"},
        {"helper", "helper"},   {"boom", "boom"},   {"start", "start"}, {"finish", "finish"},
        {"susp", "suspended"},  {"a", "nomoving"},  {"b", "nomoving"},  {"c", "nomoving"},
        {"catcher", "catcher"}, {"medal", "medal"},
    };
    for (const auto& [name, type] : actors)
        disc.AddXml(std::string(name) + ".xml", ActorXml(name, type));
    disc.AddXml("front.xml", ActorXml("front", "nomoving", 1));
    disc.AddXml("hero.xml", ActorXml("Hero", "hero"));
    // The World comes last because it is built over the context of the opened disc.
    world = std::make_unique<World>(disc.Context(), screen.display);
}

bool WorldTest::LoadLevel(const std::string& name) {
    return world->Load("scene/" + name, true);
}

// With several actors of one name this gives the one nearest the front of the list, and null when
// there is none.
Opponent* WorldTest::FindActor(const std::string& name) const {
    for (const auto& actor : world->Actors()) {
        if (actor->Name() == name)
            return actor.get();
    }
    return nullptr;
}

std::vector<Sprite*> WorldTest::Barriers() const {
    std::vector<Sprite*> found;
    if (!world->GetWorkLayer())
        return found;
    // The work layer's elements may be of other kinds too, so the kind decides what counts as a
    // barrier.
    for (const auto& element : world->GetWorkLayer()->Elements()) {
        if (element->Kind() == Sprite::kSolid || element->Kind() == Sprite::kWalkOn)
            found.push_back(element.get());
    }
    return found;
}

// A walker at 200, 100 covers columns 190 to 210 and rows 460 to 500, which gives the point 200,
// 480. A failed PictureRect marks the test as failed but does not stop it.
Point WorldTest::PointOn(const Opponent& actor) const {
    Rect place;
    EXPECT_TRUE(actor.PictureRect(place));
    return Point{place.left + place.Width() / 2, place.top + place.Height() / 2};
}

}  // namespace worldfix
