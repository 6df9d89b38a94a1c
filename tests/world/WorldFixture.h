#pragma once

#include <memory>
#include <string>

#include "anim/AnimFixtures.h"
#include "world/World.h"

class Opponent;
class Sprite;

// A small data disc for the World: a 2400-pixel level whose work layer has a ground line at height 100,
// barrier descriptions and actor descriptions of every kind the constructor treats apart.
namespace worldfix {

// An actor description with one still "idle" frame of man.bmp (20x40, reference point at the middle of its
// bottom edge, foot segment along the bottom).
std::string ActorXml(const std::string& name, const std::string& type, int depth = 0, int param = 0);
// A level document: the scene header and layers, then the given opponents and barriers elements inside
// their containers (each container left out when its flag says so).
std::string LevelXml(const std::string& opponents, const std::string& barriers, bool withOpponents = true,
                     bool withBarriers = true);
std::string OpponentXml(const std::string& src, int x, int y, int direction = 0);
std::string BarrierXml(const std::string& src, int x, int y, int type = 1);

class WorldTest : public testing::Test {
  protected:
    void SetUp() override;

    // Writes scene/<name> with the given document.
    void AddLevel(const std::string& name, const std::string& text) { disc.AddXml("scene/" + name, text); }
    // Loads scene/<name> into a new World; false when it did not load.
    bool LoadLevel(const std::string& name);
    Opponent* FindActor(const std::string& name) const;
    // The placed barriers of the work layer, newest first.
    std::vector<Sprite*> Barriers() const;
    // A screen point on an opaque pixel of the actor's picture.
    Point PointOn(const Opponent& actor) const;

    fixtures::DataDisc disc;
    fixtures::Screen screen;
    std::unique_ptr<World> world;
};

}  // namespace worldfix
