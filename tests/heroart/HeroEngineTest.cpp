// The game's own actor code reads the heroes and the rescuer from a disc packed like the real one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "anim/Actor.h"
#include "anim/Animation.h"
#include "anim/Layer.h"
#include "graphics/Bitmap.h"
#include "graphics/Display.h"
#include "levelart/LevelDisc.h"
#include "resources/Config.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"
#include "support/TestContext.h"

namespace {

// Points the game's configuration at the drawn disc. The ini file has to exist before TestContext
// is built, because the context brings up the config that SetUp then checks.
class HeroEngine : public testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use
        // shared_ and work_ without null checks.
        ASSERT_TRUE(std::filesystem::is_regular_file(levelart::DiscFolder() / "bmp.lib"));
        folder_.Write("cci.ini", "[Param]\nMoot=" + levelart::DiscFolder().string() + "/\n");
        shared_ = std::make_unique<TestContext>(backend_);
        ASSERT_FALSE(shared_->config.Cancelled());
        work_ = std::make_unique<Layer>(shared_->context, 100, 100, 0);
    }

    // Members are destroyed in reverse order: work_ goes before shared_, whose context it was
    // built with, and backend_ outlives everything that refers to it.
    TestBackend backend_;
    TempDir folder_{true};
    std::unique_ptr<TestContext> shared_;
    Display display_{backend_};
    std::unique_ptr<Layer> work_;
};

TEST_F(HeroEngine, BothHeroesLoadEveryAnimationWithMovieFramesAndTheirOwnLayout) {
    for (const char* file : {"hero.xml", "hero_alt.xml"}) {
        Actor hero(shared_->context, file, 400, 300, work_.get(), "");
        Animation* walk = hero.FindAnimation("walk");
        ASSERT_NE(walk, nullptr) << file;
        ASSERT_GE(walk->FrameCount(), 8);
        int advanced = 0, stops = 0;
        for (int i = 0; i < walk->FrameCount(); ++i) {
            // A fresh frame each time, so no value from the frame before can satisfy the checks.
            AnimationFrame frame;
            ASSERT_TRUE(walk->GetFrame(i, frame));
            ASSERT_NE(frame.picture, nullptr);
            EXPECT_GT(frame.boundL, 0);
            EXPECT_NE(frame.box.right, 0) << "the frame box comes from the frame element";
            advanced += frame.moveX;
            stops += frame.stop ? 1 : 0;
        }
        // Only the sum has to be negative; a single frame may stand still.
        EXPECT_LT(advanced, 0);
        // At least two frames are stops, but not all of them: with 8 frames, 2 to 7 pass.
        EXPECT_GT(stops, 1);
        EXPECT_LT(stops, walk->FrameCount());
        for (const char* name : {"default", "jump", "salto", "run_salto", "udar", "drop", "umer", "sit",
                                 "help", "up", "finish", "idle5"}) {
            Animation* animation = hero.FindAnimation(name);
            ASSERT_NE(animation, nullptr) << file << " " << name;
            EXPECT_GE(animation->FrameCount(), 3) << file << " " << name;
        }
        hero.SetAnimation("default", false, false);
        AnimationFrame frame;
        ASSERT_TRUE(hero.CurrentFrame(frame)) << file;
        EXPECT_EQ(frame.picture->Width(), 160);
    }
}

TEST_F(HeroEngine, TheRescuersHelpNamesItsRescueFrameInsideTheAnimation) {
    Actor helper(shared_->context, "helper1.xml", 400, 300, work_.get(), "");
    Animation* help = helper.FindAnimation("help");
    ASSERT_NE(help, nullptr);
    // The left edge of this box serves as a frame index. It must lie strictly inside the
    // animation: with 10 frames, 1 to 9 pass, while 0 and 10 fail.
    EXPECT_GT(help->Box().left, 0);
    EXPECT_LT(help->Box().left, help->FrameCount());
    ASSERT_NE(helper.FindAnimation("walk"), nullptr);
}

}  // namespace
