#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A strict reader of the WAV files the disc ships: the RIFF chunks walked one by one, "fmt " before
// "data", PCM only, every size checked against the file.
namespace soundart {

struct WavInfo {
    bool ok = false;
    std::string error;
    int formatTag = 0;
    int channels = 0;
    int rate = 0;
    int byteRate = 0;
    int blockAlign = 0;
    int bits = 0;
    std::vector<int16_t> samples;  // interleaved, 16-bit files only

    size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
    double Seconds() const { return rate > 0 ? static_cast<double>(Frames()) / rate : 0; }
    int Peak() const;
    // Largest jump between the last and the first frame of any channel, as when the sound loops.
    int SeamJump() const;
    // The step between neighbouring samples that 99 in 100 steps do not exceed.
    int OrdinaryStep() const;
};

WavInfo ReadWav(const std::vector<uint8_t>& bytes);

}  // namespace soundart
