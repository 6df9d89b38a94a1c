/*
 * Reads, edits and writes score files in a temporary folder and checks both the table and the raw
 * bytes. ScoreFile builds files by hand, including wrong counts and unterminated texts, ReadBytes
 * loads them, and Scores reduces a table to its scores in order. The cases cover sorting,
 * replacing a player's score for a scene, cutting long texts, damaged input and failed writes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "resources/ScoreTable.h"
#include "support/TempDir.h"

namespace {

struct Record {
    std::string name;
    std::string scene;
    int32_t score;
};

// Writes the low byte first. The value turns unsigned before the shift, so a negative number keeps
// its bit pattern: -4 becomes FC FF FF FF.
void Put32(std::vector<uint8_t>& out, int32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
}

// A score file with the given header count; text fields are copied raw (up to 21 bytes, no terminator
// added), so a test can leave them unterminated.
std::vector<uint8_t> ScoreFile(int32_t count, const std::vector<Record>& records, const char* magic = "BP") {
    // The header takes 8 bytes: two letters, two zeros, then the count, which need not match the
    // records that follow.
    std::vector<uint8_t> out{static_cast<uint8_t>(magic[0]), static_cast<uint8_t>(magic[1]), 0, 0};
    Put32(out, count);
    for (const Record& record : records) {
        // The name starts at 0, the scene at 21, bytes 42 and 43 stay 0 and the score follows at
        // 44, which makes 48 bytes a record. Starting from zeros ends a shorter text with a 0.
        uint8_t bytes[ScoreTable::kRecordBytes] = {};
        std::memcpy(bytes, record.name.data(), std::min<size_t>(record.name.size(), 21));
        std::memcpy(bytes + 21, record.scene.data(), std::min<size_t>(record.scene.size(), 21));
        out.insert(out.end(), bytes, bytes + 44);
        Put32(out, record.score);
    }
    return out;
}

std::vector<int32_t> Scores(const ScoreTable& table) {
    std::vector<int32_t> scores;
    for (const ScoreEntry& entry : table.Entries())
        scores.push_back(entry.score);
    return scores;
}

class ScoreTableTest : public ::testing::Test {
  protected:
    ScoreTable ReadBytes(const std::vector<uint8_t>& bytes) {
        dir.Write("score.dat", bytes);
        ScoreTable table;
        table.Read("score.dat");
        return table;
    }
    // The tables use relative names such as score.dat while the checks look under dir.Path(), so
    // this folder must be the working directory during a test.
    TempDir dir{true};
};

TEST_F(ScoreTableTest, EmptyTableTakesAnyScoreAndWritesCountOne) {
    ScoreTable table;
    table.Read("score.dat");  // missing
    EXPECT_TRUE(table.Entries().empty());
    // An empty table has no best score to beat, so even a negative score counts.
    EXPECT_TRUE(table.IsHighScore(-5));
    table.Add("ANNA", "Forest", 10);
    ASSERT_TRUE(table.Write("score.dat"));

    auto bytes = platform::ReadWholeFile("score.dat");
    ASSERT_TRUE(bytes.has_value());
    ASSERT_EQ(bytes->size(), 8u + ScoreTable::kRecordBytes);
    // The length 3 is given because a plain literal would end at its zero byte.
    EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + 3), std::string("BP\0", 3));
    EXPECT_EQ((*bytes)[4], 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes->data() + 8)), "ANNA");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes->data() + 8 + 21)), "Forest");
    EXPECT_EQ((*bytes)[8 + 44], 10);
}

TEST_F(ScoreTableTest, TwentyEntriesNeedToBeatTheBest) {
    ScoreTable table;
    // The scores run from 500 down to 481, so 500 merely equals the best and is not enough. Add
    // does not depend on IsHighScore: a score of 1 still goes in.
    for (int i = 0; i < 20; ++i)
        table.Add("P" + std::to_string(i), "S", 500 - i);
    ASSERT_EQ(table.BestScore(), 500);
    EXPECT_FALSE(table.IsHighScore(500));
    EXPECT_TRUE(table.IsHighScore(501));
    table.Add("P99", "S", 1);  // the table is not limited in size
    EXPECT_EQ(table.Entries().size(), 21u);
}

TEST_F(ScoreTableTest, SamePlayerAndSceneTakesTheNewScoreEvenWhenLower) {
    ScoreTable table;
    table.Add("ANNA", "Forest", 300);
    table.Add("BORIS", "Forest", 200);
    table.Add("ANNA", "Cave", 250);
    // The first entry drops from 300 to 100 and moves to the last place. ANNA's Cave entry differs
    // in its scene and stays as it is.
    table.Add("ANNA", "Forest", 100);
    ASSERT_EQ(table.Entries().size(), 3u);
    EXPECT_EQ(Scores(table), (std::vector<int32_t>{250, 200, 100}));
    EXPECT_EQ(table.Entries()[2].name, "ANNA");
    EXPECT_EQ(table.Entries()[2].scene, "Forest");
}

TEST_F(ScoreTableTest, StoredLowerCaseNameMatchesTheUpperCasedPlayer) {
    auto table = ReadBytes(ScoreFile(1, {{"anna", "Forest", 50}}));
    table.Add("ANNA", "Forest", 70);
    ASSERT_EQ(table.Entries().size(), 1u);
    EXPECT_EQ(table.BestScore(), 70);
}

TEST_F(ScoreTableTest, LongNamesAreStoredAsTwentyCharacters) {
    ScoreTable table;
    const std::string name(25, 'N');
    const std::string scene(30, 's');
    table.Add(name, scene, 5);
    ASSERT_TRUE(table.Write("score.dat"));
    ScoreTable again;
    again.Read("score.dat");
    ASSERT_EQ(again.Entries().size(), 1u);
    EXPECT_EQ(again.Entries()[0].name, std::string(20, 'N'));
    EXPECT_EQ(again.Entries()[0].scene, std::string(20, 's'));
    // The texts must be cut before they are compared, since 25 letters would never equal the 20
    // stored ones.
    again.Add(name, scene, 9);  // the same player again, not a second entry
    EXPECT_EQ(again.Entries().size(), 1u);
}

TEST_F(ScoreTableTest, EqualScoresKeepTheirOrderThroughWriteAndRead) {
    // The table runs from high to low, and C, B and D with 5 points each keep their file order, so
    // the sorting must be stable.
    auto table = ReadBytes(ScoreFile(4, {{"C", "x", 5}, {"A", "x", 7}, {"B", "x", 5}, {"D", "x", 5}}));
    ASSERT_TRUE(table.Write("score.dat"));
    ScoreTable again;
    again.Read("score.dat");
    std::vector<std::string> names;
    for (const ScoreEntry& entry : again.Entries())
        names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "C", "B", "D"}));
}

struct DamagedCase {
    const char* what;
    std::vector<uint8_t> bytes;
    std::vector<int32_t> scores;  // expected, in table order
};

TEST_F(ScoreTableTest, DamagedFilesGiveThePartBeforeTheDamage) {
    const std::vector<Record> three{{"A", "s", 1}, {"B", "s", 3}, {"C", "s", 2}};
    std::vector<uint8_t> truncated = ScoreFile(3, three);
    // Takes away the last byte of the third score, so two whole records remain.
    truncated.resize(truncated.size() - 1);
    // The three scores are 1, 3, 2 in file order. When the counted records are all there, the
    // table is sorted, so a count of 2 gives 3, 1. When the file ends before the count is reached,
    // the records read so far keep their file order. A bad header or a negative count gives an
    // empty table.
    const std::vector<DamagedCase> cases{
        {"empty file", {}, {}},
        {"short header", {'B', 'P', 0, 0, 1}, {}},
        {"wrong magic", ScoreFile(3, three, "PB"), {}},
        {"no zero after magic",
         [&] {
             auto b = ScoreFile(3, three);
             b[2] = 1;
             return b;
         }(),
         {}},
        {"count beyond the records keeps file order", ScoreFile(10, three), {1, 3, 2}},
        {"huge count", ScoreFile(0x7FFFFFFF, three), {1, 3, 2}},
        {"negative count", ScoreFile(-4, three), {}},
        {"record cut short keeps file order", truncated, {1, 3}},
        {"count smaller than the records", ScoreFile(2, three), {3, 1}},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Scores(ReadBytes(c.bytes)), c.scores);
    }
}

TEST_F(ScoreTableTest, UnterminatedTextsAreCutAtTwentyCharacters) {
    const std::string full(21, 'Z');  // fills the field with no 0 byte
    auto table = ReadBytes(ScoreFile(1, {{full, full, 4}}));
    ASSERT_EQ(table.Entries().size(), 1u);
    // Reading must stop by length here, or the name would run on into the scene behind it.
    EXPECT_EQ(table.Entries()[0].name, std::string(20, 'Z'));
    EXPECT_EQ(table.Entries()[0].scene, std::string(20, 'Z'));
}

TEST_F(ScoreTableTest, FailedWriteIsReportedAndChangesNothing) {
    ScoreTable table;
    table.Add("NEW", "s", 2);
    EXPECT_FALSE(table.Write("missing/score.dat"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "missing"));
    // A folder already has the target's name, so the file cannot take its place, and the folder
    // must still be there afterwards.
    std::filesystem::create_directories(dir.Path() / "taken" / "score.dat");
    EXPECT_FALSE(table.Write("taken/score.dat"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "taken" / "score.dat"));
}

// The old table is replaced by a rename, never truncated in place: a second name of the old file still
// holds the old table afterwards, so a write that breaks off half-way cannot have destroyed it.
TEST_F(ScoreTableTest, WriteReplacesTheOldFileInsteadOfRewritingIt) {
    const auto old = ScoreFile(1, {{"OLD", "s", 1}});
    dir.Write("score.dat", old);
    std::filesystem::create_hard_link(dir.Path() / "score.dat", dir.Path() / "old.dat");
    ScoreTable table;
    table.Read("score.dat");
    table.Add("NEW", "s", 2);
    ASSERT_TRUE(table.Write("score.dat"));
    // ReadWholeFile gives an optional, so this also fails if old.dat cannot be read.
    EXPECT_EQ(platform::ReadWholeFile("old.dat"), old);
    ScoreTable again;
    again.Read("score.dat");
    EXPECT_EQ(Scores(again), (std::vector<int32_t>{2, 1}));
}

}  // namespace
