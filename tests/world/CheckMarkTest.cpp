/*
 * Checks that the mark kept beside a level file reads back only while the level holds the bytes it
 * was written for. The tests write a level into a temporary folder, store an answer with
 * WriteCheckMark and read it with ReadCheckMark, which returns None when there is no usable mark.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "resources/CheckMark.h"
#include "support/TempDir.h"

namespace {

const std::string kLevel = "<boot id=\"1\"><opponents/></boot>";

TEST(CheckMark, AnAnswerWrittenForTheGameReadsBackUntilTheGameChanges) {
    TempDir dir;
    const std::string game = dir.File("GAME.cci");
    for (const CheckMark mark : {CheckMark::Finishable, CheckMark::NotFinishable, CheckMark::Unknown}) {
        dir.Write("GAME.cci", kLevel);
        ASSERT_TRUE(WriteCheckMark(game, kLevel, mark));
        EXPECT_EQ(ReadCheckMark(game), mark);
        // One added space is enough to drop the mark, although the XML elements are unchanged.
        dir.Write("GAME.cci", kLevel + " ");
        EXPECT_EQ(ReadCheckMark(game), CheckMark::None) << "a mark outlived the level it was found for";
    }
}

TEST(CheckMark, AMissingGameOrAMissingOrDamagedMarkIsNoMark) {
    TempDir dir;
    const std::string game = dir.File("GAME.cci");
    EXPECT_EQ(ReadCheckMark(game), CheckMark::None);
    dir.Write("GAME.cci", kLevel);
    EXPECT_EQ(ReadCheckMark(game), CheckMark::None);
    ASSERT_TRUE(WriteCheckMark(game, kLevel, CheckMark::Finishable));
    std::ifstream in(CheckMarkPath(game), std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(written.empty());
    // The last case replaces just the first word and keeps the rest, so it relies on a space in
    // the written text.
    for (const std::string& damaged :
         {std::string(), written.substr(0, written.size() / 2), std::string("finishable\n"),
          "maybe" + written.substr(written.find(' '))}) {
        SCOPED_TRACE(damaged);
        dir.Write("GAME.cci.check", damaged);
        EXPECT_EQ(ReadCheckMark(game), CheckMark::None);
    }
    EXPECT_FALSE(WriteCheckMark(game, kLevel, CheckMark::None)) << "no mark is written for no answer";
    // The folder no/such does not exist, so the write fails and reports false.
    EXPECT_FALSE(WriteCheckMark(dir.File("no/such/GAME.cci"), kLevel, CheckMark::Unknown));
}

}  // namespace
