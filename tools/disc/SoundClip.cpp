/*
 * Turns a synthesised clip into a WAV file on the disc: WriteSound scales its own copy to the
 * wanted peak, converts it to 16-bit samples and passes the bytes on.
 */
#include "tools/disc/SoundClip.h"

#include <algorithm>
#include <cmath>

#include "formats/Wav.h"
#include "tools/disc/LevelKit.h"

namespace disc {

void Normalise(SoundClip& clip, float peak) {
    float loudest = 0;
    for (float s : clip.samples) {
        loudest = std::max(loudest, std::fabs(s));
    }
    // Nothing to scale, and the division below would be by zero.
    if (loudest <= 0) {
        return;
    }
    const float gain = peak / loudest;
    for (float& s : clip.samples) {
        s *= gain;
    }
}

std::vector<uint8_t> WavBytes(const SoundClip& clip) {
    std::vector<int16_t> samples;
    samples.reserve(clip.samples.size());
    // Clamping comes before the cast, so a stray 1.2 becomes 32767 instead of overflowing int16_t;
    // 0.5 rounds to 16384.
    for (float s : clip.samples)
        samples.push_back(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    wav::Pcm pcm;
    pcm.channels = static_cast<uint16_t>(clip.channels);
    pcm.rate = static_cast<uint32_t>(clip.rate);
    return wav::Write(pcm, wav::Samples16(samples));
}

bool WriteSound(Art& art, const std::string& name, SoundClip clip, float peak) {
    Normalise(clip, peak);
    return WriteDiscFile(art, "WAV/" + name, WavBytes(clip));
}

}  // namespace disc
