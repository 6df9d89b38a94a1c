#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/AudioDevice.h"
#include "platform/Files.h"

// The 18-byte wave format block, as the file stores it.
struct WavFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSecond = 0;
    uint32_t averageBytesPerSecond = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;
};

// One PCM .wav file: finds "fmt " and, after it, "data" directly inside the RIFF WAVE chunk, then reads byte
// ranges of the sample data. The file stays open for the object's life. Not thread-safe: its Sound
// serialises the reads.
class WavFile {
  public:
    explicit WavFile(const std::string& path);

    bool IsOk() const { return ok_; }
    // Why the file was refused; empty when ok.
    const std::string& Error() const { return error_; }

    const WavFormat& Format() const { return format_; }
    uint32_t SamplesPerSecond() const { return format_.samplesPerSecond; }
    uint32_t BlockAlign() const { return format_.blockAlign; }
    uint32_t BitsPerSample() const { return format_.bitsPerSample; }
    // Bytes of sample data the file really holds: a declared size beyond the end of the file is cut to it.
    uint32_t DataSize() const { return dataSize_; }
    uint32_t DeclaredDataSize() const { return declaredDataSize_; }

    // Bytes read from the sample data at position, 0 at or past its end, -1 when not ok or on a failed seek.
    int64_t ReadAt(uint32_t position, void* destination, uint32_t count);

  private:
    bool Parse();
    bool Refuse(const std::string& why);
    bool CheckFormat();

    platform::File file_;
    bool ok_ = false;
    std::string error_;
    WavFormat format_;
    int64_t dataOffset_ = 0;
    uint32_t dataSize_ = 0;
    uint32_t declaredDataSize_ = 0;
};

// Writing RIFF WAVE files: the disc's sounds and the tests' files, well formed or shaped to test a reader.
namespace wav {

struct Pcm {
    uint16_t channels = 1;
    uint32_t rate = 44100;
    uint16_t bits = 16;
    std::optional<uint16_t> blockAlign;  // the consistent value when unset
    uint16_t formatTag = 1;
    uint16_t Align() const;
};

struct Chunk {
    std::string id;
    std::vector<uint8_t> payload;
    // Written in the header in place of the payload's size.
    std::optional<uint32_t> declaredSize;
};

// The 16-byte "fmt " chunk.
Chunk FormatChunk(const Pcm& pcm);
Chunk DataChunk(std::vector<uint8_t> samples);
// "RIFF", its size, "WAVE" and the chunks in order, each padded to an even size.
std::vector<uint8_t> Riff(const std::vector<Chunk>& chunks);
// The usual file: "fmt " then "data".
std::vector<uint8_t> Write(const Pcm& pcm, const std::vector<uint8_t>& samples);
// The 44 bytes before the samples of a usual file holding dataBytes of them, for writers that stream the
// samples and fill the sizes in at the end.
std::vector<uint8_t> Header(const Pcm& pcm, uint32_t dataBytes);
// The header for PCM samples of a sound device's format: the WAV writer the headless device is handed.
std::vector<uint8_t> HeaderFor(const platform::AudioFormat& format, uint32_t dataBytes);
// 16-bit samples as little-endian bytes.
std::vector<uint8_t> Samples16(const std::vector<int16_t>& samples);

}  // namespace wav
