#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/disc/Art.h"

namespace disc {

// Audio in floating point while it is made; samples are interleaved when there are two channels.
struct SoundClip {
    int rate = 22050;
    int channels = 1;
    std::vector<float> samples;

    size_t Frames() const { return samples.size() / static_cast<size_t>(channels); }
    double Seconds() const { return static_cast<double>(Frames()) / rate; }
};

// Scales the clip so that its loudest sample reaches peak (below 1, which leaves headroom). A silent clip
// stays silent.
void Normalise(SoundClip& clip, float peak);

// A RIFF WAVE file: "fmt " (PCM, 16 bits) followed by "data".
std::vector<uint8_t> WavBytes(const SoundClip& clip);

// Normalises to peak and writes WAV/<name>.
bool WriteSound(Art& art, const std::string& name, SoundClip clip, float peak);

}  // namespace disc
