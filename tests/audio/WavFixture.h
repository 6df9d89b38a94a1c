#pragma once

#include <cstdint>
#include <vector>

#include "formats/Wav.h"

// Small RIFF WAVE files for the sound tests, made by the WAV module's writer.
using WavChunk = wav::Chunk;
using PcmLayout = wav::Pcm;
using wav::DataChunk;
using wav::FormatChunk;
using wav::Samples16;

inline std::vector<uint8_t> RiffWave(const std::vector<WavChunk>& chunks) {
    return wav::Riff(chunks);
}
inline std::vector<uint8_t> SimpleWav(const PcmLayout& layout, const std::vector<uint8_t>& samples) {
    return wav::Write(layout, samples);
}

// Mono 16-bit samples that never repeat within 32768 frames and are never 0: frame i holds (i % 32767) + 1.
std::vector<uint8_t> Ramp16(uint32_t frames);
