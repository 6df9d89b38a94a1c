/*
 * Builds BMP files in memory, passes them to bmp::ReadFile and checks either the unpacked picture
 * or the reason for refusing it. Pictures are written as rows of hex digits, one per pixel, and
 * RowsOf turns the reader's result back into the same form, so expected and actual rows can be
 * compared by eye. Rle8File and Uncompressed hand their body bytes to the writer as they are,
 * which lets a case carry broken codes or too few rows. Two parameterised suites cover RLE8
 * unpacking and refusals, and single tests cover row order, longer headers and the writer.
 */
#include "formats/Bmp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/LittleEndian.h"

namespace {

// Sixteen grey levels: index i is colour i * 0x111111.
std::vector<uint32_t> Greys() {
    // Multiplying by 0x111111 puts the same value in all three channels: index 3 is 0x333333 and
    // index 15 is 0xFFFFFF.
    std::vector<uint32_t> palette(16);
    for (uint32_t i = 0; i < 16; ++i)
        palette[i] = i * 0x111111;
    return palette;
}

// The codes are not checked here, so malformed ones reach the reader unchanged. The bit count
// stays at the Header's default.
std::vector<uint8_t> Rle8File(int32_t width, int32_t height, const std::vector<uint8_t>& codes,
                              uint32_t infoBytes = bmp::kInfoHeaderBytes) {
    bmp::Header header;
    header.infoBytes = infoBytes;
    header.width = width;
    header.height = height;
    header.compression = bmp::kRle8;
    // Packed data has no length that follows from width and height, so the header has to state it.
    header.imageSize = static_cast<uint32_t>(codes.size());
    header.coloursUsed = 16;
    return bmp::WriteFile(header, Greys(), codes);
}

// Rows top-down, one hex digit per pixel ("0f3": indices 0, 15, 3), as a test writes them.
std::vector<uint8_t> Digits(const std::vector<std::string>& rows) {
    std::vector<uint8_t> pixels;
    for (const std::string& row : rows) {
        // Each character is parsed alone in base 16; std::stoi throws on anything that is not a
        // hex digit.
        for (char c : row)
            pixels.push_back(static_cast<uint8_t>(std::stoi(std::string(1, c), nullptr, 16)));
    }
    return pixels;
}

// The stored picture read back as top-down rows of hex digits, after checking the form the game keeps.
std::vector<std::string> RowsOf(const bmp::Stored& stored) {
    // The block starts directly with the info header; the file header is not part of it.
    const uint8_t* info = stored.block.data();
    const int32_t width = le::I32(info + bmp::kWidthAt);
    const int32_t height = le::I32(info + bmp::kHeightAt);
    // A top-down file has a negative height, and the reader must have turned it over by now.
    EXPECT_GT(height, 0);
    EXPECT_EQ(le::U32(info + bmp::kCompressionAt), bmp::kUncompressed);
    const size_t stride = static_cast<size_t>(bmp::Stride(static_cast<uint64_t>(width)));
    // The palette starts after as many bytes as the info header says it has, and takes four bytes
    // a colour: 40 + 4 * 16 = 104. Reading the length from the block makes this work for the
    // longer headers too.
    const size_t pixelsAt = le::U32(info) + 4 * size_t{le::U32(info + bmp::kColoursUsedAt)};
    EXPECT_GE(stored.block.size(), pixelsAt + stride * static_cast<size_t>(height));
    std::vector<std::string> rows;
    // The last stored row is the top one, so walking down from height - 1 gives top-down rows.
    for (int32_t y = height - 1; y >= 0; --y) {
        std::string row;
        // Only the low four bits of an index are shown, which is enough for the 16 colours of
        // Greys; index 16 would read as 0.
        for (int32_t x = 0; x < width; ++x)
            row += "0123456789abcdef"[stored.block[pixelsAt + static_cast<size_t>(y) * stride + x] & 15];
        rows.push_back(row);
    }
    return rows;
}

struct Rle8Case {
    const char* name;
    int32_t width;
    int32_t height;
    // For example 4,1, 0,0, 2,2, 2,3, 0,1 at width 4 fills the bottom row with 1s, ends it, and
    // writes 2, 2, 3, 3 in the row above, giving "2233" over "1111".
    std::vector<uint8_t> codes;
    std::vector<std::string> rows;  // expected, top-down
};

class Rle8Unpacks : public testing::TestWithParam<Rle8Case> {};

// Pixels that the codes pass over must come out as 0. In MoveSkipsPixels a 4 is written at x = 0,
// the move goes from x = 1 two to the right and one row up, and the 5 lands at x = 3: "0005" over
// "4000".
TEST_P(Rle8Unpacks, IntoTheRowsItDescribes) {
    const Rle8Case& c = GetParam();
    const bmp::Stored stored = bmp::ReadFile(Rle8File(c.width, c.height, c.codes));
    ASSERT_TRUE(stored.Ok()) << stored.error;
    EXPECT_EQ(RowsOf(stored), c.rows);
}

// Codes: {count, index} a run; {0, 0} end of row; {0, 1} end of picture; {0, 2, dx, dy} a move; {0, n, ...}
// n literal pixels padded to an even count. The first stored row is the bottom one.
INSTANTIATE_TEST_SUITE_P(
    Bmp, Rle8Unpacks,
    testing::Values(Rle8Case{"RunsAndEndsOfRows", 4, 2, {4, 1, 0, 0, 2, 2, 2, 3, 0, 1}, {"2233", "1111"}},
                    Rle8Case{"OddLiteralIsPadded", 4, 1, {0, 3, 5, 6, 7, 0, 1, 8, 0, 1}, {"5678"}},
                    Rle8Case{"EvenLiteral", 4, 1, {0, 4, 9, 10, 11, 12, 0, 1}, {"9abc"}},
                    Rle8Case{"MoveSkipsPixels", 4, 2, {1, 4, 0, 2, 2, 1, 1, 5, 0, 1}, {"0005", "4000"}},
                    Rle8Case{"EarlyEndsLeaveZeros", 3, 3, {1, 7, 0, 0, 3, 8, 0, 1}, {"000", "888", "700"}},
                    Rle8Case{"EndOfRowAfterTheLastRow", 2, 1, {2, 9, 0, 0, 0, 1}, {"99"}},
                    Rle8Case{"MoveToTheEndOfARow", 3, 1, {1, 6, 0, 2, 2, 0, 0, 1}, {"600"}}),
    [](const testing::TestParamInfo<Rle8Case>& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    std::vector<uint8_t> bytes;
    std::string reason;  // a part of the error
};

class BmpRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(BmpRefused, WithItsReason) {
    const bmp::Stored stored = bmp::ReadFile(GetParam().bytes);
    EXPECT_FALSE(stored.Ok());
    // Only a part of the message is compared, so the rest of the wording may change without
    // breaking a case.
    EXPECT_NE(stored.error.find(GetParam().reason), std::string::npos) << stored.error;
    // A refusal must not hand back a partly unpacked picture.
    EXPECT_TRUE(stored.block.empty());
}

// The body size is given apart from the header so that the two can disagree: 3 by 2 pixels need
// two rows of four bytes, and a body of 7 is cut short.
std::vector<uint8_t> Uncompressed(bmp::Header header, size_t bodyBytes) {
    return bmp::WriteFile(header, Greys(), std::vector<uint8_t>(bodyBytes, 1));
}

bmp::Header Sized(int32_t width, int32_t height, uint32_t coloursUsed = 16,
                  uint32_t infoBytes = bmp::kInfoHeaderBytes) {
    bmp::Header header;
    header.infoBytes = infoBytes;
    header.width = width;
    header.height = height;
    header.coloursUsed = coloursUsed;
    return header;
}

// Takes the header by value, so the caller's own is untouched and the calls can be nested inside a
// case.
bmp::Header With(bmp::Header header, uint16_t bitCount, uint32_t compression) {
    header.bitCount = bitCount;
    header.compression = compression;
    return header;
}

// Several cases sit on a limit. A run that follows a full row without an end-of-row code is
// refused rather than wrapped. HugeRle8 claims over 33 million pixels with two bytes of codes, so
// the file length cannot bound the picture and the header's size must. LowestHeight uses
// INT32_MIN, whose negation does not fit in 32 bits, so it cannot simply be turned positive.
INSTANTIATE_TEST_SUITE_P(
    Bmp, BmpRefused,
    testing::Values(
        RefusedCase{"RunPastTheRow", Rle8File(3, 1, {4, 1, 0, 1}), "passes the end of row 0"},
        RefusedCase{"LiteralPastTheRow", Rle8File(2, 1, {0, 3, 1, 2, 3, 0, 0, 1}), "passes the end of row"},
        RefusedCase{"RunAfterAFullRow", Rle8File(2, 2, {2, 1, 1, 1, 0, 1}), "passes the end of row 0"},
        RefusedCase{"RunPastThePicture", Rle8File(2, 1, {2, 1, 0, 0, 2, 1, 0, 1}), "passes the last row"},
        RefusedCase{"MoveOutOfThePicture", Rle8File(2, 2, {0, 2, 3, 0, 0, 1}), "leaves the picture"},
        RefusedCase{"MoveBelowThePicture", Rle8File(2, 2, {0, 2, 0, 3, 0, 1}), "leaves the picture"},
        RefusedCase{"NoEndOfPicture", Rle8File(2, 1, {2, 1}), "ends before the end-of-picture mark"},
        RefusedCase{"HalfACode", Rle8File(2, 1, {2, 1, 0}), "ends before the end-of-picture mark"},
        RefusedCase{"LiteralCutShort", Rle8File(8, 1, {0, 5, 1, 2, 3}), "ends inside a run of literal"},
        RefusedCase{"MoveCutShort", Rle8File(8, 1, {0, 2, 1}), "ends inside a move"},
        RefusedCase{"TopDownRle8", Rle8File(2, -1, {2, 1, 0, 1}), "top-down"},
        RefusedCase{"HugeRle8", Rle8File(8192, 4096, {0, 1}), "an RLE8 picture of more than"},
        RefusedCase{"FourBits", Uncompressed(With(Sized(2, 2), 4, 0), 8), "4 bits per pixel"},
        RefusedCase{"TwentyFourBits", Uncompressed(With(Sized(2, 2), 24, 0), 16), "24 bits per pixel"},
        RefusedCase{"Rle4", Uncompressed(With(Sized(2, 2), 8, 2), 8), "compression 2"},
        RefusedCase{"BitFields", Uncompressed(With(Sized(2, 2), 8, 3), 8), "compression 3"},
        RefusedCase{"RowsCutShort", Uncompressed(Sized(3, 2), 7), "pixel rows are cut short"},
        RefusedCase{"TopDownRowsCutShort", Uncompressed(Sized(3, -2), 7), "pixel rows are cut short"},
        RefusedCase{"CoreHeader", Uncompressed(Sized(2, 2, 16, 12), 8), "an info header of 12 bytes"},
        RefusedCase{"ThreeHundredColours", Uncompressed(Sized(2, 2, 300), 8), "300 palette colours"},
        RefusedCase{"ZeroHeight", Uncompressed(Sized(2, 0), 0), "a size of 2 by 0"},
        RefusedCase{"LowestHeight", Uncompressed(Sized(2, INT32_MIN), 0), "too large"},
        RefusedCase{"NotBm", std::vector<uint8_t>(60, 'x'), "does not start with \"BM\""},
        RefusedCase{"ShorterThanAFileHeader", std::vector<uint8_t>{'B', 'M'}, "too short"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(Bmp, TopDownRowsAreStoredBottomUp) {
    const std::vector<uint8_t> rows = Digits({"123", "456", "789"});
    // StoredRows pads each row of three to four bytes and puts the bottom row first. The loop
    // below reverses these padded rows, which gives a top-down body with its padding in place.
    const std::vector<uint8_t> bottomUp = bmp::StoredRows(3, 3, rows);
    std::vector<uint8_t> topDown;
    for (int y = 2; y >= 0; --y)
        topDown.insert(topDown.end(), bottomUp.begin() + 4 * y, bottomUp.begin() + 4 * (y + 1));
    // The negative height declares the rows top-down; the expected picture is the same as for a
    // bottom-up file.
    const bmp::Stored stored = bmp::ReadFile(bmp::WriteFile(Sized(3, -3), Greys(), topDown));
    ASSERT_TRUE(stored.Ok()) << stored.error;
    EXPECT_EQ(RowsOf(stored), (std::vector<std::string>{"123", "456", "789"}));
}

TEST(Bmp, LongerHeadersKeepThePaletteAfterThem) {
    // The palette must be looked for after the header's own length; a reader that assumed 40 bytes
    // would take header fields for colours and pixels.
    for (uint32_t infoBytes : {bmp::kV4HeaderBytes, bmp::kV5HeaderBytes}) {
        SCOPED_TRACE(infoBytes);
        bmp::Header header = Sized(2, 2);
        header.infoBytes = infoBytes;
        const bmp::Stored plain =
            bmp::ReadFile(bmp::WriteFile(header, Greys(), bmp::StoredRows(2, 2, Digits({"12", "34"}))));
        ASSERT_TRUE(plain.Ok()) << plain.error;
        EXPECT_EQ(RowsOf(plain), (std::vector<std::string>{"12", "34"}));
        // The packed form takes the same route: two 5s fill the bottom row, then a single 6 leaves
        // the pixel after it at 0, giving "60" over "55".
        const bmp::Stored packed = bmp::ReadFile(Rle8File(2, 2, {2, 5, 0, 0, 1, 6, 0, 1}, infoBytes));
        ASSERT_TRUE(packed.Ok()) << packed.error;
        EXPECT_EQ(RowsOf(packed), (std::vector<std::string>{"60", "55"}));
    }
}

TEST(Bmp, WriterAndReaderAgree) {
    // Width 5 needs row padding; a palette shorter than 256 sets the colour count.
    const bmp::Picture picture{5, 2, Digits({"01234", "56789"}), Greys()};
    const std::vector<uint8_t> bytes = bmp::Write(picture);
    // With the 14-byte file header this is 14 + 40 + 64 + 16 = 134, as each row of five takes
    // eight bytes.
    EXPECT_EQ(bytes.size(), bmp::kFileHeaderBytes + 40 + 16 * 4 + 8 * 2);
    EXPECT_EQ(le::U32(bytes.data() + 10), bmp::kFileHeaderBytes + 40 + 16 * 4);  // pixel offset
    const bmp::Stored stored = bmp::ReadFile(bytes);
    ASSERT_TRUE(stored.Ok()) << stored.error;
    EXPECT_EQ(RowsOf(stored), (std::vector<std::string>{"01234", "56789"}));
    // The colour count must be written out, because a 0 in this field means the full 256 at eight
    // bits per pixel.
    EXPECT_EQ(le::U32(stored.block.data() + bmp::kColoursUsedAt), 16u);
    // Palette entries are blue, green, red, 0.
    const uint8_t* grey3 = stored.block.data() + 40 + 3 * 4;
    EXPECT_EQ(std::vector<uint8_t>(grey3, grey3 + 4), (std::vector<uint8_t>{0x33, 0x33, 0x33, 0}));
}

}  // namespace
