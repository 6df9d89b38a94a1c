/*
 * Builds small archives in memory, writes them to a temporary folder and opens them through
 * LibArchive, as the class reads from a file. An archive is a header of 16 bytes, then the
 * entries' data, then a directory of 108-byte records whose offset the header gives. The damage
 * test changes single fields with Put32 between building and writing; Get32 and FirstRecord find
 * the places to change. The other tests fix how names are looked up, what a bad index returns and
 * which names the writer turns away.
 */
#include "formats/LibArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/Cp1251.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Copies by the string's length, so zero bytes inside the text survive.
Bytes ToBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

Bytes Build(const std::vector<LibEntry>& entries) {
    auto bytes = BuildLibArchive(entries);
    // An EXPECT, because an ASSERT cannot be used in a function that returns a value. On failure
    // the caller goes on with empty bytes.
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(Bytes());
}

void Put32(Bytes& bytes, size_t at, uint32_t value) {
    // Low byte first, as the format stores its numbers; at() throws if a case aims past the end
    // instead of writing there.
    for (int i = 0; i < 4; ++i)
        bytes.at(at + i) = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t Get32(const Bytes& bytes, size_t at) {
    // The top byte is cast before its shift, since as an int a value of 0x80 or more would be
    // shifted into the sign bit.
    return bytes.at(at) | bytes.at(at + 1) << 8 | bytes.at(at + 2) << 16 |
           static_cast<uint32_t>(bytes.at(at + 3)) << 24;
}

// Offset of the first directory record, as the header gives it.
size_t FirstRecord(const Bytes& bytes) {
    return Get32(bytes, 8);
}

TEST(LibArchive, OpensReadsAndReportsEntries) {
    TempDir dir;
    dir.Write("a.lib",
              Build({{"first.bmp", ToBytes("abc")}, {"empty.scr", {}}, {"int\\x.bmp", ToBytes("xyz!")}}));
    LibArchive archive("a.lib", dir.Folder());
    ASSERT_TRUE(archive.IsOk());
    EXPECT_EQ(archive.Count(), 3);
    // The first entry's data follows the header directly, ahead of the directory.
    EXPECT_EQ(archive.OffsetOf(0), LibArchive::kHeaderBytes);
    EXPECT_EQ(archive.Read(0, false), ToBytes("abc"));
    // With true the reader adds a zero byte after the data. The length 4 takes in the literal's
    // own terminator, so the expected bytes are a, b, c, 0.
    EXPECT_EQ(archive.Read(0, true), ToBytes(std::string("abc", 4)));
    EXPECT_EQ(archive.Read(1, true), Bytes{0});
    // An empty entry still yields a value, an empty one, which is different from the missing value
    // a bad index gives below.
    EXPECT_EQ(archive.Read(1, false), Bytes{});
    EXPECT_EQ(archive.ReadByName("int/x.bmp", false), ToBytes("xyz!"));
    EXPECT_EQ(archive.NameOf(2), "int\\x.bmp");
    EXPECT_EQ(archive.SizeOf(2), 4);
    // Both ends are tried: -1 and the count itself. Read then returns no value, while OffsetOf
    // returns -1.
    EXPECT_FALSE(archive.Read(-1, false));
    EXPECT_FALSE(archive.Read(3, false));
    EXPECT_EQ(archive.OffsetOf(3), -1);
    EXPECT_FALSE(archive.ReadByName("missing.bmp", true));
}

TEST(LibArchive, EmptyArchiveIsOkAndMissingFileIsNot) {
    TempDir dir;
    dir.Write("empty.lib", Build({}));
    LibArchive empty("empty.lib", dir.Folder());
    EXPECT_TRUE(empty.IsOk());
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.Find("a"), -1);

    // An archive that failed to open must still answer each query, with the same results as for an
    // entry that does not exist.
    LibArchive missing("nothing.lib", dir.Folder());
    EXPECT_FALSE(missing.IsOk());
    EXPECT_EQ(missing.Count(), 0);
    EXPECT_EQ(missing.Find("a"), -1);
    EXPECT_FALSE(missing.Read(0, true));
    EXPECT_EQ(missing.OffsetOf(0), -1);
}

TEST(LibArchive, DamagedArchivesAreRefusedWithoutCrashing) {
    struct Case {
        const char* what;
        // Changes the bytes of a freshly built archive in place, so each case carries one kind of
        // damage.
        std::function<void(Bytes&)> damage;
        bool opens;  // when it opens, reading entry 0 must still be refused
    };
    // In the header the count is at 4 and the directory offset at 8; in a record the entry's
    // offset is at 100 and its size at 104. A count of 3 needs 324 directory bytes where two
    // records leave only 216.
    const std::vector<Case> cases = {
        {"empty file", [](Bytes& b) { b.clear(); }, false},
        {"short header", [](Bytes& b) { b.resize(10); }, false},
        {"negative count", [](Bytes& b) { Put32(b, 4, 0xFFFFFFFFu); }, false},
        {"most negative count", [](Bytes& b) { Put32(b, 4, 0x80000000u); }, false},
        {"count too large for the file", [](Bytes& b) { Put32(b, 4, 3); }, false},
        {"huge count", [](Bytes& b) { Put32(b, 4, 0x7FFFFFFFu); }, false},
        {"directory offset beyond the file",
         [](Bytes& b) { Put32(b, 8, static_cast<uint32_t>(b.size()) + 4); }, false},
        {"directory offset at the top", [](Bytes& b) { Put32(b, 8, 0xFFFFFFFFu); }, false},
        {"directory cut short", [](Bytes& b) { b.resize(b.size() - 1); }, false},
        {"name without terminator",
         [](Bytes& b) { std::fill_n(b.begin() + FirstRecord(b), LibArchive::kNameBytes, 'n'); }, false},
        {"entry size beyond the file", [](Bytes& b) { Put32(b, FirstRecord(b) + 104, 100000); }, true},
        {"entry offset beyond the file", [](Bytes& b) { Put32(b, FirstRecord(b) + 100, 0xFFFFFFF0u); }, true},
        {"entry offset plus size wraps",
         [](Bytes& b) {
             // In 32 bits 0xFFFFFFF0 + 0x20 wraps to 0x10, which looks like a place inside the
             // file, so a check on the plain sum would let it through.
             Put32(b, FirstRecord(b) + 100, 0xFFFFFFF0u);
             Put32(b, FirstRecord(b) + 104, 0x20);
         },
         true},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = Build({{"first.bmp", ToBytes("abcd")}, {"second.bmp", ToBytes("ef")}});
        c.damage(bytes);
        dir.Write("bad.lib", bytes);
        // Capturing starts before the archive is opened, because a damaged directory is reported
        // by the constructor and a damaged entry only by Read.
        testing::internal::CaptureStderr();
        LibArchive archive("bad.lib", dir.Folder());
        EXPECT_EQ(archive.IsOk(), c.opens);
        EXPECT_FALSE(archive.Read(0, true));
        // One line names the archive, the entry when there is one, and the reason.
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find("bad.lib\""), std::string::npos) << errors;
        // The entry's name must appear exactly when the archive opened; a refusal of the whole
        // archive names no entry.
        EXPECT_EQ(errors.find("first.bmp") != std::string::npos, c.opens) << errors;
        EXPECT_NE(errors.find("is damaged: "), std::string::npos) << errors;
        // One line for the opening and the Read together: an archive refused on opening must stay
        // silent when it is read afterwards.
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        if (c.opens) {
            EXPECT_EQ(archive.Read(1, false), ToBytes("ef"));  // a damaged entry spoils only itself
        } else {
            EXPECT_EQ(archive.Count(), 0);
        }
    }
}

TEST(LibArchive, FindMatchesLikeTheGame) {
    // Names are stored as windows-1251 bytes, so the UTF-8 literal has to be converted first.
    const std::string castle = platform::Utf8ToCp1251("Замок.bmp");
    TempDir dir;
    dir.Write("f.lib", Build({{"int\\f_sel_ramka.bmp", {}},
                              {"Hero.XML", {}},
                              {"stored/slash.bmp", {}},
                              {castle, {}},
                              {"dup.bmp", ToBytes("1")},
                              {"DUP.bmp", ToBytes("2")}}));
    LibArchive archive("f.lib", dir.Folder());
    ASSERT_TRUE(archive.IsOk());
    // A query's slashes become backslashes but stored names are compared as they are, so an entry
    // stored with a slash is not found by either spelling. Case is ignored for Latin letters only:
    // the Cyrillic name matches just as it was written. Of two names that differ only in case the
    // first wins, and a name longer than the record's field is simply not found.
    const std::vector<std::pair<std::string, int>> cases = {
        {"int\\f_sel_ramka.bmp", 0},
        {"int/f_sel_ramka.bmp", 0},
        {"INT/F_SEL_RAMKA.BMP", 0},
        {"hero.xml", 1},
        {"Hero.XM", -1},
        {"Hero.XMLs", -1},
        {"stored/slash.bmp", -1},
        {"stored\\slash.bmp", -1},
        {castle, 3},
        {platform::Utf8ToCp1251("замок.bmp"), -1},
        {platform::Utf8ToCp1251("ЗАМОК.bmp"), -1},
        {"dup.bmp", 4},
        {"Dup.BMP", 4},
        {"", -1},
        {std::string(150, 'a'), -1},
    };
    for (const auto& [name, index] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(archive.Find(name), index);
    }
}

TEST(LibArchive, WriterRefusesNamesThatDoNotFit) {
    TempDir dir;
    // The name field has 100 bytes including the terminating zero, so 99 characters are the most
    // that fit.
    EXPECT_TRUE(WriteLibArchive(dir.File("ok.lib"), {{std::string(99, 'a'), ToBytes("x")}}));
    LibArchive archive("ok.lib", dir.Folder());
    ASSERT_TRUE(archive.IsOk());
    EXPECT_EQ(archive.Find(std::string(99, 'A')), 0);

    EXPECT_FALSE(WriteLibArchive(dir.File("long.lib"), {{std::string(100, 'a'), {}}}));
    EXPECT_FALSE(WriteLibArchive(dir.File("none.lib"), {{"", {}}}));
    // The explicit length keeps the zero inside the name; stored as it is, the name would read
    // back as just "a".
    EXPECT_FALSE(WriteLibArchive(dir.File("zero.lib"), {{std::string("a\0b", 3), {}}}));
    // A refused write must not leave an archive behind that opens.
    EXPECT_FALSE(LibArchive("long.lib", dir.Folder()).IsOk());
}

TEST(LibArchive, WrittenHeaderCarriesMagicAndZero) {
    const Bytes bytes = Build({{"a", ToBytes("12345")}});
    // Header, five data bytes and one directory record: 16 + 5 + 108 = 129. The directory
    // therefore starts at 16 + 5 = 21, the offset checked below.
    ASSERT_EQ(bytes.size(), 16u + 5u + 108u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "BLIB");
    EXPECT_EQ(Get32(bytes, 4), 1u);
    EXPECT_EQ(Get32(bytes, 8), 21u);
    EXPECT_EQ(Get32(bytes, 12), 0u);
}

}  // namespace
