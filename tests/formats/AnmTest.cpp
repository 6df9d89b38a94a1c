/*
 * Encodes short movies, finishes them into file bytes and plays every frame back through the
 * player's own ApplyFrameCode, so encoder and player must agree byte for byte. ExpectRoundTrip is
 * the common path: each frame goes into an encoder, DecodeAll unpacks the finished bytes, and
 * Stored turns the input into the padded bottom-up form the decoder yields. Two tests also call
 * EncodeFrame directly to examine the code of a single frame. The last two check the header fields
 * and the frames the encoder turns away.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "formats/Anm.h"

namespace {

// Copies with memcpy because a field may sit at an offset that is not aligned for a 32-bit load.
// The caller must leave four bytes after the offset.
uint32_t U32(const std::vector<uint8_t>& bytes, size_t at) {
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

uint16_t U16(const std::vector<uint8_t>& bytes, size_t at) {
    // The bytes are promoted to int before the shift, so the high byte is kept: 0x34, 0x12 gives
    // 0x1234.
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// The third channel counts down while the other two count up, so a swapped channel order shows:
// entry 200 is 200, 200, 55.
anm::Palette GreyPalette() {
    anm::Palette palette{};
    for (int i = 0; i < 256; ++i) {
        palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i)};
    }
    return palette;
}

// Decodes every frame of a finished movie with the player's own frame decoder; returns the pixel area
// after each frame, in stored order.
std::vector<std::vector<uint8_t>> DecodeAll(const std::vector<uint8_t>& movie) {
    const uint32_t pixelBytes = U32(movie, anm::kPixelBytesOffset);
    const uint16_t frames = U16(movie, anm::kFrameCountOffset);
    const uint32_t table = U32(movie, anm::kFrameTableOffsetOffset);
    const uint32_t data = U32(movie, anm::kFrameDataOffsetOffset);
    // A first frame must set all its pixels itself; the 0xEE filling makes any that it skips stand
    // out against the expected picture.
    std::vector<uint8_t> pixels(pixelBytes, 0xEE);
    std::vector<std::vector<uint8_t>> out;
    for (uint16_t f = 0; f < frames; ++f) {
        // Each table entry holds an offset, counted from the start of the frame data, and then a
        // length.
        uint32_t offset = U32(movie, table + f * anm::kFrameEntryBytes);
        uint32_t length = U32(movie, table + f * anm::kFrameEntryBytes + 4);
        EXPECT_LE(data + offset + length, movie.size());
        // A frame may code only what changed, so one pixel buffer is carried through the loop and
        // the frames must be applied in order.
        anm::ApplyFrameCode(movie.data() + data + offset, length, pixels.data(), pixels.size());
        out.push_back(pixels);
    }
    return out;
}

// Stored order of a top-down frame: rows bottom-up, padded to four bytes with zeros.
std::vector<uint8_t> Stored(const std::vector<uint8_t>& topDown, int width, int height) {
    // Rounds up to a multiple of four: 37 becomes 40, 5 becomes 8, and 8 stays 8.
    int stride = (width + 3) & ~3;
    std::vector<uint8_t> stored(static_cast<size_t>(stride) * height, 0);
    for (int y = 0; y < height; ++y) {
        // Row 0 of the input lands in the last stored row. Only width bytes are copied, so the
        // zeros already in the buffer serve as padding.
        std::memcpy(stored.data() + static_cast<size_t>(height - 1 - y) * stride,
                    topDown.data() + static_cast<size_t>(y) * width, width);
    }
    return stored;
}

struct Movie {
    int width;
    int height;
    std::vector<std::vector<uint8_t>> frames;
};

// Frames are given top-down without padding, width times height bytes each. An ASSERT here leaves
// only this helper, not the test that called it.
void ExpectRoundTrip(const Movie& movie) {
    anm::AnmEncoder encoder(movie.width, movie.height, GreyPalette());
    for (const auto& frame : movie.frames) {
        ASSERT_TRUE(encoder.AddFrame(frame)) << encoder.Error();
    }
    std::vector<uint8_t> file = encoder.Finish();
    auto decoded = DecodeAll(file);
    // Must hold before the loop below, which indexes both lists with the same counter.
    ASSERT_EQ(decoded.size(), movie.frames.size());
    for (size_t f = 0; f < decoded.size(); ++f) {
        EXPECT_EQ(decoded[f], Stored(movie.frames[f], movie.width, movie.height)) << "frame " << f;
    }
}

// Pixels that never use index 1, from a small deterministic sequence.
std::vector<uint8_t> Noise(size_t count, uint32_t seed, int spread) {
    std::vector<uint8_t> pixels(count);
    for (uint8_t& p : pixels) {
        // Unsigned arithmetic wraps modulo 2^32, so a seed gives the same pixels on every run.
        seed = seed * 1103515245u + 12345u;
        int v = static_cast<int>((seed >> 16) % spread);
        // Values from 1 upwards move up by one, which leaves a gap at 1: a spread of 3 gives 0, 2
        // and 3. The spread must not exceed 255, or the largest value would no longer fit in a
        // byte.
        p = static_cast<uint8_t>(v >= 1 ? v + 1 : v);
    }
    return pixels;
}

TEST(AnmEncoderRoundTrip, RandomFramesAndOddWidthDecodeExactly) {
    Movie movie{37, 11, {}};
    for (uint32_t f = 0; f < 5; ++f) {
        // Even frames draw on 200 values and rarely repeat a neighbour; odd ones draw on three and
        // form many short runs. Rows of 37 also bring three padding bytes each into the coded
        // data.
        movie.frames.push_back(Noise(37 * 11, f + 1, f % 2 == 0 ? 200 : 3));
    }
    ExpectRoundTrip(movie);
}

TEST(AnmEncoderRoundTrip, RunsLongerThanOneFillTokenAreSplit) {
    const int width = 400, height = 200;  // 80000 pixels, more than one fill token can count
    // Keeps the test meaningful: were the limit raised above 80000, nothing here would need
    // splitting.
    ASSERT_GT(width * height, anm::kMaxFillCount);
    Movie movie{width, height, {}};
    movie.frames.push_back(std::vector<uint8_t>(width * height, 7));
    std::vector<uint8_t> second(width * height, 7);
    second.back() = 9;  // unchanged run of almost the whole picture, then one change
    movie.frames.push_back(second);
    movie.frames.push_back(std::vector<uint8_t>(width * height, 200));
    ExpectRoundTrip(movie);
}

TEST(AnmEncoderRoundTrip, LiteralRunsOfEveryLengthBetweenRuns) {
    // Each block: n distinct changing pixels, then a long run of one value.
    std::vector<uint8_t> first, second;
    // The first frame uses 10 to 29 and the second 100 to 138 in these stretches, so each of their
    // pixels changes, while the six 50s after them stay the same.
    for (int n = 1; n <= 20; ++n) {
        for (int k = 0; k < n; ++k) {
            first.push_back(static_cast<uint8_t>(10 + k));
            second.push_back(static_cast<uint8_t>(100 + (k % 2 == 0 ? k : 2 * k)));
        }
        first.insert(first.end(), 6, 50);
        second.insert(second.end(), 6, 50);
    }
    // A single row keeps padding out from between the blocks: 210 varying pixels and 120 repeated
    // ones make 330, stored as 332.
    int width = static_cast<int>(first.size());
    ExpectRoundTrip(Movie{width, 1, {first, second}});
}

TEST(AnmEncoderRoundTrip, FrameEqualToItsPredecessorCodesOnlyUnchangedRuns) {
    std::vector<uint8_t> frame = Noise(64 * 64, 3, 250);
    ExpectRoundTrip(Movie{64, 64, {frame, frame, frame}});

    std::vector<uint8_t> pixels = Stored(frame, 64, 64);
    std::vector<uint8_t> code = anm::AnmEncoder::EncodeFrame(pixels.data(), pixels.data(), pixels.size());
    // The loop steps three bytes at a time and reads up to at + 2, so the length must be a
    // multiple of three.
    ASSERT_EQ(code.size() % 3, 0u);
    for (size_t at = 0; at < code.size(); at += 3) {
        EXPECT_LE(code[at + 1], anm::kLiteralBase);
        EXPECT_EQ(code[at + 2], anm::kUnchanged);
    }
}

TEST(AnmEncoderRoundTrip, FirstFrameCodesEveryPixelOverAnyStartingContent) {
    std::vector<uint8_t> frame = Noise(10 * 10, 9, 4);
    std::vector<uint8_t> stored = Stored(frame, 10, 10);
    // A null previous frame means there is nothing to compare with, so the code may not lean on
    // what the buffer held.
    std::vector<uint8_t> code = anm::AnmEncoder::EncodeFrame(nullptr, stored.data(), stored.size());
    // Two starting values are needed, because a skipped pixel whose index is 0 would go unnoticed
    // over a buffer of zeros but shows over 0xFF. The same holds for the two padding bytes of each
    // row.
    for (uint8_t start : {0, 0xFF}) {
        std::vector<uint8_t> pixels(stored.size(), start);
        anm::ApplyFrameCode(code.data(), code.size(), pixels.data(), pixels.size());
        EXPECT_EQ(pixels, stored);
    }
}

TEST(AnmEncoderFile, HeaderAndPictureDescribeTheMovie) {
    anm::AnmEncoder encoder(5, 3, GreyPalette());
    ASSERT_TRUE(encoder.AddFrame(std::vector<uint8_t>(15, 2)));
    ASSERT_TRUE(encoder.AddFrame(std::vector<uint8_t>(15, 3)));
    std::vector<uint8_t> file = encoder.Finish();
    EXPECT_EQ(U32(file, anm::kPixelBytesOffset), 8u * 3);  // rows of 5 padded to 8
    EXPECT_EQ(U16(file, anm::kFrameCountOffset), 2);
    // The info header of 40 bytes and 256 palette entries of four bytes each.
    EXPECT_EQ(U16(file, anm::kPictureHeaderBytesOffset), 40 + 1024);
    const size_t info = anm::kHeaderBytes;
    EXPECT_EQ(U32(file, info), 40u);
    // The width stays 5 here; only the pixel byte count above uses the padded 8.
    EXPECT_EQ(U32(file, info + 4), 5u);
    EXPECT_EQ(U32(file, info + 8), 3u);
    EXPECT_EQ(U16(file, info + 14), 8);
    EXPECT_EQ(U32(file, info + 32), 256u);
    // Blue is stored first, and GreyPalette gives entry 200 a blue of 255 - 200 = 55.
    EXPECT_EQ(file[info + 40 + 4 * 200 + 0], 55);  // palette entry 200: blue, green, red
    EXPECT_EQ(file[info + 40 + 4 * 200 + 2], 200);
    // The frame data must be the last thing in the file, ending exactly at its end.
    EXPECT_EQ(U32(file, anm::kFrameDataOffsetOffset) + U32(file, anm::kFrameDataBytesOffset), file.size());
}

TEST(AnmEncoderFile, RefusesFramesOfWrongSizeOrUsingIndexOne) {
    anm::AnmEncoder encoder(4, 4, GreyPalette());
    // One pixel short of the 16 that a 4 by 4 picture needs.
    EXPECT_FALSE(encoder.AddFrame(std::vector<uint8_t>(15, 0)));
    std::vector<uint8_t> withMarker(16, 0);
    // The encoder uses this index to mark unchanged pixels, so a picture that contains it could
    // not be told from one that leaves the pixel alone.
    withMarker[5] = anm::kUnchanged;
    EXPECT_FALSE(encoder.AddFrame(withMarker));
    // A refused frame must not be counted.
    EXPECT_EQ(encoder.FrameCount(), 0);
}

}  // namespace
