/*
 * Builds a sound as a sum of voices in a silent mono buffer. The track's Tone and Noise place a
 * voice with First and Count, glide its pitch or cutoff sample by sample, shape its level with
 * EnvelopeAt and add it to what is already there. Nothing limits the sum, so the levels of
 * overlapping voices add up. Soften filters the buffer in place and therefore reaches only the
 * voices added before it.
 */
#include "tools/disc/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace disc {
namespace {

// Half a cosine, flat at both ends: 0 gives 0, 0.5 gives 0.5 and 1 gives 1. The clamp holds the
// end values for times outside the ramp.
double SmoothRamp(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return 0.5 - 0.5 * std::cos(M_PI * x);
}

// The factors multiply, so attack and release may overlap in a short voice. With length 0.1 and
// release 0.01, t = 0.095 is half way down the fall, a factor of 0.5. The checks for 0 avoid
// dividing by a time that is switched off.
double EnvelopeAt(const Envelope& e, double t, double length) {
    double level = e.attack > 0 ? SmoothRamp(t / e.attack) : 1.0;
    if (e.decay > 0) {
        level *= std::exp(-t / e.decay);
    }
    if (e.release > 0) {
        level *= SmoothRamp((length - t) / e.release);
    }
    return level;
}

// Band-limited shapes by adding harmonics below the Nyquist limit.
double WaveAt(Wave wave, double phase, double frequency, int rate, double t) {
    const double nyquist = rate * 0.45;
    switch (wave) {
        case Wave::Sine:
            return std::sin(phase);
        case Wave::Bell: {
            static const double kRatios[] = {1.0, 2.0, 3.0, 4.16, 5.43};
            static const double kLevels[] = {1.0, 0.45, 0.22, 0.16, 0.08};
            double sum = 0;
            for (int k = 0; k < 5; ++k) {
                if (frequency * kRatios[k] < nyquist) {
                    // Some ratios are not whole, so phase must arrive unwrapped: folding it at 2
                    // pi would make the 4.16 partial jump. Partial k fades at 4k per second, so
                    // the high ones die first.
                    sum += kLevels[k] * std::exp(-t * 4.0 * k) * std::sin(phase * kRatios[k]);
                }
            }
            return sum / 1.6;
        }
        default:
            break;
    }
    double sum = 0;
    // At 1000 Hz and a rate of 22050 the limit is 9922.5 Hz, so harmonics 1 to 9 are summed.
    for (int k = 1; k <= 24 && k * frequency < nyquist; ++k) {
        switch (wave) {
            case Wave::Triangle:
                if (k % 2 == 1) {
                    // The sign alternates over the odd harmonics: plus for k = 1, minus for 3,
                    // plus for 5.
                    sum += ((k / 2) % 2 == 0 ? 1.0 : -1.0) * std::sin(k * phase) / (k * k);
                }
                break;
            case Wave::Square:
                if (k % 2 == 1) {
                    sum += std::sin(k * phase) / k;
                }
                break;
            default:
                sum += std::sin(k * phase) / k;
                break;
        }
    }
    // With many harmonics the sums level off near 1.23, 0.79 and 1.57 for triangle, square and
    // saw; the factors bring them close to 1.
    switch (wave) {
        case Wave::Triangle:
            return sum * 0.81;
        case Wave::Square:
            return sum * 1.1;
        default:
            return sum * 0.6;
    }
}

uint32_t NextRandom(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after short periods, so they are dropped.
    return state >> 8;
}

}  // namespace

double NoteFrequency(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

ToneSpec Tone(double start, double length, double from, double to, Wave wave, double level,
              Envelope envelope) {
    ToneSpec t;
    t.start = start;
    t.length = length;
    t.from = from;
    t.to = to;
    t.wave = wave;
    t.level = level;
    t.envelope = envelope;
    return t;
}

NoiseSpec Noise(double start, double length, FilterKind filter, double from, double to, double level,
                Envelope envelope, uint32_t seed) {
    NoiseSpec n;
    n.start = start;
    n.length = length;
    n.filter = filter;
    n.from = from;
    n.to = to;
    n.level = level;
    n.envelope = envelope;
    n.seed = seed;
    return n;
}

SynthTrack::SynthTrack(double seconds, int rate) {
    clip_.rate = rate;
    clip_.channels = 1;
    clip_.samples.assign(static_cast<size_t>(std::lround(seconds * rate)), 0.0f);
}

size_t SynthTrack::First(double start) const {
    // A negative start moves the voice to 0. A start past the end gives the buffer size, which
    // keeps the subtraction in Count from wrapping below zero.
    return std::min(clip_.samples.size(), static_cast<size_t>(std::max(0.0, start) * clip_.rate));
}

size_t SynthTrack::Count(double start, double length) const {
    const size_t first = First(start);
    const size_t wanted = static_cast<size_t>(std::max(0.0, length) * clip_.rate);
    return std::min(wanted, clip_.samples.size() - first);
}

void SynthTrack::Tone(const ToneSpec& spec) {
    const size_t first = First(spec.start), count = Count(spec.start, spec.length);
    // A voice cut by the end of the track still fades out before it.
    const double length = std::min(spec.length, static_cast<double>(count) / clip_.rate);
    const double to = spec.to > 0 ? spec.to : spec.from;
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / clip_.rate;
        // Glides by equal ratios: 440 to 880 passes 622 half way, and from must be above 0.
        // Dividing by spec.length rather than the cut length keeps the glide's speed in a voice
        // that the track's end cuts off.
        double f = spec.from * std::pow(to / spec.from, t / spec.length);
        if (spec.vibratoRate > 0) {
            f *= 1 + spec.vibratoDepth * std::sin(2 * M_PI * spec.vibratoRate * t);
        }
        phase += 2 * M_PI * f / clip_.rate;
        const double value = WaveAt(spec.wave, phase, f, clip_.rate, t);
        clip_.samples[first + i] +=
            static_cast<float>(spec.level * EnvelopeAt(spec.envelope, t, length) * value);
    }
}

// A state-variable filter over white noise; its cutoff glides like a tone's pitch.
void SynthTrack::Noise(const NoiseSpec& spec) {
    const size_t first = First(spec.start), count = Count(spec.start, spec.length);
    const double length = std::min(spec.length, static_cast<double>(count) / clip_.rate);
    const double to = spec.to > 0 ? spec.to : spec.from;
    uint32_t state = spec.seed;
    double low = 0, band = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / clip_.rate;
        const double cutoff =
            std::min(spec.from * std::pow(to / spec.from, t / spec.length), clip_.rate * 0.2);
        // The cap at a fifth of the rate keeps f below about 1.18; this kind of filter turns
        // unstable as f grows.
        const double f = 2 * std::sin(M_PI * cutoff / clip_.rate);
        const double white = (NextRandom(state) & 0xffff) / 32768.0 - 1.0;
        // low uses the band of the previous sample, while high and then band use values just
        // computed, so the order of these steps is part of the filter.
        low += f * band;
        const double high = white - low - spec.resonance * band;
        band += f * high;
        double value = spec.filter == FilterKind::Lowpass    ? low
                       : spec.filter == FilterKind::Bandpass ? band
                                                             : high;
        clip_.samples[first + i] +=
            static_cast<float>(spec.level * EnvelopeAt(spec.envelope, t, length) * value);
    }
}

void SynthTrack::Soften(double cutoff) {
    // The share of the gap to the input that y closes per sample, between 0 and 1: a cutoff of
    // 6000 Hz at 22050 gives about 0.82.
    const double a = 1 - std::exp(-2 * M_PI * cutoff / clip_.rate);
    double y = 0;
    for (float& s : clip_.samples) {
        y += a * (s - y);
        s = static_cast<float>(y);
    }
}

}  // namespace disc
