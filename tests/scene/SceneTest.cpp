/*
 * Checks how a scene is built from an XML document and how it then scrolls, draws and describes
 * its music. The fixture puts a few tiny bitmaps and one movie on a test disc, and Build turns a
 * string into a scene through the constructor. The tests read the result back through the scene's
 * layers, and the level width through the disc's configuration, which building a scene overwrites.
 * Several tests share one document that mixes good entries with ones the scene has to drop, so the
 * expected counts are smaller than the number of tags.
 */
#include "world/Scene.h"

#include <gtest/gtest.h>

#include "anim/AnimFixtures.h"
#include "anim/FileValues.h"
#include "anim/Layer.h"
#include "anim/SceneAnimation.h"
#include "anim/Sprite.h"
#include "resources/XmlDoc.h"

namespace {

using fixtures::Filled;

class SceneTest : public testing::Test {
  protected:
    void SetUp() override {
        disc.AddBitmap("sky.bmp", Filled(800, 2, 'S'));
        disc.AddBitmap("rock.bmp", {"AB", "AB"});
        disc.AddMovie("water.anm", {Filled(4, 2, 'w')});
        ASSERT_TRUE(disc.Open());
    }

    // A scene built from a document held in memory.
    std::unique_ptr<Scene> Build(const std::string& text) {
        // The document is local and gone when Build returns, so a scene must not point back into
        // it. The parse check is an EXPECT because gtest's ASSERT macros can't be used in a
        // function that returns a value.
        XmlDoc document;
        EXPECT_TRUE(document.ParseBuffer(text));
        return std::make_unique<Scene>(disc.Context(), display, document);
    }

    // disc comes before display because display is initialised from disc.backend, and members are
    // built in declaration order.
    fixtures::DataDisc disc;
    Display display{disc.backend};
};

// Four layer tags give three layers, since the name back occurs twice, the second time inside a
// group. In work, the missing bitmap, the path with .. and the unknown tag must leave no element,
// while the movie that can't be opened still does.
const char* const kForest =
    "<boot width='2400' id='3' name='Forest'>"
    "<layer name='back' DepthPercent='50'><image dib='sky.bmp' OffLeft='0' OffBottom='0'/></layer>"
    "<layer name='work' DepthPercent='100'>"
    "<image dib='rock.bmp' OffLeft='100' OffBottom='50' Direction='1'/>"
    "<image dib='missing.bmp' OffLeft='1' OffBottom='1'/>"
    "<image dib='../rock.bmp' OffLeft='2' OffBottom='2'/>"
    "<!-- a comment --><other dib='rock.bmp'/>"
    "<anm src='water.anm' OffLeft='10' OffBottom='20' Rnd='1'/>"
    "<anm src='none.anm' OffLeft='10' OffBottom='20'/>"
    "<bound x='0' y='100' len='800'/><bound x='900' y='120' len='50'/>"
    "</layer>"
    "<layer name='odd' DepthPercent='10'/>"
    "<group><layer name='back' DepthPercent='0'><image dib='rock.bmp' OffLeft='5' "
    "OffBottom='0'/></layer></group>"
    "<sound wave='forest.wav' loop='1' volume='0'/><sound wave='second.wav' loop='0' volume='-5'/>"
    "</boot>";

TEST_F(SceneTest, LayersAndTheirElementsComeFromTheDocument) {
    // Stderr is captured around the build alone, because the refused path is reported while the
    // scene is being constructed.
    testing::internal::CaptureStderr();
    auto scene = Build(kForest);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("../rock.bmp"), std::string::npos);
    EXPECT_EQ(disc.GetConfig().LevelWidth(), 2400);
    EXPECT_EQ(scene->GetId(), 3);
    EXPECT_EQ(scene->GetName(), "Forest");
    EXPECT_EQ(scene->LayerCount(), 3);
    EXPECT_EQ(scene->FindLayer("front"), nullptr);
    EXPECT_EQ(scene->FindLayer("Work"), nullptr);

    // The later "back" replaced the earlier one.
    const Layer* back = scene->FindLayer("back");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->DepthX(), 0);
    ASSERT_EQ(back->Elements().size(), 1u);
    EXPECT_EQ(back->Elements()[0]->X(), 5);

    const Layer* work = scene->FindLayer("work");
    ASSERT_NE(work, nullptr);
    EXPECT_EQ(work->DepthX(), 100);
    EXPECT_EQ(work->DepthY(), 100);
    EXPECT_TRUE(work->IsEnabled());
    ASSERT_EQ(work->Elements().size(), 3u);
    // Newest first: the movie that did not open, the movie, the rock.
    const auto* none = dynamic_cast<const SceneAnimation*>(work->Elements()[0].get());
    const auto* water = dynamic_cast<const SceneAnimation*>(work->Elements()[1].get());
    ASSERT_NE(none, nullptr);
    ASSERT_NE(water, nullptr);
    EXPECT_FALSE(none->HasMovie());
    EXPECT_TRUE(water->HasMovie());
    EXPECT_TRUE(water->IsRandom());
    EXPECT_EQ(water->X(), 10);
    EXPECT_EQ(water->Y(), 20);
    const Sprite& rock = *work->Elements()[2];
    EXPECT_EQ(rock.Kind(), Sprite::kScenery);
    EXPECT_TRUE(rock.Mirrored());
    EXPECT_EQ(rock.X(), 100);
    EXPECT_EQ(rock.Y(), 50);
    ASSERT_EQ(work->Bounds().size(), 2u);
    EXPECT_EQ(work->Bounds()[1].x, 900);
    EXPECT_EQ(work->Bounds()[1].y, 120);
    EXPECT_EQ(work->Bounds()[1].len, 50);
    EXPECT_TRUE(scene->FindLayer("odd")->Elements().empty());
}

TEST_F(SceneTest, ScrollingMovesEveryLayerByItsDepth) {
    auto scene = Build(kForest);
    // A layer's offset is the scroll times its depth percent, with the fraction dropped: odd gives
    // 801 * 10 / 100 = 80, and back at depth 0 stays put.
    scene->SetScroll(801, 10);
    EXPECT_EQ(scene->FindLayer("work")->GetOffsetX(), 801);
    EXPECT_EQ(scene->FindLayer("work")->GetOffsetY(), 10);
    EXPECT_EQ(scene->FindLayer("odd")->GetOffsetX(), 80);
    EXPECT_EQ(scene->FindLayer("back")->GetOffsetX(), 0);
    const Sprite& rock = *scene->FindLayer("work")->Elements()[2];
    EXPECT_EQ(rock.ScreenRect().left, 100 - 801);
    // OffBottom counts up from the bottom of a 600 high screen to the picture's lower edge, so the
    // 2 high rock starts at 600 - 50 - 2 = 548, and the vertical scroll adds 10 to give 558.
    EXPECT_EQ(rock.ScreenRect().top, 10 - 50 - 2 + 600);
}

TEST_F(SceneTest, DrawLayerDrawsOnlyThatLayer) {
    fixtures::Screen screen;
    auto scene = Build(kForest);
    scene->SetScroll(0, 0);
    scene->DrawLayer("nothing", screen.surface, Rect{0, 0, 800, 600});
    EXPECT_EQ(screen.At(100, 548), 0);
    scene->DrawLayer("work", screen.surface, Rect{0, 0, 800, 600});
    // The rock is mirrored: "AB" shows as "BA".
    EXPECT_EQ(screen.At(100, 548), 'B');
    EXPECT_EQ(screen.At(101, 548), 'A');
    EXPECT_EQ(screen.At(0, 599), 0);
    scene->DrawLayer("back", screen.surface, Rect{0, 0, 800, 600});
    EXPECT_EQ(screen.At(5, 599), 'A');
}

TEST_F(SceneTest, OnlyTheFirstSoundIsTheMusic) {
    auto scene = Build(kForest);
    // Without a sound system the name stays as written and there is no music.
    EXPECT_EQ(scene->GetWave(), "forest.wav");
    EXPECT_TRUE(scene->MusicLoops());
    // A volume of 0 in the document falls back to the configured one, while the -500 below is
    // taken as written.
    EXPECT_EQ(scene->MusicVolume(), disc.GetConfig().Volume2());
    EXPECT_FALSE(scene->HasMusic());
    scene->PlayMusic();
    // With no music loaded the new volume is not remembered, as the last check shows.
    scene->SetMusicVolume(-100);
    scene->StopMusic();
    EXPECT_EQ(scene->MusicVolume(), disc.GetConfig().Volume2());

    auto quiet = Build("<boot><sound wave='a.wav' volume='-500'/></boot>");
    EXPECT_EQ(quiet->MusicVolume(), -500);
    EXPECT_FALSE(quiet->MusicLoops());
    testing::internal::CaptureStderr();
    // Once C++ has read the escapes the path is ..\..\a.wav, so climbing with backslashes is
    // refused just as with forward slashes.
    auto refused = Build("<boot><sound wave='..\\..\\a.wav'/></boot>");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("a.wav"), std::string::npos);
    EXPECT_EQ(refused->GetWave(), "");
}

TEST_F(SceneTest, ADocumentWithoutBootHasNoLayers) {
    // Setting another width first makes the 0 expected below prove that the build wrote it and
    // ignored the 900 on the wrong root.
    disc.GetConfig().SetLevelWidth(1234);
    auto scene = Build("<other width='900'><layer name='work' DepthPercent='100'/></other>");
    EXPECT_EQ(scene->LayerCount(), 0);
    EXPECT_EQ(disc.GetConfig().LevelWidth(), 0);
    auto narrow = Build("<boot width='300'><layer name='work' DepthPercent='100'/></boot>");
    EXPECT_EQ(disc.GetConfig().LevelWidth(), 300);
    EXPECT_NE(narrow->FindLayer("work"), nullptr);
}

TEST_F(SceneTest, ExtremeNumbersAreHeldToTheCoordinateRange) {
    auto scene = Build(
        "<boot width='2147483647'><layer name='work' DepthPercent='2147483647'>"
        "<image dib='rock.bmp' OffLeft='2147483647' OffBottom='-2147483648'/>"
        "<bound x='-2147483648' y='2147483647' len='2147483647'/></layer></boot>");
    EXPECT_EQ(disc.GetConfig().LevelWidth(), anim::kCoordinateLimit);
    Layer* work = scene->FindLayer("work");
    ASSERT_NE(work, nullptr);
    EXPECT_EQ(work->DepthX(), anim::kDepthLimit);
    scene->SetScroll(2147483647, -2147483647);
    EXPECT_EQ(work->GetOffsetX(), anim::kCoordinateLimit);
    EXPECT_EQ(work->GetOffsetY(), -anim::kCoordinateLimit);
    const Sprite& rock = *work->Elements().front();
    EXPECT_EQ(rock.X(), anim::kCoordinateLimit);
    EXPECT_EQ(rock.Y(), -anim::kCoordinateLimit);
    // The bound's x is held to minus the limit and the offset to plus the limit, so their
    // difference is the segment's start, -2 limits. In the same way y is the limit less an offset
    // of minus the limit, which makes 2 limits.
    EXPECT_EQ(work->GroundFromBounds(Segment{-2 * anim::kCoordinateLimit, 0, 10}),
              2 * anim::kCoordinateLimit);
    fixtures::Screen screen;
    scene->DrawLayer("work", screen.surface, Rect{0, 0, 800, 600});
    // By the scroll test's arithmetic the rock's extremes cancel out: left is limit - limit = 0
    // and top is 600 - 2 = 598. It therefore lies at the bottom left, and the point (0, 0) misses
    // it.
    EXPECT_EQ(work->HitTest(0, 0), nullptr);
}

}  // namespace
