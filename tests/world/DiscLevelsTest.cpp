/*
 * Fills every scene listed on the built disc with the items of its catalogues, draws it, saves it
 * and loads it back, comparing the counts. SetUp opens the disc and builds one World, which is
 * reused from scene to scene. A scene has to be loaded before its barrier and opponent catalogues
 * are read, because their file names contain its id.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "actors/Opponent.h"
#include "anim/AnimFixtures.h"
#include "anim/Layer.h"
#include "anim/Sprite.h"
#include "platform/PngWriter.h"
#include "resources/Config.h"
#include "resources/XmlDoc.h"
#include "support/BuiltDisc.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"
#include "world/World.h"

// The scenes and catalogues of the built data disc, loaded, filled and saved by the World.
namespace {

class DiscLevelsTest : public testing::Test {
  protected:
    void SetUp() override {
        shared = OpenBuiltDisc(backend, dir, BW_DISC_DIR);
        // The skip returns from SetUp at once and keeps the test body from running, so config and
        // world stay null.
        if (!shared)
            GTEST_SKIP() << "no data disc at " << BW_DISC_DIR << " (build the disc target)";
        config = &shared->config;
        ASSERT_FALSE(config->Cancelled());
        world = std::make_unique<World>(shared->context, screen.display);
    }
    // Destroys the World while the context and display it was built with still exist. After a skip
    // it is null, which reset accepts.
    void TearDown() override { world.reset(); }

    std::vector<std::string> Items(const std::string& catalogue) const {
        std::vector<std::string> names;
        const XmlDoc document(catalogue, true, config);
        for (XmlNode item : document.ElementsByTagName("item"))
            names.push_back(XmlDoc::Attribute(item, "name"));
        return names;
    }

    size_t BarrierCount() const {
        size_t count = 0;
        // Elements without a name are left out, so the count rises by one for each barrier placed.
        for (const auto& element : world->GetWorkLayer()->Elements())
            count += element->Name().empty() ? 0 : 1;
        return count;
    }

    TempDir dir{true};
    TestBackend backend;
    fixtures::Screen screen;
    std::unique_ptr<TestContext> shared;
    Config* config = nullptr;
    std::unique_ptr<World> world;
};

TEST_F(DiscLevelsTest, EveryCatalogueItemPlacesInEveryScene) {
    const std::vector<std::string> scenes = Items("scene/Scenes.xml");
    ASSERT_FALSE(scenes.empty());
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        // A catalogue scene is loaded with true, the saved level further down with false.
        ASSERT_TRUE(world->Load(scene, true));
        ASSERT_NE(world->GetWorkLayer(), nullptr);
        EXPECT_GE(world->GetLevelWidth(), 800);
        const int id = world->GetSceneId();
        EXPECT_GE(world->Actors().size(), 2u);  // the start and finish markers
        for (const auto& actor : world->Actors())
            EXPECT_TRUE(actor->Kind() == Opponent::kStart || actor->Kind() == Opponent::kFinish);

        for (const std::string& barrier : Items("scene/Barriers" + std::to_string(id) + ".xml")) {
            SCOPED_TRACE(barrier);
            const size_t before = BarrierCount();
            world->PlaceBarrier(barrier);
            EXPECT_EQ(BarrierCount(), before + 1);
        }
        for (const char* catalogue : {"scene/Bonuses.xml", "scene/mines.xml"}) {
            for (const std::string& actor : Items(catalogue)) {
                SCOPED_TRACE(actor);
                const size_t before = world->Actors().size();
                world->PlaceActor(actor, false);
                // The level has its start and finish already: another one moves it.
                const bool marker = actor == "objects/start.xml" || actor == "objects/finish.xml";
                // Placing objects/start.xml leaves the count at before, while an item that is not
                // a marker makes it before + 1.
                ASSERT_EQ(world->Actors().size(), before + (marker ? 0 : 1));
            }
        }
        for (const std::string& actor : Items("scene/Opponents" + std::to_string(id) + ".xml")) {
            SCOPED_TRACE(actor);
            const size_t before = world->Actors().size();
            world->PlaceActor(actor, true);
            ASSERT_EQ(world->Actors().size(), before + 1);
        }
        for (const auto& actor : world->Actors()) {
            SCOPED_TRACE(actor->FileName());
            EXPECT_NE(actor->Kind(), Opponent::kUnknown);
            EXPECT_NE(actor->Current(), nullptr);  // shows a picture
            // Placed in the middle of the screen, nothing leaves the level upward or downward.
            EXPECT_GE(actor->Y(), 0);
            EXPECT_LE(actor->Y(), 600);
        }
        world->Draw(screen.surface, Rect{0, 0, 800, 600});
        // Pictures are written only when this variable names a folder. A scene with id 3 gives
        // scene3.png there, and the result of the write is not checked.
        if (const char* shots = std::getenv("BW_WORLD_SHOTS")) {
            const std::string shot = std::string(shots) + "/scene" + std::to_string(id) + ".png";
            platform::WritePng565(shot, screen.surface.Pixels(), 800, 600);
        }

        const std::string saved = dir.File("level.cci");
        ASSERT_TRUE(world->Save(saved));
        // Both counts have to be taken before the load below, which replaces the contents of the
        // same World.
        const size_t actors = world->Actors().size();
        const size_t barriers = BarrierCount();
        ASSERT_TRUE(world->Load(saved, false));
        EXPECT_EQ(world->Actors().size(), actors);
        EXPECT_EQ(BarrierCount(), barriers);
    }
    // Checked once after the loop, so a message the backend collected in any of the scenes fails
    // the test.
    EXPECT_TRUE(backend.messages.empty());
}

}  // namespace
