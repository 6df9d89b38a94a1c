#pragma once

#include <cstdint>
#include <string>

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
