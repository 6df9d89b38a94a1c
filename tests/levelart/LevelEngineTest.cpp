// The game's own scene, barrier and actor code reads the drawn content: a disc packed like the real one.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "anim/Actor.h"
#include "anim/Layer.h"
#include "anim/Sprite.h"
#include "graphics/Display.h"
#include "graphics/Surface.h"
#include "levelart/LevelDisc.h"
#include "resources/Config.h"
#include "resources/XmlDoc.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"
#include "support/TestContext.h"
#include "world/Barrier.h"
#include "world/Scene.h"

namespace levelart {
namespace {

// The game's Config over the drawn disc: pictures from bmp.lib, descriptions from scr.lib.
class EngineDisc : public testing::Test {
  protected:
    // The ini file comes first because the context's config needs it to find the disc. Each
    // assertion is fatal, which keeps the test bodies from running with a null shared_.
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::is_regular_file(DiscFolder() / "bmp.lib"));
        folder_.Write("cci.ini", "[Param]\nMoot=" + DiscFolder().string() + "/\n");
        shared_ = std::make_unique<TestContext>(backend_);
        ASSERT_FALSE(shared_->config.Cancelled());
    }

    // Destruction runs from the bottom up, so backend_, which both the context and the display are
    // built on, goes last.
    TestBackend backend_;
    TempDir folder_{true};
    std::unique_ptr<TestContext> shared_;
    Display display_{backend_};
};

TEST_F(EngineDisc, ScenesBuildWithEveryPictureMovieAndBound) {
    for (const char* file : {"scene/meadow.xml", "scene/town.xml", "scene/winter.xml"}) {
        // The same description is read twice: here as plain XML from the drawn folder for the
        // expected values, and below through the game's config for the scene under test.
        pugi::xml_document xml = LoadXml(file);
        XmlDoc document(file, true, &shared_->config);
        ASSERT_TRUE(document.IsLoaded()) << file;
        Scene scene(shared_->context, display_, document);
        EXPECT_EQ(scene.LayerCount(), 5) << file;
        EXPECT_EQ(shared_->config.LevelWidth(), xml.document_element().attribute("width").as_int());
        for (const pugi::xml_node& layerXml : Elements(xml, "layer")) {
            Layer* layer = scene.FindLayer(layerXml.attribute("name").value());
            ASSERT_NE(layer, nullptr);
            // Every image and anm child should become one element of the layer, so their sum is
            // the expected element count.
            const size_t drawn =
                std::distance(layerXml.children("image").begin(), layerXml.children("image").end()) +
                std::distance(layerXml.children("anm").begin(), layerXml.children("anm").end());
            ASSERT_EQ(layer->Elements().size(), drawn) << file << " " << layerXml.attribute("name").value();
            for (const auto& element : layer->Elements()) {
                // The width check is what exposes a picture that failed to load, since the count
                // alone would still match.
                EXPECT_GT(element->Width(), 0) << file << ": a picture or movie did not load";
            }
        }
        Layer* work = scene.FindLayer("work");
        ASSERT_NE(work, nullptr);
        // Standing at the start marker, the feet are on the ground line.
        pugi::xml_node start = xml.document_element().child("opponents").child("opponent");
        // Takes the first opponent listed, so the scene must name its start marker before the
        // finish.
        const int x = start.attribute("x").as_int(), y = start.attribute("y").as_int();
        // The segment is 20 wide and centred on the marker: x 200 gives 190 to 210. The result
        // must be exactly 0, so a marker even one pixel off the ground line fails.
        EXPECT_EQ(work->GroundFromBounds(Segment{x - 10, y, 20}), 0) << file;
        // Everything the camera can show is covered: the sky picture is opaque.
        Surface surface(display_, 800, 600);
        // The fill colour acts as a mark: wherever it is still found after drawing, no layer has
        // painted.
        surface.Fill(Rect{0, 0, 800, 600}, 0x1234);
        // Scrolls to the far right end, where a layer that is too short would leave a gap. A level
        // 3200 wide is scrolled by 2400.
        scene.SetScroll(shared_->config.LevelWidth() - 800, 0);
        // The layers are drawn from the farthest to the nearest, so nearer ones cover those behind
        // them.
        for (const char* name : {"back", "medium", "work", "front1", "front"}) {
            scene.DrawLayer(name, surface, Rect{0, 0, 800, 600});
        }
        int unpainted = 0;
        // Every seventh pixel both ways is sampled, 86 rows of 115 points, so a gap narrower than
        // 7 pixels can slip through.
        for (int py = 0; py < 600; py += 7) {
            for (int px = 0; px < 800; px += 7) {
                unpainted += surface.PixelAt(px, py) == 0x1234;
            }
        }
        EXPECT_EQ(unpainted, 0) << file;
    }
}

TEST_F(EngineDisc, BarriersComeUpWithTheirKindAndBounds) {
    Layer work(shared_->context, 100, 100, 0);
    work.SetScroll(0, 0);
    int made = 0;
    for (int scene = 1; scene <= 3; ++scene) {
        pugi::xml_document catalogue = LoadXml("scene/Barriers" + std::to_string(scene) + ".xml");
        for (const pugi::xml_node& item : Elements(catalogue, "item")) {
            const std::string file = item.attribute("name").value();
            pugi::xml_document xml = LoadXml(file);
            // All barriers are made in the one work layer at the same spot; each is checked right
            // after it is made, and the pointer is not freed here.
            Sprite* barrier = CreateBarrier(work, file, 400, 300);
            ASSERT_NE(barrier, nullptr) << file;
            // The kind the game reports must equal the type written in the XML, so the raw number
            // is compared without a table of its own.
            EXPECT_EQ(barrier->Kind(), xml.document_element().child("image").attribute("type").as_int())
                << file;
            EXPECT_EQ(barrier->Bounds().size(), Elements(xml, "bound").size()) << file;
            ++made;
        }
    }
    // Eighteen is six for each of the three scenes, but only the total is checked. It also catches
    // catalogues that did not load, for which the loop would simply run zero times.
    EXPECT_GE(made, 18);
}

TEST_F(EngineDisc, EveryObjectLoadsEveryAnimationFromItsMovies) {
    Layer work(shared_->context, 100, 100, 0);
    work.SetScroll(0, 0);
    int actions = 0;
    for (const char* catalogueName : {"scene/Opponents1.xml", "scene/Opponents2.xml", "scene/Opponents3.xml",
                                      "scene/Bonuses.xml", "scene/mines.xml"}) {
        pugi::xml_document catalogue = LoadXml(catalogueName);
        for (const pugi::xml_node& item : Elements(catalogue, "item")) {
            const std::string file = item.attribute("name").value();
            pugi::xml_document xml = LoadXml(file);
            // Each description gets an actor of its own, so no animation carries over from the
            // object before.
            Actor actor(shared_->context, file, 400, 300, &work, "");
            for (const pugi::xml_node& action : xml.document_element().children("action")) {
                // The names come from the XML itself, so an action added to a description is
                // tested without a change here.
                Animation* animation = actor.FindAnimation(action.attribute("name").value());
                ASSERT_NE(animation, nullptr) << file << " " << action.attribute("name").value();
                EXPECT_GE(animation->FrameCount(), 4) << file << " " << action.attribute("name").value();
                ++actions;
            }
            // An animation is chosen before asking for the current frame, so every object in these
            // catalogues needs an "idle" action with a frame that can be shown.
            actor.SetAnimation("idle", false, false);
            AnimationFrame frame;
            EXPECT_TRUE(actor.CurrentFrame(frame)) << file;
        }
    }
    // Guards against passing on nothing: a catalogue that fails to load has no items and would
    // otherwise go unnoticed.
    EXPECT_GT(actions, 50);
}

}  // namespace
}  // namespace levelart
