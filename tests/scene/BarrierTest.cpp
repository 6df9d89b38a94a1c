/*
 * Checks that CreateBarrier turns an XML description into a Sprite at the front of a Layer, or
 * returns null and leaves the layer alone. The fixture puts one 40 by 30 picture and several
 * descriptions on a test disc, then opens it and makes the layer from its context. Barriers take
 * their pictures from that context's bitmap cache, so several can share one picture, and the tests
 * watch the cache size to see what is held. Collision and ground queries then show how a barrier's
 * bounds affect the layer.
 */
#include "world/Barrier.h"

#include <gtest/gtest.h>

#include "anim/AnimFixtures.h"
#include "anim/Layer.h"
#include "anim/Sprite.h"
#include "graphics/Bitmap.h"

namespace {

using fixtures::Filled;

class BarrierTest : public testing::Test {
  protected:
    void SetUp() override {
        disc.AddBitmap("rock.bmp", Filled(40, 30, 'R'));
        disc.AddXml("rock.xml",
                    "<boot><image dib='rock.bmp' x='2' y='3' w='10' h='20' type='2'/>"
                    "<bound x='0' y='0' len='40'/><group><bound x='5' y='10' len='-5'/></group></boot>");
        // The height of 40 exceeds the picture's 30 rows, but the zero width makes the whole
        // picture the box, so the result is 40 by 30.
        disc.AddXml("whole.xml",
                    "<boot><image dib='rock.bmp' w='0' h='40'/><bound x='0' y='0' len='40'/></boot>");
        disc.AddXml("zero.xml", "<boot><image dib='rock.bmp' type='0' w='5'/></boot>");
        disc.AddXml("noimage.xml", "<boot><picture dib='rock.bmp'/></boot>");
        disc.AddXml("nobitmap.xml", "<boot><image dib='missing.bmp'/></boot>");
        disc.AddXml("outside.xml", "<boot><image dib='../rock.bmp'/></boot>");
        // The files are added before the disc is opened, and the layer needs the context of the
        // opened disc. A failure here keeps the test body from running.
        ASSERT_TRUE(disc.Open());
        layer = std::make_unique<Layer>(disc.Context(), 100, 100, 0);
    }

    // Declared before the layer, so the layer and its elements go first, while the bitmap cache
    // they use still exists.
    fixtures::DataDisc disc;
    std::unique_ptr<Layer> layer;
};

TEST_F(BarrierTest, TheDescriptionGivesKindBoxAndBounds) {
    struct Case {
        const char* file;
        int kind;
        Rect box;
        size_t bounds;
    };
    const Case cases[] = {
        {"rock.xml", Sprite::kWalkOn, Rect{2, 3, 12, 23}, 2},
        // A zero width or height means the whole picture; a missing or zero type means solid.
        {"whole.xml", Sprite::kSolid, Rect{0, 0, 40, 30}, 1},
        {"zero.xml", Sprite::kSolid, Rect{0, 0, 40, 30}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Sprite* barrier = CreateBarrier(*layer, c.file, 100, 50);
        ASSERT_NE(barrier, nullptr);
        EXPECT_EQ(layer->Elements().front().get(), barrier);
        EXPECT_EQ(barrier->Name(), c.file);
        EXPECT_EQ(barrier->Kind(), c.kind);
        EXPECT_EQ(barrier->X(), 100);
        EXPECT_EQ(barrier->Y(), 50);
        EXPECT_FALSE(barrier->Mirrored());
        EXPECT_TRUE(barrier->Picture()->HasTransparency());
        EXPECT_EQ(barrier->Box().left, c.box.left);
        EXPECT_EQ(barrier->Box().top, c.box.top);
        EXPECT_EQ(barrier->Box().right, c.box.right);
        EXPECT_EQ(barrier->Box().bottom, c.box.bottom);
        EXPECT_EQ(barrier->Bounds().size(), c.bounds);
    }
    // New elements go to the front, so the barrier made first, rock.xml, is at the back.
    const Sprite& rock = *layer->Elements().back();
    EXPECT_EQ(rock.Bounds()[1].x, 5);
    EXPECT_EQ(rock.Bounds()[1].y, 10);
    // A negative length is kept as written.
    EXPECT_EQ(rock.Bounds()[1].len, -5);
}

TEST_F(BarrierTest, UnusableDescriptionsGiveNoBarrier) {
    testing::internal::CaptureStderr();
    for (const char* file : {"noimage.xml", "nobitmap.xml", "outside.xml", "../rock.xml", "C:\\rock.xml"}) {
        EXPECT_EQ(CreateBarrier(*layer, file, 0, 0), nullptr) << file;
    }
    const std::string errors = testing::internal::GetCapturedStderr();
    for (const char* name : {"../rock.bmp", "../rock.xml", "C:\\rock.xml"}) {
        EXPECT_NE(errors.find(name), std::string::npos) << name;
    }
    // Refused names are not looked for, so nothing asked for the data disc.
    EXPECT_TRUE(disc.backend.messages.empty());
    // A description that fails part way must not leave an unfinished element in the layer.
    EXPECT_TRUE(layer->Elements().empty());

    // A file missing from a disc that is there gives nothing, without asking for the disc.
    EXPECT_EQ(CreateBarrier(*layer, "absent.xml", 0, 0), nullptr);
    EXPECT_TRUE(disc.backend.messages.empty());
    // Failed attempts hold no picture in the cache either.
    EXPECT_EQ(disc.Context().Bitmaps().Size(), 0);
}

TEST_F(BarrierTest, TheSameDescriptionTwiceGivesTwoBarriers) {
    Sprite* first = CreateBarrier(*layer, "whole.xml", 100, 50);
    Sprite* second = CreateBarrier(*layer, "whole.xml", 300, 50);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Both barriers show the same cached bitmap, while position belongs to each of them. Removing
    // one must not unload the picture the other still uses, so the cache keeps one entry.
    EXPECT_EQ(first->Picture(), second->Picture());
    EXPECT_EQ(second->Name(), first->Name());
    second->MoveBy(-10, 0);
    EXPECT_EQ(first->X(), 100);
    layer->RemoveElement(second);
    EXPECT_TRUE(first->Picture()->IsLoaded());
    EXPECT_EQ(disc.Context().Bitmaps().Size(), 1);
}

TEST_F(BarrierTest, ABarrierWithoutBoundsIsPickedButPassedThrough) {
    Sprite* open = CreateBarrier(*layer, "zero.xml", 100, 100);
    ASSERT_NE(open, nullptr);
    layer->SetScroll(0, 0);  // screen (100, 470, 140, 500)
    EXPECT_EQ(layer->HitTest(110, 480), open);
    bool left = false;
    bool right = false;
    // The rectangle overlaps the barrier from 100 to 110 on screen, so only the absence of bounds
    // explains the miss.
    EXPECT_FALSE(
        layer->SideCollision(Rect{90, 470, 110, 490}, open->Picture(), false, left, right, true, nullptr));
    int above = 0;
    int below = 0;
    // The picture's top is at height 100 + 30 = 130, below the segment at 150; with no bound
    // there, nothing counts as ground.
    EXPECT_FALSE(layer->GroundUnderBarriers(Segment{100, 150, 20}, above, below));
}

}  // namespace
