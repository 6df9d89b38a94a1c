/*
 * Checks the WAV bytes that the writing helpers produce, field by field, and reads one written
 * file back through WavFile. Samples16 turns samples into bytes, Write wraps them in a whole file,
 * HeaderFor gives only the header, and Riff joins freely chosen chunks, including ones whose
 * declared size is untrue.
 */
#include "formats/Wav.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

TEST(Wav, WrittenFileHasTheCanonicalLayoutAndReadsBack) {
    wav::Pcm stereo;
    stereo.channels = 2;
    stereo.rate = 22050;
    const std::vector<uint8_t> samples = wav::Samples16({1, -2, 300, -32768});
    const std::vector<uint8_t> bytes = wav::Write(stereo, samples);
    ASSERT_EQ(bytes.size(), 44u + 8);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(bytes[4], 36 + 8);  // the rest of the file
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
    // Each sample is two bytes, low byte first: -2 is FE FF, 300 is 0x012C and so 2C 01, and
    // -32768 is 00 80.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 44, bytes.end()),
              (std::vector<uint8_t>{1, 0, 0xFE, 0xFF, 0x2C, 0x01, 0x00, 0x80}));

    TempDir dir;
    dir.Write("tone.wav", bytes);
    WavFile file(dir.File("tone.wav"));
    ASSERT_TRUE(file.IsOk()) << file.Error();
    EXPECT_EQ(file.Format().channels, 2);
    EXPECT_EQ(file.SamplesPerSecond(), 22050u);
    // Two channels of two bytes make a block of 4, played 22050 times a second.
    EXPECT_EQ(file.Format().averageBytesPerSecond, 22050u * 4);
    EXPECT_EQ(file.BlockAlign(), 4u);
    EXPECT_EQ(file.BitsPerSample(), 16u);
    ASSERT_EQ(file.DataSize(), 8u);
    std::vector<uint8_t> read(8);
    EXPECT_EQ(file.ReadAt(0, read.data(), 8), 8);
    EXPECT_EQ(read, samples);
}

TEST(Wav, StreamedHeaderIsTheStartOfTheWholeFile) {
    const std::vector<uint8_t> samples = wav::Samples16({5, 6, 7, 8, 9, 10});
    // Six samples of two bytes are the 12 data bytes the header must announce before they exist.
    std::vector<uint8_t> streamed = wav::HeaderFor(platform::AudioFormat{2, 44100, 16}, 12);
    ASSERT_EQ(streamed.size(), 44u);
    streamed.insert(streamed.end(), samples.begin(), samples.end());
    wav::Pcm stereo;
    // The rate is left at the default of Pcm, which has to be 44100 for the two headers to match.
    stereo.channels = 2;
    EXPECT_EQ(streamed, wav::Write(stereo, samples));
}

TEST(Wav, OddChunksArePaddedAndDeclaredSizesKept) {
    wav::Chunk odd{"note", {7, 7, 7}, std::nullopt};
    wav::Chunk lying = wav::DataChunk({1, 2});
    lying.declaredSize = 1000;
    const std::vector<uint8_t> bytes = wav::Riff({odd, lying});
    // The chunk of three bytes takes four in the file, so the data chunk starts at 12 + 8 + 4 =
    // 24.
    ASSERT_EQ(bytes.size(), 12u + 8 + 4 + 8 + 2);
    // The outer size counts the bytes really written, 26, and ignores the 1000 that the second
    // chunk claims.
    EXPECT_EQ(bytes[4], 4 + 8 + 4 + 8 + 2);
    EXPECT_EQ(bytes[12 + 8 + 3], 0);  // the pad byte
    EXPECT_EQ(std::string(bytes.begin() + 24, bytes.begin() + 28), "data");
    EXPECT_EQ(bytes[28] | bytes[29] << 8, 1000);
}

}  // namespace
