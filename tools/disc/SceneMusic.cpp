// A short looping tune per scene, from a tiny synthesizer: a soft lead over a plucked bass.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/disc/LevelKit.h"

namespace disc {
namespace {

constexpr int kRate = 22050;

struct Note {
    int pitch;  // semitones from A4; -99 is a rest
    double beats;
};

double Frequency(int pitch) {
    return 440.0 * std::pow(2.0, pitch / 12.0);
}

// Adds one voice; the phase runs on across notes so that pitch changes do not click.
void AddVoice(std::vector<float>& mix, const std::vector<Note>& notes, double beatSeconds, double level,
              bool pluck) {
    double phase = 0;
    size_t at = 0;
    for (const Note& note : notes) {
        const size_t length = static_cast<size_t>(note.beats * beatSeconds * kRate);
        const double f = note.pitch == -99 ? 0 : Frequency(note.pitch);
        for (size_t i = 0; i < length && at + i < mix.size(); ++i) {
            double t = static_cast<double>(i) / kRate;
            double attack = std::min(1.0, t / 0.012);
            double release = std::min(1.0, static_cast<double>(length - i) / (0.03 * kRate));
            double decay = pluck ? std::exp(-t * 5) : 0.75 + 0.25 * std::exp(-t * 3);
            phase += 2 * M_PI * f / kRate;
            double tone =
                std::sin(phase) + (pluck ? 0.3 : 0.18) * std::sin(2 * phase) + 0.08 * std::sin(3 * phase);
            if (f > 0) {
                mix[at + i] += static_cast<float>(level * attack * release * decay * tone);
            }
        }
        at += length;
    }
}

std::vector<uint8_t> WavBytes(const std::vector<float>& samples) {
    std::vector<uint8_t> out;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        }
    };
    auto put16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    put32(36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(16);
    put16(1);
    put16(1);
    put32(kRate);
    put32(kRate * 2);
    put16(2);
    put16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(dataBytes);
    for (float s : samples) {
        put16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32000))));
    }
    return out;
}

}  // namespace

bool BuildSceneMusic(Art& art, const std::string& file, int tune) {
    // Three cheerful tunes in major keys; eight bars of four beats each.
    static const std::vector<Note> kLeads[] = {
        {{3, 1},  {7, 1},  {10, 1}, {7, 1},  {8, 1}, {12, 1}, {10, 2}, {3, 1}, {7, 1},
         {10, 1}, {15, 1}, {14, 2}, {10, 2}, {8, 1}, {7, 1},  {5, 1},  {8, 1}, {7, 1},
         {5, 1},  {3, 2},  {5, 1},  {7, 1},  {3, 1}, {-2, 1}, {3, 4}},
        {{0, 0.5}, {4, 0.5}, {7, 1}, {4, 1}, {7, 1},   {9, 1},   {7, 1},   {4, 2}, {5, 1},
         {9, 1},   {12, 1},  {9, 1}, {7, 2}, {-99, 2}, {0, 0.5}, {4, 0.5}, {7, 1}, {12, 1},
         {11, 1},  {9, 1},   {7, 1}, {5, 2}, {4, 1},   {2, 1},   {-1, 1},  {2, 1}, {0, 4}},
        {{-2, 1.5}, {0, 0.5}, {2, 1}, {5, 1}, {3, 2}, {2, 2}, {0, 1.5}, {2, 0.5}, {3, 1}, {7, 1}, {5, 4},
         {10, 1.5}, {9, 0.5}, {7, 1}, {5, 1}, {3, 2}, {2, 2}, {0, 1},   {2, 1},   {3, 1}, {0, 1}, {-2, 4}},
    };
    static const int kRoots[][8] = {{-9, -9, -4, -4, -7, -11, -4, -9},
                                    {-12, -12, -7, -7, -12, -7, -10, -12},
                                    {-14, -14, -9, -9, -11, -9, -7, -14}};
    const int index = (tune - 1) % 3;
    const double beat = index == 2 ? 0.46 : 0.38;
    std::vector<float> mix(static_cast<size_t>(32 * beat * kRate), 0.0f);
    AddVoice(mix, kLeads[index], beat, 0.32, false);
    std::vector<Note> bass;
    for (int bar = 0; bar < 8; ++bar) {
        int root = kRoots[index][bar] - 12;
        for (int pitch : {root, root + 7, root + 12, root + 7}) {
            bass.push_back({pitch, 1});
        }
    }
    AddVoice(mix, bass, beat, 0.28, true);
    return WriteDiscFile(art, "WAV/" + file, WavBytes(mix));
}

}  // namespace disc
