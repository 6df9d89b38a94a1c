/*
 * Turns a floating-point clip into the bytes of a 16-bit PCM WAV and passes them on as a disc
 * file. Scaling to the peak comes first, since quantising afterwards uses the full resolution at
 * the chosen loudness.
 */
#include "tools/disc/SoundClip.h"

#include <algorithm>
#include <cmath>

#include "tools/disc/LevelKit.h"

namespace disc {

void Normalise(SoundClip& clip, float peak) {
    float loudest = 0;
    for (float s : clip.samples) {
        loudest = std::max(loudest, std::fabs(s));
    }
    // An empty or silent clip would otherwise divide by zero.
    if (loudest <= 0) {
        return;
    }
    const float gain = peak / loudest;
    for (float& s : clip.samples) {
        s *= gain;
    }
}

std::vector<uint8_t> WavBytes(const SoundClip& clip) {
    std::vector<uint8_t> out;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        }
    };
    auto put16 = [&](uint32_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    const uint32_t channels = static_cast<uint32_t>(clip.channels);
    const uint32_t blockAlign = 2 * channels;
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes - 8 = 36.
    put32(36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(16);
    put16(1);
    put16(channels);
    put32(static_cast<uint32_t>(clip.rate));
    put32(static_cast<uint32_t>(clip.rate) * blockAlign);
    put16(blockAlign);
    put16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(dataBytes);
    for (float s : clip.samples) {
        // Clamping first keeps the value within -32767 to 32767, so the narrowing cannot wrap; 0.6
        // becomes 19660.
        const long value = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put16(static_cast<uint16_t>(static_cast<int16_t>(value)));
    }
    return out;
}

bool WriteSound(Art& art, const std::string& name, SoundClip clip, float peak) {
    // The clip came by value, so the caller's samples keep their level.
    Normalise(clip, peak);
    return WriteDiscFile(art, "WAV/" + name, WavBytes(clip));
}

}  // namespace disc
