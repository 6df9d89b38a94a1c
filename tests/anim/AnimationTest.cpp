/*
 * Checks how an Actor turns an XML description into Animations, and how those animations keep,
 * decode and release their pictures. The fixture puts two bitmaps and two movies on a data disc
 * and opens it; a test then writes a description, builds an actor from it and reads frames back.
 * Bitmap widths and movie pixel indices tell which picture arrived. The size of the context's
 * bitmap store shows when shared pictures are loaded and let go.
 */
#include "anim/Animation.h"

#include <gtest/gtest.h>

#include <memory>

#include "anim/Actor.h"
#include "anim/AnimFixtures.h"
#include "graphics/Bitmap.h"

namespace {

using fixtures::Filled;

// Ten movie frames, frame i filled with index 'a' + i, so a picture shows which frame was decoded.
std::vector<std::vector<std::string>> NumberedFrames(int count) {
    std::vector<std::vector<std::string>> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back(Filled(4, 2, static_cast<char>('a' + i)));
    return frames;
}

class AnimationTest : public testing::Test {
  protected:
    // The pictures must be queued before Open, which writes the archive. The widths differ, 4 for
    // a.bmp and 6 for b.bmp, so Width() alone identifies a bitmap.
    void SetUp() override {
        disc.AddBitmap("a.bmp", Filled(4, 3, 'A'));
        disc.AddBitmap("b.bmp", Filled(6, 2, 'B'));
        disc.AddMovie("ten.anm", NumberedFrames(10));
        disc.AddMovie("five.anm", NumberedFrames(5));
        ASSERT_TRUE(disc.Open());
    }

    // An actor whose description holds the given actions.
    std::unique_ptr<Actor> ActorWith(const std::string& actions, const std::string& root = "") {
        // The counter gives each description in a test its own file, actor1.xml, actor2.xml and so
        // on, so a later actor does not overwrite an earlier one's XML.
        const std::string name = "actor" + std::to_string(++made) + ".xml";
        disc.AddXml(name, "<boot " + root + ">" + actions + "</boot>");
        return std::make_unique<Actor>(disc.Context(), name, 0, 0, nullptr, "given");
    }

    // A failed read is reported but does not end the test; the caller then gets the frame as
    // GetFrame left it, so pointers in it need their own check.
    static AnimationFrame Frame(const Animation& animation, int index) {
        AnimationFrame frame;
        EXPECT_TRUE(animation.GetFrame(index, frame)) << "frame " << index;
        return frame;
    }

    fixtures::DataDisc disc;
    int made = 0;
};

// Of the five elements two become animations. An action without a FrameRate or without a name is
// dropped, and so is an element that is not an action, but a rate of 0 is a rate and keeps its
// action.
TEST_F(AnimationTest, DescriptionRootAndActionsNeedANameAndARate) {
    auto actor = ActorWith(
        "<action name='walk'/>"
        "<action name='rest' FrameRate='0'/>"
        "<action FrameRate='5'/>"
        "<!-- a comment --><other name='x' FrameRate='3'/>"
        "<action name='run' FrameRate=' 12fast' X='1' Y='2' W='10' H='20'/>",
        "name='Bik' type='moving' param='250' depth='1'");
    EXPECT_EQ(actor->Name(), "Bik");
    EXPECT_EQ(actor->Type(), "moving");
    EXPECT_EQ(actor->Param(), 250);
    EXPECT_EQ(actor->Depth(), 1);
    ASSERT_EQ(actor->Animations().size(), 2u);
    EXPECT_EQ(actor->FindAnimation("walk"), nullptr);
    ASSERT_NE(actor->FindAnimation("rest"), nullptr);
    EXPECT_EQ(actor->FindAnimation("rest")->FrameRate(), 0);
    const Animation* run = actor->FindAnimation("run");
    ASSERT_NE(run, nullptr);
    // Number parsing skips the leading blank and stops at the first letter, so ' 12fast' gives 12.
    EXPECT_EQ(run->FrameRate(), 12);
    // X, Y, W and H become edges: right is 1 + 10 = 11 and bottom is 2 + 20 = 22.
    EXPECT_EQ(run->Box().left, 1);
    EXPECT_EQ(run->Box().top, 2);
    EXPECT_EQ(run->Box().right, 11);
    EXPECT_EQ(run->Box().bottom, 22);
    // Action names are compared with their case.
    EXPECT_EQ(actor->FindAnimation("Run"), nullptr);
}

TEST_F(AnimationTest, MissingDescriptionKeepsTheCreatorsType) {
    // The answer is queued before the actor exists, because the description is read during
    // construction and a message raised there needs its answer ready.
    disc.backend.answers.push_back(platform::MessageAnswer::Cancel);
    Actor actor(disc.Context(), "absent.xml", 5, 6, nullptr, "boom");
    EXPECT_EQ(actor.Type(), "boom");
    EXPECT_TRUE(actor.Animations().empty());
    EXPECT_EQ(actor.FileName(), "absent.xml");
}

// The first frame sets every attribute to a different value, so two fields swapped by the reader
// would show. The other three frames test the spelling of StopFrame.
TEST_F(AnimationTest, PictureFramesReadEveryField) {
    auto actor = ActorWith(
        "<action name='a' FrameRate='8'>"
        "<frame src='a.bmp' KeyX='3' KeyY='-4' MoveX='5' MoveY='6' StopFrame='true' BoundX='7' BoundY='8'"
        " BoundL='9' x='1' y='2' w='3' h='4'/>"
        "<frame src='b.bmp' StopFrame='True'/>"
        "<frame src='a.bmp' StopFrame='1'/>"
        "<frame src='a.bmp'/>"
        "</action>");
    const Animation& animation = *actor->FindAnimation("a");
    ASSERT_EQ(animation.FrameCount(), 4);
    const AnimationFrame first = Frame(animation, 0);
    EXPECT_EQ(first.keyX, 3);
    EXPECT_EQ(first.keyY, -4);
    EXPECT_EQ(first.moveX, 5);
    EXPECT_EQ(first.moveY, 6);
    EXPECT_EQ(first.boundX, 7);
    EXPECT_EQ(first.boundY, 8);
    EXPECT_EQ(first.boundL, 9);
    // The frame's lower-case x, y, w and h make its box in the same way as the action's: 1 + 3 = 4
    // and 2 + 4 = 6.
    EXPECT_EQ(first.box.left, 1);
    EXPECT_EQ(first.box.top, 2);
    EXPECT_EQ(first.box.right, 4);
    EXPECT_EQ(first.box.bottom, 6);
    ASSERT_NE(first.picture, nullptr);
    EXPECT_EQ(first.picture->Width(), 4);
    // The blue colour key is set on every frame picture.
    EXPECT_TRUE(first.picture->HasTransparency());
    EXPECT_EQ(first.picture->TransparentIndex(), testpic::kBlueIndex);
    // Only the exact text 'true' stops a frame; 'True' and '1' do not.
    const bool stops[] = {true, false, false, false};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Frame(animation, i).stop, stops[i]) << "frame " << i;
    EXPECT_EQ(Frame(animation, 1).picture->Width(), 6);
}

// NStopFrame names one movie frame by its index from zero, so 4 stops the fifth frame. The value 0
// means no stop rather than the first frame, and 12 lies past the ten frames and stops nothing.
// StopFrame='true' stops every frame, whatever NStopFrame says.
TEST_F(AnimationTest, MovieStopFrames) {
    struct Case {
        const char* attributes;
        std::vector<int> stopping;
    };
    const Case cases[] = {
        {"NStopFrame='4'", {4}},
        {"NStopFrame='0'", {}},
        {"", {}},
        {"NStopFrame='12'", {}},
        {"StopFrame='true' NStopFrame='4'", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        auto actor = ActorWith(std::string("<action name='m' FrameRate='12'><anm src='ten.anm' KeyX='2' ") +
                               c.attributes + "/></action>");
        const Animation& animation = *actor->FindAnimation("m");
        ASSERT_EQ(animation.FrameCount(), 10);
        EXPECT_TRUE(animation.FramesBorrowed());
        std::vector<int> stopping;
        for (int i = 0; i < 10; ++i) {
            const AnimationFrame frame = Frame(animation, i);
            if (frame.stop)
                stopping.push_back(i);
            EXPECT_EQ(frame.keyX, 2);
            // All frames of a movie point to one bitmap, which is decoded into again for each
            // shown frame; only the layout differs per frame.
            EXPECT_EQ(frame.picture, Frame(animation, 0).picture);
        }
        EXPECT_EQ(stopping, c.stopping);
    }
}

// A frame element after a movie adds no picture. It replaces the layout of an existing frame,
// picked by a counter that the movie itself does not advance, and its src is not used.
TEST_F(AnimationTest, FramesAfterAMovieOverrideItsFrames) {
    auto actor = ActorWith(
        "<action name='three' FrameRate='12'><anm src='five.anm' KeyX='1'/>"
        "<frame src='ignored.bmp' KeyX='10'/><frame KeyX='11' StopFrame='true'/><frame KeyX='12' x='1' "
        "w='2'/>"
        "</action>"
        "<action name='mixed' FrameRate='12'><frame src='a.bmp' KeyX='20'/><anm src='five.anm' KeyX='1'/>"
        "<frame KeyX='21'/></action>"
        "<action name='extra' FrameRate='12'><anm src='five.anm'/>"
        "<frame/><frame/><frame/><frame/><frame/><frame KeyX='99'/></action>");
    const Animation& three = *actor->FindAnimation("three");
    ASSERT_EQ(three.FrameCount(), 5);
    EXPECT_EQ(Frame(three, 0).keyX, 10);
    EXPECT_EQ(Frame(three, 1).keyX, 11);
    EXPECT_TRUE(Frame(three, 1).stop);
    EXPECT_EQ(Frame(three, 2).keyX, 12);
    // x='1' and w='2' give a right edge of 3.
    EXPECT_EQ(Frame(three, 2).box.right, 3);
    EXPECT_EQ(Frame(three, 3).keyX, 1);
    EXPECT_NE(Frame(three, 2).picture, nullptr);

    // The bitmap takes index 0 and the movie indices 1 to 5. The counter stands at 1 after the
    // bitmap, so the last element changes the movie's first frame and leaves index 2 with the
    // movie's KeyX.
    const Animation& mixed = *actor->FindAnimation("mixed");
    ASSERT_EQ(mixed.FrameCount(), 6);
    EXPECT_EQ(Frame(mixed, 0).keyX, 20);
    EXPECT_EQ(Frame(mixed, 0).picture->Width(), 4);
    EXPECT_EQ(Frame(mixed, 1).keyX, 21);
    EXPECT_EQ(Frame(mixed, 2).keyX, 1);

    // The movie has five frames, so the sixth element finds no frame to override and is dropped
    // instead of being appended.
    EXPECT_EQ(actor->FindAnimation("extra")->FrameCount(), 5);
}

TEST_F(AnimationTest, AMissingBitmapClosesUpButStillCounts) {
    auto actor = ActorWith(
        "<action name='gap' FrameRate='12'><frame src='a.bmp'/><frame src='missing.bmp'/>"
        "<anm src='five.anm' KeyX='1'/><frame KeyX='7'/></action>");
    const Animation& gap = *actor->FindAnimation("gap");
    // One bitmap and five movie frames are stored: a.bmp at 0 and the movie at 1 to 5, with no
    // hole for the missing file.
    ASSERT_EQ(gap.FrameCount(), 6);
    // The counter passed the missing frame, so the override lands on the second movie frame.
    EXPECT_EQ(Frame(gap, 1).keyX, 1);
    EXPECT_EQ(Frame(gap, 2).keyX, 7);
}

// With no movie open, a frame element without a src neither adds a frame nor changes the one
// before it, so KeyX='5' leaves no trace.
TEST_F(AnimationTest, MovieThatDoesNotOpenKeepsTheEarlierFrames) {
    auto actor = ActorWith(
        "<action name='m' FrameRate='12'><frame src='a.bmp'/><anm src='none.anm'/><frame KeyX='5'/></action>"
        "<action name='empty' FrameRate='12'><frame src='none.bmp'/></action>");
    const Animation& m = *actor->FindAnimation("m");
    ASSERT_EQ(m.FrameCount(), 1);
    EXPECT_EQ(Frame(m, 0).keyX, 0);
    // An action whose frames all fail stays, without frames.
    const Animation* empty = actor->FindAnimation("empty");
    ASSERT_NE(empty, nullptr);
    AnimationFrame frame;
    EXPECT_FALSE(empty->GetFrame(0, frame));
}

TEST_F(AnimationTest, ASecondMovieInOneActionIsRefused) {
    auto actor =
        ActorWith("<action name='m' FrameRate='12'><anm src='ten.anm'/><anm src='five.anm'/></action>");
    Animation& m = *actor->FindAnimation("m");
    ASSERT_EQ(m.FrameCount(), 10);
    m.SetFrame(9);
    AnimationFrame frame;
    ASSERT_TRUE(m.GetCurrentFrame(frame));
    // Frame 9 exists only in the ten-frame movie, so index 'j' proves that the first movie is
    // still the one being decoded. Clamped to the other movie's end it would be 'e'.
    EXPECT_EQ(frame.picture->PixelAt(0, 0, false), 'a' + 9);
}

// SetFrame stores the index unchecked, and the range is tested only when the current frame is
// asked for. The movie picture is decoded even for an index out of range, clamped at both ends.
TEST_F(AnimationTest, SetFrameDecodesTheMovieAndStoresAnyIndex) {
    auto actor = ActorWith("<action name='m' FrameRate='12'><anm src='five.anm'/></action>");
    Animation& m = *actor->FindAnimation("m");
    AnimationFrame frame;
    // No frame is current until the first SetFrame.
    EXPECT_EQ(m.CurrentIndex(), -1);
    EXPECT_FALSE(m.GetCurrentFrame(frame));
    m.SetFrame(2);
    ASSERT_TRUE(m.GetCurrentFrame(frame));
    EXPECT_EQ(frame.picture->PixelAt(0, 0, false), 'c');
    m.SetFrame(7);
    EXPECT_EQ(m.CurrentIndex(), 7);
    EXPECT_FALSE(m.GetCurrentFrame(frame));
    // The movie clamps to its last frame.
    EXPECT_EQ(Frame(m, 0).picture->PixelAt(0, 0, false), 'e');
    m.SetFrame(-3);
    // Index 0 serves only to reach the shared movie picture; its pixels are those of the frame
    // decoded last, here the first one because -3 clamps to 0.
    EXPECT_EQ(Frame(m, 0).picture->PixelAt(0, 0, false), 'a');
}

// An override replaces the layout and leaves the picture in place. With one frame, both 1 and -1
// are refused.
TEST_F(AnimationTest, OverrideFrameOnlyInRange) {
    auto actor = ActorWith("<action name='a' FrameRate='1'><frame src='a.bmp'/></action>");
    Animation& a = *actor->FindAnimation("a");
    FrameLayout layout;
    layout.keyX = 9;
    EXPECT_FALSE(a.OverrideFrame(1, layout));
    EXPECT_FALSE(a.OverrideFrame(-1, layout));
    EXPECT_TRUE(a.OverrideFrame(0, layout));
    EXPECT_EQ(Frame(a, 0).keyX, 9);
    EXPECT_NE(Frame(a, 0).picture, nullptr);
}

// The store keeps one bitmap per name and counts its users. Four frames in two actors share a
// single entry, which survives the first actor and goes with the second.
TEST_F(AnimationTest, ActorsShareBitmapsByName) {
    const std::string actions =
        "<action name='a' FrameRate='1'><frame src='a.bmp'/><frame src='a.bmp'/></action>";
    auto first = ActorWith(actions);
    auto second = ActorWith(actions);
    const Bitmap* picture = Frame(*first->FindAnimation("a"), 0).picture;
    EXPECT_EQ(Frame(*second->FindAnimation("a"), 1).picture, picture);
    EXPECT_EQ(disc.Context().Bitmaps().Size(), 1);
    first.reset();
    EXPECT_EQ(disc.Context().Bitmaps().Size(), 1);
    EXPECT_TRUE(Frame(*second->FindAnimation("a"), 0).picture->IsLoaded());
    second.reset();
    EXPECT_EQ(disc.Context().Bitmaps().Size(), 0);
}

// A clone borrows the source's frame list but must hold the bitmaps and the movie itself, or its
// pictures would die with the source actor.
TEST_F(AnimationTest, ACloneKeepsItsPicturesAfterTheSourceIsGone) {
    auto source = ActorWith(
        "<action name='boom' FrameRate='12' W='30' H='40'><frame src='a.bmp' KeyX='4'/><frame src='b.bmp'/>"
        "<frame src='a.bmp'/><frame src='b.bmp'/><frame src='a.bmp'/><frame src='b.bmp'/></action>"
        "<action name='movie' FrameRate='12'><anm src='five.anm' KeyX='3'/></action>");
    Actor explosion(disc.Context(), "", 0, 0, nullptr, "boom");
    EXPECT_EQ(explosion.CloneAnimation(nullptr, Rect{}), nullptr);
    const Animation& boom = *source->FindAnimation("boom");
    // The box is moved to the origin and keeps its size, so W='30' and H='40' become right 30 and
    // bottom 40.
    const Rect box{0, 0, boom.Box().Width(), boom.Box().Height()};
    Animation* clone = explosion.CloneAnimation(&boom, box);
    Animation* movieClone = explosion.CloneAnimation(source->FindAnimation("movie"), box);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Name(), "boom");
    EXPECT_EQ(clone->FrameRate(), 12);
    EXPECT_EQ(clone->Box().right, 30);
    EXPECT_EQ(clone->Box().bottom, 40);
    ASSERT_EQ(clone->FrameCount(), 6);
    EXPECT_TRUE(clone->FramesBorrowed());
    EXPECT_EQ(Frame(*clone, 0).keyX, 4);
    EXPECT_EQ(Frame(*clone, 0).picture, Frame(boom, 0).picture);

    // boom refers to an animation inside source and dangles from here on; only the two clones may
    // be used below.
    source.reset();
    // The six bitmap frames use two names, so two entries remain.
    EXPECT_EQ(disc.Context().Bitmaps().Size(), 2);
    EXPECT_TRUE(Frame(*clone, 5).picture->IsLoaded());
    ASSERT_EQ(movieClone->FrameCount(), 5);
    // Decoding after the source is gone shows that the clone still has an open movie, not just the
    // last picture.
    movieClone->SetFrame(3);
    AnimationFrame frame;
    ASSERT_TRUE(movieClone->GetCurrentFrame(frame));
    EXPECT_EQ(frame.keyX, 3);
    EXPECT_EQ(frame.picture->PixelAt(0, 0, false), 'd');
}

// Covers a parent folder at the start and in the middle of a name, an absolute path, a drive
// prefix and a backslash, for frames, movies, backgrounds and descriptions. A refused name is
// written to stderr and nothing is loaded for it.
TEST_F(AnimationTest, NamesOutsideTheDataFolderAreRefused) {
    testing::internal::CaptureStderr();
    auto actor = ActorWith(
        "<action name='a' FrameRate='1'><frame src='../a.bmp'/><frame src='/a.bmp'/><frame src='C:a.bmp'/>"
        "<anm src='..\\five.anm'/></action>"
        "<action name='b' FrameRate='1' fon='x/../../a.bmp'/>");
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(actor->FindAnimation("a")->FrameCount(), 0);
    EXPECT_EQ(actor->FindAnimation("b")->Background(), nullptr);
    for (const char* name : {"../a.bmp", "/a.bmp", "C:a.bmp", "..\\five.anm", "x/../../a.bmp"}) {
        EXPECT_NE(errors.find(name), std::string::npos) << name;
    }
    EXPECT_EQ(disc.Context().Bitmaps().Size(), 0);

    // Reading the captured text ended the first capture, so the description's own refusal needs a
    // new one.
    testing::internal::CaptureStderr();
    Actor outside(disc.Context(), "../actor1.xml", 0, 0, nullptr, "given");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("../actor1.xml"), std::string::npos);
    EXPECT_TRUE(outside.Animations().empty());
    // Refusals go to stderr only; none of them, the description's included, brings up a message
    // box.
    EXPECT_TRUE(disc.backend.messages.empty());
}

// A missing background leaves a null pointer and the action stays. The background gets the colour
// key like a frame picture, and the actor's end releases it from the store.
TEST_F(AnimationTest, BackgroundAndSilentSounds) {
    auto actor = ActorWith(
        "<action name='a' FrameRate='1' fon='b.bmp' fonx='3' fony='-2' wave='hit.wav' loop='1' volume='-50'/>"
        "<action name='b' FrameRate='1' fon='missing.bmp'/>");
    Animation& a = *actor->FindAnimation("a");
    ASSERT_NE(a.Background(), nullptr);
    EXPECT_EQ(a.Background()->Width(), 6);
    EXPECT_TRUE(a.Background()->HasTransparency());
    EXPECT_EQ(a.BackgroundX(), 3);
    EXPECT_EQ(a.BackgroundY(), -2);
    EXPECT_EQ(actor->FindAnimation("b")->Background(), nullptr);
    // No sound system: the animation is silent, and the loop flag is still kept.
    EXPECT_FALSE(a.HasSound());
    EXPECT_TRUE(a.Loops());
    // Both calls must be harmless without a sound, and the volume then reads 0 although negative
    // values were given.
    a.PlaySound();
    a.SetVolume(-300);
    EXPECT_EQ(a.Volume(), 0);
    actor.reset();
    EXPECT_EQ(disc.Context().Bitmaps().Size(), 0);
}

}  // namespace
