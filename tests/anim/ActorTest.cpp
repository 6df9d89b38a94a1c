/*
 * Checks Actor's animation requests, frame clock, drawing and its probes against the ground and
 * barriers of a Layer. The fixture describes one man with several actions and builds a layer with
 * a gap in the ground and a solid box. SetAnimation picks the action and the current frame then
 * supplies the picture, key point, foot segment and box that Draw, FootProbe, GroundBelow and
 * ScreenRect use, whereas BarrierContact is handed its frame. Time comes from the disc's backend,
 * so tests set the clock by hand before they advance it.
 */
#include "anim/Actor.h"

#include <gtest/gtest.h>

#include <memory>

#include "anim/AnimFixtures.h"
#include "anim/FileValues.h"
#include "anim/Layer.h"
#include "anim/Sprite.h"
#include "graphics/Bitmap.h"

namespace {

using fixtures::Filled;

// Columns 0..63 hold the indices 64..127, so a drawn pixel tells which column it came from.
std::vector<std::string> Columns() {
    std::string row;
    // The highest value is 64 + 63 = 127, which still fits a signed char, and none is 0, so a
    // drawn column can be told from an untouched screen.
    for (int c = 0; c < 64; ++c)
        row.push_back(static_cast<char>(64 + c));
    return {row, row};
}

class ActorTest : public testing::Test {
  protected:
    void SetUp() override {
        disc.AddBitmap("man.bmp", Filled(20, 40, 'M'));
        disc.AddBitmap("cols.bmp", Columns());
        disc.AddBitmap("box.bmp", Filled(40, 40, 'X'));
        // The actions differ in what the probes need. The first two idle frames have a foot
        // segment, given by BoundY and BoundL, while walk has none; boxed has both a segment and a
        // frame box, and air has a box but no segment. Key (10, 40) on the 20 by 40 picture puts
        // the actor's position at the middle of its bottom edge.
        disc.AddXml(
            "man.xml",
            "<boot name='Man' type='hero'>"
            "<action name='idle' FrameRate='10'>"
            "<frame src='man.bmp' KeyX='10' KeyY='40' BoundY='40' BoundL='20'/>"
            "<frame src='man.bmp' KeyX='10' KeyY='40' BoundY='40' BoundL='20' StopFrame='true'/>"
            "<frame src='man.bmp' KeyX='10' KeyY='40'/></action>"
            "<action name='walk' FrameRate='10'><frame src='man.bmp'/></action>"
            "<action name='boxed' FrameRate='10'>"
            "<frame src='man.bmp' KeyX='10' KeyY='40' BoundY='40' BoundL='20' x='0' y='0' w='20' h='40'/>"
            "<frame src='man.bmp' KeyX='10' KeyY='40' BoundY='40' BoundL='20' x='0' y='0' w='5' h='40'/>"
            "</action>"
            "<action name='air' FrameRate='10'>"
            "<frame src='man.bmp' KeyX='10' KeyY='40' x='0' y='0' w='20' h='40'/></action>"
            "<action name='cols' FrameRate='1'><frame src='cols.bmp' KeyX='32' KeyY='2'/></action>"
            "</boot>");
        ASSERT_TRUE(disc.Open());
        // Ground from 0 to 200 and from 250 to 800 at height 100; a solid box standing on it at x 300.
        layer = std::make_unique<Layer>(disc.Context(), 100, 100, 0);
        layer->AddBound(0, 100, 200);
        layer->AddBound(250, 100, 550);
        Sprite* box =
            layer->AddImage(300, 100, disc.Context().Bitmaps().Acquire("box.bmp"), Sprite::kSolid, false);
        ASSERT_NE(box, nullptr);
        // The line's offset is taken from the picture's top, so the box, 40 high and standing at
        // 100, offers a surface at height 140.
        box->AddBound(0, 0, 40);
        layer->SetScroll(0, 0);
        actor = std::make_unique<Actor>(disc.Context(), "man.xml", 100, 100, layer.get(), "");
    }

    void TearDown() override {
        // The actor works with a plain pointer to the layer, so it goes first. The disc, whose
        // context both were built with, outlives them as a member.
        actor.reset();
        layer.reset();
    }

    fixtures::DataDisc disc;
    std::unique_ptr<Layer> layer;
    std::unique_ptr<Actor> actor;
};

TEST_F(ActorTest, AnUnknownNameChangesNothing) {
    actor->SetAnimation("fly", false, false);
    EXPECT_EQ(actor->Current(), nullptr);
    EXPECT_FALSE(actor->IsPlaying());
    EXPECT_EQ(actor->CurrentPicture(), nullptr);

    disc.backend.now = 5000;
    actor->SetAnimation("idle", true, false);
    ASSERT_NE(actor->Current(), nullptr);
    EXPECT_EQ(actor->Current()->Name(), "idle");
    EXPECT_TRUE(actor->IsPlaying());
    EXPECT_TRUE(actor->Facing());
    EXPECT_EQ(actor->FrameIndex(), 0);
    EXPECT_EQ(actor->Current()->CurrentIndex(), 0);
    // The start time is taken from the backend clock at the moment the animation is set.
    EXPECT_EQ(actor->StartTime(), 5000u);

    // With playing off the request is not queued but looked up at once. The failed lookup must
    // leave both the current animation and the stopped state alone.
    actor->SetPlaying(false);
    actor->SetAnimation("fly", false, false);
    EXPECT_EQ(actor->Current()->Name(), "idle");
    EXPECT_FALSE(actor->IsPlaying());
}

TEST_F(ActorTest, RequestsQueueWhileAnAnimationPlays) {
    struct Case {
        const char* name;
        bool facing;
        bool queued;
    };
    // Repeating the current name and facing queues nothing, but a change of either one does. An
    // unknown name such as "fly" is queued too, so a pending name is no proof that the animation
    // exists.
    const Case cases[] = {
        {"idle", false, false}, {"idle", true, true}, {"walk", false, true}, {"fly", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.facing ? " mirrored" : ""));
        // Each case needs its own actor, since a request left pending by one would still be set in
        // the next.
        Actor fresh(disc.Context(), "man.xml", 0, 0, layer.get(), "");
        fresh.SetAnimation("idle", false, false);
        fresh.SetAnimation(c.name, c.facing, false);
        EXPECT_EQ(fresh.Current()->Name(), "idle");
        EXPECT_FALSE(fresh.Facing());
        EXPECT_EQ(fresh.PendingSet(), c.queued);
        if (c.queued) {
            EXPECT_EQ(fresh.PendingName(), c.name);
            EXPECT_EQ(fresh.PendingFacing(), c.facing);
        }
    }
    // The subclass applies the queued request by clearing playing first.
    actor->SetAnimation("idle", false, false);
    actor->SetAnimation("walk", true, false);
    // While playing is set, SetAnimation would only queue the request again. Clearing it first
    // lets the call take effect, which also drops the pending request.
    actor->SetPlaying(false);
    actor->SetAnimation(actor->PendingName(), actor->PendingFacing(), false);
    EXPECT_EQ(actor->Current()->Name(), "walk");
    EXPECT_TRUE(actor->Facing());
    EXPECT_FALSE(actor->PendingSet());
}

class RenamingActor : public Actor {
  public:
    using Actor::Actor;
    // The name arrives by reference, so an override can swap it before the animation is looked up.
    bool OnAnimation(std::string& name, bool) override {
        if (name == "stand")
            name = "walk";
        return true;
    }
};

TEST_F(ActorTest, OnAnimationMayRenameTheRequest) {
    RenamingActor renaming(disc.Context(), "man.xml", 0, 0, layer.get(), "");
    // The description has no "stand", so a current animation exists only because the hook ran
    // before the lookup.
    renaming.SetAnimation("stand", false, false);
    ASSERT_NE(renaming.Current(), nullptr);
    EXPECT_EQ(renaming.Current()->Name(), "walk");
}

TEST_F(ActorTest, TheFrameClockAdvancesAndLoops) {
    disc.backend.now = 1000;
    actor->SetAnimation("idle", false, false);
    struct Step {
        uint32_t at;
        Actor::ClockStep step;
        int frame;
        bool stop;
    };
    // At rate 10 a frame lasts 100 ms, but each change comes 20 ms early counted from the start
    // time: the steps fall at 80, 180 and 280 ms after 1000. The loop at 1280 restarts the count
    // there, so frame 1 returns at 1360 and not at 1380.
    const Step steps[] = {
        {1000, Actor::ClockStep::Same, 0, false},     {1079, Actor::ClockStep::Same, 0, false},
        {1080, Actor::ClockStep::Advanced, 1, true},  {1179, Actor::ClockStep::Same, 1, true},
        {1180, Actor::ClockStep::Advanced, 2, false}, {1280, Actor::ClockStep::Looped, 0, false},
        {1300, Actor::ClockStep::Same, 0, false},     {1360, Actor::ClockStep::Advanced, 1, true},
    };
    for (const Step& s : steps) {
        disc.backend.now = s.at;
        EXPECT_EQ(actor->AdvanceClock(), s.step) << "at " << s.at;
        EXPECT_EQ(actor->FrameIndex(), s.frame) << "at " << s.at;
        AnimationFrame frame;
        ASSERT_TRUE(actor->CurrentFrame(frame));
        EXPECT_EQ(frame.stop, s.stop) << "at " << s.at;
    }
    EXPECT_EQ(actor->StartTime(), 1280u);
    // This actor never gets an animation, so the clock has nothing to advance and reports None.
    Actor still(disc.Context(), "", 0, 0, nullptr, "");
    EXPECT_EQ(still.AdvanceClock(), Actor::ClockStep::None);
}

TEST_F(ActorTest, DrawingClipsAndMirrors) {
    struct Case {
        bool mirrored;
        int x;
        std::vector<std::pair<int, uint16_t>> row;  // screen column, expected pixel
    };
    // The key is at the middle of the 64 columns, so mirroring keeps the place. At x 10 the left
    // edge is -22: screen column 0 shows source column 22, or 63 - 22 = 41 when mirrored. At x 790
    // the left edge is 758, so column 799 shows source column 41.
    const Case cases[] = {
        // Not mirrored: 22 columns are cut off, the copy starts at source column 22.
        {false, 10, {{0, 64 + 22}, {41, 64 + 63}, {42, 0}}},
        // Mirrored: the same place, the picture read right to left.
        {true, 10, {{0, 64 + 41}, {41, 64 + 0}, {42, 0}}},
        {false, 400, {{368, 64}, {431, 127}, {367, 0}, {432, 0}}},
        {true, 400, {{368, 127}, {431, 64}}},
        // Right edge: only what lies on screen is copied.
        {false, 790, {{758, 64}, {799, 64 + 41}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + (c.mirrored ? " mirrored" : ""));
        fixtures::Screen screen;
        Actor drawn(disc.Context(), "man.xml", c.x, 100, layer.get(), "");
        drawn.SetAnimation("cols", c.mirrored, false);
        drawn.Draw(screen.surface);
        for (const auto& [column, pixel] : c.row) {
            EXPECT_EQ(screen.At(column, 498), pixel) << "column " << column;
            EXPECT_EQ(screen.At(column, 499), pixel) << "column " << column;
        }
        // The picture is two rows high and ends at height 100, filling rows 498 and 499; the rows
        // next to them must stay empty.
        EXPECT_EQ(screen.At(c.x, 497), 0);
        EXPECT_EQ(screen.At(c.x, 500), 0);
        Rect rect;
        ASSERT_TRUE(drawn.ScreenRect(rect));
        // The rectangle is not clipped to the screen: for x 10 it starts at -22, and for x 790 it
        // ends at 822.
        EXPECT_EQ(rect.left, c.x - 32);
        EXPECT_EQ(rect.top, 498);
        EXPECT_EQ(rect.right, c.x + 32);
        EXPECT_EQ(rect.bottom, 500);
    }
}

TEST_F(ActorTest, HiddenOrFrameLessActorsDrawNothing) {
    fixtures::Screen screen;
    Rect rect{1, 2, 3, 4};
    EXPECT_FALSE(actor->ScreenRect(rect));
    // A failed call leaves the caller's rectangle as it was.
    EXPECT_EQ(rect.left, 1);
    actor->Draw(screen.surface);
    actor->SetAnimation("cols", false, false);
    actor->SetVisible(false);
    actor->Draw(screen.surface);
    actor->SetVisible(true);
    // At x -100 the picture spans -132 to -68, wholly left of the screen.
    actor->SetPosition(-100, 100);
    actor->Draw(screen.surface);
    // The screen was never cleared, so this one scan covers the three draws above. Steps of 7
    // cannot jump over a picture 64 columns wide.
    for (int x = 0; x < 800; x += 7)
        EXPECT_EQ(screen.At(x, 498), 0) << x;
}

TEST_F(ActorTest, FootProbeFindsGroundAndBarriers) {
    struct Case {
        const char* what;
        int x;
        int y;
        int above;
        int below;
        bool overGround;
    };
    // Distances go from the feet to the nearest surface each way, and kNoSurface means there is
    // none. Inside the box at height 120, its top at 140 is 20 above and the ground at 100 is 20
    // below. Standing exactly on the box gives 0 both ways, while on the ground line only the
    // distance below is 0. The last column is false where the box carries the feet, and stays true
    // over the gap, where nothing does.
    const Case cases[] = {
        {"above the ground line", 100, 130, kNoSurface, 30, true},
        {"on the ground line", 100, 100, kNoSurface, 0, true},
        {"under the ground line", 100, 80, 20, kNoSurface, true},
        {"over the gap", 215, 130, kNoSurface, kNoSurface, true},
        {"above the box", 320, 150, kNoSurface, 10, false},
        {"on the box", 320, 140, 0, 0, false},
        {"inside the box", 320, 120, 20, 20, true},
        {"beyond the box", 400, 150, kNoSurface, 50, true},
    };
    actor->SetAnimation("idle", false, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from -1, which no case expects, shows up an output that the probe failed to
        // write.
        int above = -1;
        int below = -1;
        ASSERT_TRUE(actor->FootProbe(c.x, c.y, above, below));
        EXPECT_EQ(above, c.above);
        EXPECT_EQ(below, c.below);
        EXPECT_EQ(actor->OverGround(), c.overGround);
    }
    int above = 0;
    int below = 0;
    // Probes over plain ground again, because GroundHeight is read from the actor after a probe
    // and the loop ended elsewhere.
    actor->FootProbe(100, 130, above, below);
    EXPECT_EQ(actor->GroundHeight(), 100);
}

TEST_F(ActorTest, AFrameWithoutFootSegmentNeitherLandsNorIsHeld) {
    int above = 0;
    int below = 0;
    int distance = 0;
    // With no animation there is no frame, so both probes return false. The walk frame below does
    // exist but has no foot segment: the probes then succeed and report kNoSurface.
    EXPECT_FALSE(actor->FootProbe(100, 130, above, below));
    EXPECT_FALSE(actor->GroundBelow(100, 130, distance));
    actor->SetAnimation("walk", false, false);
    ASSERT_TRUE(actor->FootProbe(100, 130, above, below));
    EXPECT_EQ(above, kNoSurface);
    EXPECT_EQ(below, kNoSurface);
    ASSERT_TRUE(actor->GroundBelow(100, 130, distance));
    EXPECT_EQ(distance, kNoSurface);
}

// The result is signed: feet at 130 are 30 above the line at 100, and feet at 60 give -40. At x
// 185 the 20-wide segment covers 195..215 and still overlaps ground that ends at 200. At x 195 it
// covers 205..225, inside the gap, and the result is -kNoSurface, the opposite sign to that of a
// frame without a segment.
TEST_F(ActorTest, GroundBelowIsTheHeightAboveTheGroundLine) {
    actor->SetAnimation("idle", false, false);
    struct Case {
        int x;
        int y;
        int distance;
    };
    // The segment starts at x + KeyX - BoundX = x + 10.
    const Case cases[] = {
        {100, 130, 30}, {100, 60, -40}, {185, 130, 30}, {195, 130, -kNoSurface}, {250, 130, 30}};
    for (const Case& c : cases) {
        int distance = 0;
        ASSERT_TRUE(actor->GroundBelow(c.x, c.y, distance));
        EXPECT_EQ(distance, c.distance) << c.x << ", " << c.y;
    }
}

TEST_F(ActorTest, BarrierContactUsesAShortenedBox) {
    // The box's column runs from (300, 460) to (340, 500); the man is 20 by 40 with his top 40 above y.
    struct Case {
        const char* animation;
        int frame;
        bool mirrored;
        int x;
        int y;
        bool left;
        bool right;
    };
    // At y 130 the picture covers rows 430..470, and cutting 20 from the bottom leaves 430..450,
    // short of the column's top at 460. At y 115 the cut box is 445..465 and touches. The boxed
    // frame loses 10 rows, so y 135 ends at 455 and misses while y 125 ends at 465 and hits. The
    // same box in the air keeps its full height and reaches 465 at y 135.
    const Case cases[] = {
        // A whole-picture box is cut by 20 rows: picture rows 430..470 reach the box, the contact box does
        // not.
        {"idle", 0, false, 305, 130, false, false},
        {"idle", 0, false, 305, 115, false, true},
        // A frame box with feet is cut by 10 rows; in the air, without feet, it is not cut.
        {"boxed", 0, false, 305, 135, false, false},
        {"boxed", 0, false, 305, 125, false, true},
        {"air", 0, false, 305, 135, false, true},
        // A five-column frame box at the picture's left edge, or at its right edge when mirrored.
        {"boxed", 1, false, 295, 115, false, false},
        // Mirrored, the box lies inside the column and touches it with its left edge.
        {"boxed", 1, true, 295, 115, true, false},
        // Coming from the other side.
        {"idle", 0, false, 345, 115, true, false},
        {"idle", 0, false, 365, 115, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " " + std::to_string(c.x) + ", " + std::to_string(c.y));
        AnimationFrame frame;
        // The frame is taken straight from the animation, so the contact test needs nothing to be
        // playing.
        ASSERT_TRUE(actor->FindAnimation(c.animation)->GetFrame(c.frame, frame));
        // Both flags start as true, so the call has to clear the side that is not touched.
        bool left = true;
        bool right = true;
        EXPECT_EQ(actor->BarrierContact(Point{c.x, c.y}, frame, c.mirrored, left, right, false),
                  c.left || c.right);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
    }
}

TEST_F(ActorTest, BarrierContactIgnoresTheActorsOwnObstacle) {
    Sprite* box = layer->Elements().front().get();
    AnimationFrame frame;
    ASSERT_TRUE(actor->FindAnimation("idle")->GetFrame(0, frame));
    bool left = false;
    bool right = false;
    actor->SetIgnoredElement(box);
    // The same frame at (305, 115) touches on its right in the table above, so the missing contact
    // here comes from the ignored element.
    EXPECT_FALSE(actor->BarrierContact(Point{305, 115}, frame, false, left, right, true));
    EXPECT_FALSE(left || right);
}

// Feeds integer extremes through every step that does arithmetic on frame data. The numbers are
// limited when the description is read, so later sums of a few of them stay within int.
TEST_F(ActorTest, ExtremeFrameNumbersStayInRange) {
    disc.AddXml("wild.xml",
                "<boot><action name='w' FrameRate='2147483647' X='2147483647' W='2147483647'>"
                "<frame src='man.bmp' KeyX='-2147483648' KeyY='2147483647' BoundX='2147483647'"
                " BoundY='-2147483648' BoundL='2147483647' MoveX='2147483647' x='2147483647' w='2147483647'/>"
                "</action></boot>");
    Actor wild(disc.Context(), "wild.xml", 400, 300, layer.get(), "");
    wild.SetAnimation("w", true, false);
    AnimationFrame frame;
    ASSERT_TRUE(wild.CurrentFrame(frame));
    EXPECT_EQ(frame.keyX, -anim::kCoordinateLimit);
    // The position and the width are each held to the limit before they are added, so the right
    // edge can reach twice the limit but no more.
    EXPECT_EQ(frame.box.right, 2 * anim::kCoordinateLimit);
    EXPECT_EQ(wild.Current()->Box().right, 2 * anim::kCoordinateLimit);
    int above = 0;
    int below = 0;
    int distance = 0;
    EXPECT_TRUE(wild.FootProbe(400, 300, above, below));
    EXPECT_TRUE(wild.GroundBelow(400, 300, distance));
    bool left = false;
    bool right = false;
    // Neither this result nor the picture drawn below is checked; the calls only have to get
    // through the extreme values.
    wild.BarrierContact(Point{400, 300}, frame, true, left, right, true);
    fixtures::Screen screen;
    wild.Draw(screen.surface);
    // The largest clock value gives a huge elapsed time, and the index must still stay on the
    // animation's only frame.
    disc.backend.now = 0xFFFFFFFFu;
    wild.AdvanceClock();
    EXPECT_EQ(wild.FrameIndex(), 0);
}

}  // namespace
