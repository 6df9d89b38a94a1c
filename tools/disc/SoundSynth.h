#pragma once

#include <cstdint>
#include <vector>

#include "tools/disc/SoundClip.h"

namespace disc {

enum class Wave { Sine, Triangle, Square, Saw, Bell };
enum class FilterKind { Lowpass, Bandpass, Highpass };

// How loud a voice is over its life: a smooth rise, an optional exponential decay and a smooth fall at the
// end, so no voice starts or stops with a step.
struct Envelope {
    double attack = 0.005;  // seconds
    double decay = 0;       // time constant in seconds; 0 holds the level
    double release = 0.01;  // seconds before the end
};

struct ToneSpec {
    double start = 0;  // seconds
    double length = 0.1;
    double from = 440;  // Hz at the start; glides exponentially to `to`
    double to = 0;      // 0: same as from
    Wave wave = Wave::Sine;
    double level = 0.5;
    Envelope envelope;
    double vibratoRate = 0;   // Hz
    double vibratoDepth = 0;  // fraction of the frequency
};

struct NoiseSpec {
    double start = 0;
    double length = 0.1;
    double level = 0.5;
    Envelope envelope;
    FilterKind filter = FilterKind::Lowpass;
    double from = 1000;  // cutoff or centre in Hz, gliding to `to`
    double to = 0;
    double resonance = 0.7;  // damping of the filter: small rings, 1.4 is flat
    uint32_t seed = 1;
};

// A tone or a noise burst in one call, for the tables of sounds.
ToneSpec Tone(double start, double length, double from, double to, Wave wave, double level,
              Envelope envelope);
NoiseSpec Noise(double start, double length, FilterKind filter, double from, double to, double level,
                Envelope envelope, uint32_t seed);

// A mono clip built by adding voices. The phase of a voice runs on through its glides, so pitch changes do
// not click.
class SynthTrack {
  public:
    explicit SynthTrack(double seconds, int rate = 22050);

    void Tone(const ToneSpec& spec);
    void Noise(const NoiseSpec& spec);
    // A gentle one-pole low-pass over the whole track, to round off the top.
    void Soften(double cutoff);
    const SoundClip& Clip() const { return clip_; }

  private:
    size_t First(double start) const;
    size_t Count(double start, double length) const;

    SoundClip clip_;
};

// Equal temperament: semitones from A4 (440 Hz).
double NoteFrequency(int semitonesFromA4);

}  // namespace disc
