#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Builds small RIFF WAVE files for the sound tests.
struct WavChunk {
    std::string id;
    std::vector<uint8_t> payload;
    // Written in the header in place of the payload's size.
    std::optional<uint32_t> declaredSize;
};

struct PcmLayout {
    uint16_t channels = 1;
    uint32_t rate = 44100;
    uint16_t bits = 16;
    std::optional<uint16_t> blockAlign;  // the consistent value when unset
    uint16_t formatTag = 1;
};

WavChunk FormatChunk(const PcmLayout& layout);
WavChunk DataChunk(std::vector<uint8_t> samples);
std::vector<uint8_t> RiffWave(const std::vector<WavChunk>& chunks);
std::vector<uint8_t> SimpleWav(const PcmLayout& layout, const std::vector<uint8_t>& samples);

// 16-bit samples as little-endian bytes.
std::vector<uint8_t> Samples16(const std::vector<int16_t>& samples);
// Mono 16-bit samples that never repeat within 32768 frames and are never 0: frame i holds (i % 32767) + 1.
std::vector<uint8_t> Ramp16(uint32_t frames);
