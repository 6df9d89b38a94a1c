/*
 * Writes small WAV files, well formed and broken, to a temporary folder and checks what WavFile
 * makes of them. One table covers how the chunks are walked and which formats are accepted. The
 * other tests cover reading byte ranges of the sample data, including at its end, past it and from
 * a missing file. Sample bytes count upwards, so a value read back tells which offset it came
 * from.
 */
#include <gtest/gtest.h>

#include "WavFixture.h"
#include "formats/Wav.h"
#include "support/TempDir.h"

namespace {

// Byte i holds first + i, wrapping after 255: Bytes(4, 50) is 50, 51, 52, 53.
std::vector<uint8_t> Bytes(size_t n, uint8_t first = 1) {
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<uint8_t>(first + i);
    return bytes;
}

// A file that is not ok is expected to report a data size of 0.
struct WalkCase {
    const char* name;
    std::vector<uint8_t> file;
    bool ok;
    uint32_t dataSize;
};

TEST(WavFile, WalksTheChunksOfTheRiffWaveChunk) {
    const PcmLayout mono16;
    // Only a data chunk after the format counts, so the file with one on each side has 2 bytes,
    // not 8. The block align of 2 is too small because a stereo 16-bit frame takes 4 bytes.
    const WalkCase cases[] = {
        {"plain", SimpleWav(mono16, Bytes(10)), true, 10},
        {"list chunk between",
         RiffWave({FormatChunk(mono16), {"LIST", Bytes(7), std::nullopt}, DataChunk(Bytes(6))}), true, 6},
        {"chunk before fmt",
         RiffWave({{"junk", Bytes(3), std::nullopt}, FormatChunk(mono16), DataChunk(Bytes(4))}), true, 4},
        {"data before fmt only", RiffWave({DataChunk(Bytes(4)), FormatChunk(mono16)}), false, 0},
        {"data before and after fmt",
         RiffWave({DataChunk(Bytes(8)), FormatChunk(mono16), DataChunk(Bytes(2))}), true, 2},
        {"compressed", SimpleWav({1, 22050, 16, std::nullopt, 2}, Bytes(4)), false, 0},
        {"block align 0", SimpleWav({1, 22050, 16, 0, 1}, Bytes(4)), false, 0},
        {"block align too small", SimpleWav({2, 22050, 16, 2, 1}, Bytes(4)), false, 0},
        {"no channels", SimpleWav({0, 22050, 16, 0, 1}, Bytes(4)), false, 0},
        {"24-bit", SimpleWav({1, 22050, 24, std::nullopt, 1}, Bytes(6)), false, 0},
        {"rate 0", SimpleWav({1, 0, 16, std::nullopt, 1}, Bytes(4)), false, 0},
        {"no data", RiffWave({FormatChunk(mono16)}), false, 0},
        {"short fmt", RiffWave({{"fmt ", Bytes(12), std::nullopt}, DataChunk(Bytes(4))}), false, 0},
        {"data size beyond the file", RiffWave({FormatChunk(mono16), {"data", Bytes(6), 0xFFFFFFF0u}}), true,
         6},
        {"not WAVE",
         [] {
             auto f = SimpleWav(PcmLayout{}, Bytes(4));
             // Offset 8, after the RIFF id and its 4-byte size, is the first letter of WAVE.
             f[8] = 'A';
             return f;
         }(),
         false, 0},
        {"truncated header",
         [] {
             auto f = SimpleWav(PcmLayout{}, Bytes(4));
             // Cuts inside the fmt chunk: 12 bytes of RIFF header and 8 of chunk header leave 10
             // for its content.
             f.resize(30);
             return f;
         }(),
         false, 0},
        {"only RIFF", {'R', 'I', 'F', 'F'}, false, 0},
        {"empty", {}, false, 0},
    };
    TempDir dir;
    for (const WalkCase& c : cases) {
        dir.Write("t.wav", c.file);
        WavFile wav(dir.File("t.wav"));
        EXPECT_EQ(wav.IsOk(), c.ok) << c.name << ": " << wav.Error();
        EXPECT_EQ(wav.DataSize(), c.dataSize) << c.name;
        EXPECT_EQ(wav.IsOk(), wav.Error().empty()) << c.name;
    }
}

TEST(WavFile, SkipsThePadByteOfAnOddChunk) {
    TempDir dir;
    dir.Write("t.wav",
              RiffWave({FormatChunk({}), {"LIST", Bytes(5), std::nullopt}, DataChunk(Bytes(4, 50))}));
    WavFile wav(dir.File("t.wav"));
    ASSERT_TRUE(wav.IsOk()) << wav.Error();
    uint8_t read[4] = {};
    // RIFF chunks start at even offsets, so the 5 bytes of LIST are followed by one of padding.
    // Without skipping it the data chunk would not be found.
    EXPECT_EQ(wav.ReadAt(0, read, 4), 4);
    EXPECT_EQ(read[0], 50);
    EXPECT_EQ(read[3], 53);
}

TEST(WavFile, ReadsRangesOfTheSampleData) {
    TempDir dir;
    dir.Write("t.wav", SimpleWav({2, 8000, 8, std::nullopt, 1}, Bytes(10, 100)));
    WavFile wav(dir.File("t.wav"));
    ASSERT_TRUE(wav.IsOk());
    EXPECT_EQ(wav.SamplesPerSecond(), 8000u);
    EXPECT_EQ(wav.BlockAlign(), 2u);
    EXPECT_EQ(wav.BitsPerSample(), 8u);
    uint8_t read[16] = {};
    // Offsets and lengths are in bytes and need not be whole blocks of 2.
    EXPECT_EQ(wav.ReadAt(4, read, 3), 3);
    EXPECT_EQ(read[0], 104);
    EXPECT_EQ(read[2], 106);
    EXPECT_EQ(wav.ReadAt(8, read, 16), 2) << "a read is cut at the end of the data";
    EXPECT_EQ(read[1], 109);
    EXPECT_EQ(wav.ReadAt(10, read, 4), 0);
    // Adding 4 to this offset in 32 bits would wrap to 3 and look like a range inside the data.
    EXPECT_EQ(wav.ReadAt(0xFFFFFFFFu, read, 4), 0);
}

TEST(WavFile, ADeclaredSizeBeyondTheFileIsCutToWhatItHolds) {
    TempDir dir;
    dir.Write("t.wav", RiffWave({FormatChunk({}), {"data", Bytes(6), 1000u}}));
    WavFile wav(dir.File("t.wav"));
    ASSERT_TRUE(wav.IsOk());
    // The size in the header stays available beside the usable one.
    EXPECT_EQ(wav.DeclaredDataSize(), 1000u);
    EXPECT_EQ(wav.DataSize(), 6u);
    uint8_t read[8] = {};
    EXPECT_EQ(wav.ReadAt(0, read, 8), 6);
}

TEST(WavFile, AMissingFileIsNotOkAndReadsNothing) {
    WavFile wav("/nonexistent/none.wav");
    EXPECT_FALSE(wav.IsOk());
    uint8_t read[2];
    // A file that is not ok answers -1, unlike the 0 for a read at the end of the data.
    EXPECT_EQ(wav.ReadAt(0, read, 2), -1);
}

}  // namespace
