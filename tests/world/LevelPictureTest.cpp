/*
 * Takes a level picture from the drawn world through shrinking, PNG writing and reading back, and
 * compares it with a second drawing shrunk in the test. Further cases give ShrinkPicture pixels
 * whose averages are known and ReadLevelPicture files that it must turn down. In these cases
 * failure shows as an empty picture or a false return.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/PngWriter.h"
#include "resources/LevelPicture.h"
#include "world/WorldFixture.h"

// The small picture of a saved level: drawn from the view, shrunk, written beside the game and read back.
namespace {

using namespace worldfix;

using LevelPictureTest = WorldTest;

TEST_F(LevelPictureTest, TheSavedPictureIsTheShrunkViewAndReadsBackAtItsSize) {
    AddLevel("level.xml", LevelXml(OpponentXml("walker.xml", 300, 100), BarrierXml("box.xml", 500, 100)));
    ASSERT_TRUE(LoadLevel("level.xml"));
    std::filesystem::create_directories(disc.Dir().File("GAMES"));
    const std::string game = disc.Dir().File("GAMES/first.cci");

    ASSERT_TRUE(WriteLevelPicture(game, world->DrawPicture()));
    EXPECT_TRUE(std::filesystem::exists(game + ".png"));
    EXPECT_FALSE(std::filesystem::exists(game + ".png.new"));

    const LevelPicture read = ReadLevelPicture(game);
    ASSERT_EQ(read.width, LevelPicture::kWidth);
    ASSERT_EQ(read.height, LevelPicture::kHeight);
    // What the constructor shows, shrunk, survives the file unchanged.
    screen.surface.Fill(Rect{0, 0, 800, 600}, 0);
    // Nothing advances the world between the two drawings, so both show the same scene.
    world->Draw(screen.surface, Rect{0, 0, 800, 600});
    const LevelPicture shown = ShrinkPicture(screen.surface.Pixels(), 800, 600, LevelPicture::kScale);
    EXPECT_EQ(read.pixels, shown.pixels);
    // Two blank pictures would also pass the comparison above. Fewer matches of the first pixel
    // than there are pixels proves at least two colours.
    EXPECT_NE(std::count(read.pixels.begin(), read.pixels.end(), read.pixels[0]),
              static_cast<long>(read.pixels.size()))
        << "a picture of one colour shows no level";
}

// No level is loaded here, so DrawPicture gives an empty picture, and writing that is refused.
TEST_F(LevelPictureTest, NoPictureWithoutAScene) {
    EXPECT_TRUE(world->DrawPicture().IsEmpty());
    EXPECT_FALSE(WriteLevelPicture(disc.Dir().File("none.cci"), world->DrawPicture()));
}

TEST(ShrinkPicture, EachPixelIsTheAverageOfItsBlockAndLeftoversAreDropped) {
    // 5 by 3 pixels, scale 2: two columns by one row; the fifth column and third row are left over.
    const uint16_t white = 0xFFFF, black = 0x0000, red = 0xF800;
    const std::vector<uint16_t> pixels{white, black, red, red, white,  //
                                       black, white, red, red, white,  //
                                       red,   red,   red, red, red};
    const LevelPicture picture = ShrinkPicture(pixels.data(), 5, 3, 2);
    ASSERT_EQ(picture.width, 2);
    ASSERT_EQ(picture.height, 1);
    // The channels are averaged apart and rounded down: two whites and two blacks give 62 / 4 = 15
    // for red and blue and 126 / 4 = 31 for green.
    EXPECT_EQ(picture.pixels[0], (15 << 11) | (31 << 5) | 15) << "half white, half black";
    EXPECT_EQ(picture.pixels[1], red);
    EXPECT_TRUE(ShrinkPicture(pixels.data(), 5, 3, 4).IsEmpty()) << "smaller than one block";
    EXPECT_TRUE(ShrinkPicture(nullptr, 5, 3, 1).IsEmpty());
}

TEST_F(LevelPictureTest, MissingDamagedOrWronglySizedPicturesReadAsNone) {
    const std::string game = disc.Dir().File("game.cci");
    EXPECT_TRUE(ReadLevelPicture(game).IsEmpty()) << "missing";

    // The bytes start with the PNG signature, so looking at the signature alone would accept this
    // file. The temporary stream closes at the end of the statement, before the read.
    std::ofstream(game + ".png", std::ios::binary) << "\x89PNG\r\n\x1a\n damaged";
    EXPECT_TRUE(ReadLevelPicture(game).IsEmpty()) << "damaged";

    // This file is a well-formed PNG one column too wide, so it has to be turned down by its size.
    const std::vector<uint16_t> large(static_cast<size_t>(LevelPicture::kWidth + 1) * LevelPicture::kHeight);
    ASSERT_TRUE(
        platform::WritePng565(game + ".png", large.data(), LevelPicture::kWidth + 1, LevelPicture::kHeight));
    EXPECT_TRUE(ReadLevelPicture(game).IsEmpty()) << "too wide";

    const std::vector<uint16_t> small(16 * 12);
    ASSERT_TRUE(platform::WritePng565(game + ".png", small.data(), 16, 12));
    EXPECT_TRUE(ReadLevelPicture(game).IsEmpty()) << "not the saved size";
}

}  // namespace
