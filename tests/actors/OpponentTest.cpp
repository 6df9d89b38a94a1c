/*
 * Checks how an Opponent built from an XML description settles its kind and parameters, and how it
 * is hit-tested, drawn, moved and, for a catcher, paired with an obstacle in the layer. The
 * fixture opens a disc with two bitmaps and creates one layer; Make then writes a description and
 * constructs the opponent from it. World heights grow upwards and screen rows downwards on a
 * 600-row screen, so position (100, 50) with keys (5, 30) puts the picture's top left at column
 * 95, row 520. Opponents work on the shared layer and must be gone before the fixture is.
 */
#include "actors/Opponent.h"

#include <gtest/gtest.h>

#include "anim/AnimFixtures.h"
#include "anim/Layer.h"
#include "anim/Sprite.h"
#include "platform/Random.h"

namespace {

using fixtures::Filled;

// The single idle frame has KeyY equal to the bitmap's height, so the picture stands exactly on
// the opponent's y. Further actions are spliced in after idle, which lets a test add death or boom
// without repeating the rest.
std::string Description(const std::string& name, const std::string& type, int param,
                        const std::string& extraActions = "") {
    return "<boot name='" + name + "' type='" + type + "' param='" + std::to_string(param) +
           "'><action name='idle' FrameRate='10'><frame src='half.bmp' KeyX='5' KeyY='30'/></action>" +
           extraActions + "</boot>";
}

class OpponentTest : public testing::Test {
  protected:
    void SetUp() override {
        // 20x30, opaque on its left 8 columns only.
        disc.AddBitmap("half.bmp", std::vector<std::string>(30, std::string(8, 'H') + std::string(12, '*')));
        disc.AddBitmap("bg.bmp", Filled(4, 4, 'B'));
        ASSERT_TRUE(disc.Open());
        layer = std::make_unique<Layer>(disc.Context(), 100, 100, 0);
    }

    // The description goes under the same file name on each call, so a loop gets its own type and
    // param every time around. The file is written before the constructor runs because the
    // constructor reads it.
    std::unique_ptr<Opponent> Make(const std::string& type, int param = 0, int dir = 0,
                                   const std::string& name = "Thing", const std::string& extra = "") {
        disc.AddXml("thing.xml", Description(name, type, param, extra));
        return std::make_unique<Opponent>(disc.Context(), "thing.xml", 100, 50, dir, layer.get(), "");
    }

    fixtures::DataDisc disc;
    std::unique_ptr<Layer> layer;
};

// Matching is case-sensitive: "Moving" ends up as kUnknown although "moving" is kind 2. The type
// text is kept as written even when no kind matches it.
TEST_F(OpponentTest, TheKindComesFromTheTypeText) {
    const std::pair<const char*, int32_t> cases[] = {
        {"mina", 0},
        {"mina2", 1},
        {"moving", 2},
        {"nomoving", 3},
        {"shoot", 4},
        {"boom", 5},
        {"fly", 6},
        {"suspended", 7},
        {"bonus", 8},
        {"medal", 9},
        {"points", 10},
        {"time", 11},
        {"helper", 12},
        {"catcher", 13},
        {"super", 14},
        {"start", 15},
        {"finish", 16},
        {"Moving", Opponent::kUnknown},
        {"", Opponent::kUnknown},
        {"hero", Opponent::kUnknown},
    };
    for (const auto& [type, kind] : cases) {
        SCOPED_TRACE(type);
        auto opponent = Make(type);
        EXPECT_EQ(opponent->Kind(), kind);
        EXPECT_EQ(opponent->Type(), type);
        // Reset starts "idle" for every known kind but the helper and explosions; unknown kinds stay inert.
        const bool idle = kind != Opponent::kHelper && kind != Opponent::kBoom && kind != Opponent::kUnknown;
        EXPECT_EQ(opponent->Current() != nullptr, idle);
        EXPECT_EQ(opponent->IsActive(), kind == Opponent::kHelper);
        EXPECT_EQ(opponent->State(),
                  kind == Opponent::kHelper ? OpponentState::HelperComing : OpponentState::Idle);
    }
}

TEST_F(OpponentTest, ARandomBonusBecomesOneOfFiveItems) {
    const std::pair<int32_t, int32_t> items[] = {{8, 2}, {8, 4}, {10, 50}, {10, 100}, {11, 20}};
    for (uint32_t seed = 0; seed < 12; ++seed) {
        SCOPED_TRACE(seed);
        platform::SeedRandom(seed);
        // Predicts the item by drawing once from the seed. The seed is then set again so that the
        // constructor's draw repeats the same number; without the second seeding it would get the
        // next one.
        const int expected = platform::Random() % 5;
        platform::SeedRandom(seed);
        auto opponent = Make("rndbonus", 7);
        EXPECT_EQ(opponent->Kind(), items[expected].first);
        EXPECT_EQ(opponent->Param(), items[expected].second);
        // Kind and Param are replaced by the drawn item, here also discarding the 7 given in the
        // description, but the type text stays.
        EXPECT_EQ(opponent->Type(), "rndbonus");
    }
}

TEST_F(OpponentTest, AMineSplitsItsParamIntoEffectAndDuration) {
    struct Case {
        const char* type;
        int param;
        int effect;
        int duration;
    };
    // For both mine types the last two digits are the duration and the rest is the effect: 312
    // gives 3 and 12, 1005 gives 10 and 5. Integer division truncates toward zero, so -312 gives
    // -3 and -12, and 7 leaves an effect of 0. A bonus is not split and has duration 0.
    const Case cases[] = {
        {"mina", 312, 3, 12}, {"mina2", 1005, 10, 5}, {"mina", -312, -3, -12},
        {"mina", 7, 0, 7},    {"bonus", 312, 312, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        auto opponent = Make(c.type, c.param);
        // Through Actor the call reaches the base class's Param, which holds the effect, while the
        // same name on Opponent returns the whole number: 3 against 312 in the first case.
        EXPECT_EQ(static_cast<const Actor&>(*opponent).Param(), c.effect);
        EXPECT_EQ(opponent->MineDuration(), c.duration);
        EXPECT_EQ(opponent->Param(), c.param);
    }
}

TEST_F(OpponentTest, DeathBoomAndSuperAreFoundAmongTheAnimations) {
    const std::string boom =
        "<action name='boom' FrameRate='5' X='1' Y='2' W='3' H='4'>"
        "<frame src='half.bmp'/></action>";
    const std::string death = "<action name='death' FrameRate='5'><frame src='half.bmp'/></action>";
    auto plain = Make("moving");
    EXPECT_FALSE(plain->HasDeath());
    EXPECT_EQ(plain->BoomAnimation(), nullptr);
    auto killable = Make("shoot", 0, 0, "Strelok", death + boom);
    EXPECT_TRUE(killable->HasDeath());
    ASSERT_NE(killable->BoomAnimation(), nullptr);
    EXPECT_EQ(killable->BoomAnimation()->Name(), "boom");
    // The type is still "moving", so being super does not need the "super" type here. A death
    // action is present, yet HasDeath stays false for such an opponent.
    auto super = Make("moving", 0, 0, "Super", death);
    EXPECT_TRUE(super->IsSuper());
    EXPECT_FALSE(super->HasDeath());
}

TEST_F(OpponentTest, PixelHitFollowsTheDrawnPictureMirroredAndScrolled) {
    struct Case {
        int dir;
        int scroll;
        Point point;
        bool hit;
    };
    // Not mirrored: the picture spans x 95..115 on the screen, rows 520..550; opaque columns 95..102.
    // Mirrored: it spans 95..115 as well (KeyX 5 from the right edge) with the opaque columns at 107..114.
    const Case cases[] = {
        {0, 0, {95, 520}, true},  {0, 0, {102, 549}, true},  {0, 0, {103, 530}, false},
        {0, 0, {94, 530}, false}, {0, 0, {100, 550}, false}, {0, 0, {100, 519}, false},
        {1, 0, {114, 530}, true}, {1, 0, {107, 530}, true},  {1, 0, {100, 530}, false},
        {0, 50, {45, 530}, true}, {0, 50, {95, 530}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dir) + " " + std::to_string(c.point.x) + "," +
                     std::to_string(c.point.y));
        layer->SetScroll(c.scroll, 0);
        auto opponent = Make("bonus", 0, c.dir);
        // The mirrored key counts from the right edge, so the left side is x - (20 - 5). Moving x
        // to 110 gives 95 again and keeps the picture in the same columns as the unmirrored cases.
        if (c.dir != 0)
            opponent->SetPosition(110, 50);
        EXPECT_EQ(opponent->PixelHitAt(c.point.x, c.point.y), c.hit);
    }
    // The point (95, 520) is a hit in the first case above, so only the visibility can turn it
    // into a miss.
    auto hidden = Make("bonus");
    hidden->SetVisible(false);
    EXPECT_FALSE(hidden->PixelHitAt(95, 520));
    // This type matches no kind, so no animation starts and there is no picture to hit.
    auto inert = Make("unknown");
    EXPECT_FALSE(inert->PixelHitAt(95, 520));
}

TEST_F(OpponentTest, DrawPlacesThePictureAndItsBackground) {
    fixtures::Screen screen;
    const std::string withBackground =
        "<action name='idle' FrameRate='10' fon='bg.bmp' fonx='12' fony='3'>"
        "<frame src='half.bmp' KeyX='5' KeyY='30'/></action>";
    disc.AddXml("bg.xml", "<boot type='bonus'>" + withBackground + "</boot>");
    Opponent opponent(disc.Context(), "bg.xml", 100, 50, 0, layer.get(), "");
    ASSERT_NE(opponent.Current(), nullptr);
    opponent.Draw(screen.surface);
    EXPECT_EQ(screen.At(95, 520), 'H');
    EXPECT_EQ(screen.At(104, 530), 0);  // transparent part
    // The background at (left + 12, top + 3) shows through the picture's transparent part.
    ASSERT_NE(opponent.Current()->Background(), nullptr);
    // The 4 by 4 background covers columns 107..110 and rows 523..526. The two checks take
    // opposite corners, and column 111 is the first one past it.
    EXPECT_EQ(screen.At(107, 523), 'B');
    EXPECT_EQ(screen.At(110, 526), 'B');
    EXPECT_EQ(screen.At(111, 523), 0);
    layer->SetScroll(90, 0);
    // Wipes the first drawing, otherwise the old pixel at column 95 would remain. With scroll 90
    // the left edge moves from 95 to 5.
    screen.surface.Fill(Rect{0, 0, 800, 600}, 0);
    opponent.Draw(screen.surface);
    EXPECT_EQ(screen.At(5, 520), 'H');
    EXPECT_EQ(screen.At(95, 520), 0);
    // Off the screen it draws nothing and does not fail.
    opponent.SetPosition(5000, 50);
    opponent.Draw(screen.surface);
}

TEST_F(OpponentTest, MovesAndStartStates) {
    auto opponent = Make("nomoving", 0, 1);
    // The horizontal step follows the facing: this opponent is mirrored, so +10 takes x from 100
    // to 90, while y simply grows by 5. HomeX keeps the construction position.
    opponent->MoveBy(10, 5);
    EXPECT_EQ(opponent->X(), 90);
    EXPECT_EQ(opponent->Y(), 55);
    EXPECT_EQ(opponent->HomeX(), 100);
    // The saved start is the current place and facing, not the home, so the restore below brings
    // back 90 and not 100.
    opponent->SaveStart();
    opponent->SetPosition(0, 0);
    opponent->SetFacing(false);
    opponent->RestoreStart();
    EXPECT_EQ(opponent->X(), 90);
    EXPECT_EQ(opponent->Y(), 55);
    EXPECT_TRUE(opponent->Facing());
    EXPECT_FALSE(opponent->TakeSpawnRequest());
    Animation* animation = nullptr;
    Point launch;
    int32_t dir = 0;
    EXPECT_FALSE(opponent->TakeShot(animation, launch, dir));
}

TEST_F(OpponentTest, ACatcherKeepsAHiddenObstacleWithItUntilItGoes) {
    auto catcher = Make("catcher", 0, 0, "Trap");
    // The layer owns this sprite and the catcher only refers to it, so the pointer is valid no
    // longer than the catcher, whose destruction removes the element.
    const Sprite* obstacle = catcher->HiddenObstacle();
    ASSERT_NE(obstacle, nullptr);
    ASSERT_EQ(layer->Elements().size(), 1u);
    EXPECT_EQ(layer->Elements().front().get(), obstacle);
    EXPECT_EQ(obstacle->Kind(), Sprite::kHidden);
    EXPECT_EQ(catcher->IgnoredElement(), obstacle);
    // Bottom-left at the picture's left (x - KeyX) and y + KeyY - height.
    EXPECT_EQ(obstacle->X(), 95);
    EXPECT_EQ(obstacle->Y(), 50);
    EXPECT_EQ(obstacle->ScreenRect().top, 520);

    catcher->SetPosition(300, 80);
    // Places the obstacle again from the catcher's new position: 300 - 5 is 295 and 80 + 30 - 30
    // is 80.
    catcher->PlaceHiddenObstacle();
    EXPECT_EQ(obstacle->X(), 295);
    EXPECT_EQ(obstacle->Y(), 80);
    EXPECT_EQ(obstacle->ScreenRect().left, 295);

    // It blocks side collisions that include hidden obstacles, except for the catcher itself.
    bool left = false;
    bool right = false;
    const Bitmap* picture = catcher->CurrentPicture();
    // The same rectangle is tested three times. The second call leaves hidden obstacles out and
    // the third passes the obstacle as the element to ignore, which is how the catcher avoids
    // being blocked by its own.
    EXPECT_TRUE(layer->SideCollision(obstacle->ScreenRect(), picture, false, left, right, true, nullptr));
    EXPECT_FALSE(layer->SideCollision(obstacle->ScreenRect(), picture, false, left, right, false, nullptr));
    EXPECT_FALSE(layer->SideCollision(obstacle->ScreenRect(), picture, false, left, right, true, obstacle));

    catcher.reset();
    EXPECT_TRUE(layer->Elements().empty());
    EXPECT_EQ(Make("bonus")->HiddenObstacle(), nullptr);
}

}  // namespace
