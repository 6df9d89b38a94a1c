// The game's short sounds from our own small synthesizer: clicks, the Hero's moves, the creatures, items
// and mines. Every one starts and ends in silence, so the looping ones repeat without a click.
#include <functional>
#include <string>
#include <vector>

#include "tools/disc/KitSounds.h"
#include "tools/disc/ParallelFor.h"
#include "tools/disc/SoundArt.h"
#include "tools/disc/SoundClip.h"
#include "tools/disc/SoundNames.h"
#include "tools/disc/SoundSynth.h"

namespace disc {
namespace {

// Semitones from A4 of a few notes, for the little tunes.
constexpr int kC5 = 3, kE5 = 7, kF5 = 8, kG5 = 10, kA5 = 12, kB5 = 14, kC6 = 15, kE6 = 19, kG6 = 22;

// Takes attack, decay and release by position, in seconds like the track times; Whoosh passes
// fractions of its own length here.
Envelope Env(double attack, double decay, double release) {
    return Envelope{attack, decay, release};
}

// A short sparkle of bell notes going up.
void Sparkles(SynthTrack& track, double start, const std::vector<int>& notes, double step, double level) {
    // Each bell lasts 0.35 seconds, far longer than the steps the callers use, so neighbouring
    // notes overlap. The last one ends at start + (n - 1) * step + 0.35: for HeroUp's four notes
    // that is 0.24 + 0.35 = 0.59 of its 0.75 seconds. An empty list adds nothing.
    for (size_t i = 0; i < notes.size(); ++i) {
        double f = NoteFrequency(notes[i]);
        track.Tone(Tone(start + i * step, 0.35, f, f, Wave::Bell, level, Env(0.002, 0.09, 0.05)));
    }
}

// The 12 ms noise burst gives the hard edge and the two tones give the body. The lower tone has
// the longer decay, so the tail sounds deeper than the start.
SoundClip Click1() {
    SynthTrack t(0.08);
    t.Tone(Tone(0, 0.07, 1500, 1150, Wave::Sine, 0.7, Env(0.0008, 0.012, 0.01)));
    t.Tone(Tone(0, 0.07, 760, 700, Wave::Sine, 0.4, Env(0.0008, 0.018, 0.01)));
    t.Noise(Noise(0, 0.012, FilterKind::Bandpass, 3200, 2600, 0.6, Env(0.0005, 0.003, 0.004), 7));
    return t.Clip();
}

// The two tones stay about an octave apart while they fall, and the quiet upper one fades sooner.
// Without a noise burst the click is softer than Click1.
SoundClip Click2() {
    SynthTrack t(0.13);
    t.Tone(Tone(0, 0.12, 640, 300, Wave::Sine, 0.8, Env(0.001, 0.035, 0.02)));
    t.Tone(Tone(0, 0.1, 1280, 600, Wave::Sine, 0.2, Env(0.001, 0.02, 0.02)));
    return t.Clip();
}

// The tones start 260 to 390, a ratio of 1.5, and keep close to it as they fall. The low-passed
// noise supplies the thud at the moment of contact.
SoundClip Collision() {
    SynthTrack t(0.36);
    t.Tone(Tone(0, 0.34, 260, 150, Wave::Triangle, 0.7, Env(0.002, 0.09, 0.05)));
    t.Tone(Tone(0, 0.3, 390, 230, Wave::Sine, 0.35, Env(0.002, 0.07, 0.05)));
    t.Noise(Noise(0, 0.08, FilterKind::Lowpass, 900, 300, 1.2, Env(0.001, 0.025, 0.02), 11));
    return t.Clip();
}

SoundClip HeroJump() {
    SynthTrack t(0.3);
    // The square wave and the sine below share one glide and one envelope, so they are heard as a
    // single voice. Change both together.
    ToneSpec s = Tone(0, 0.28, 280, 820, Wave::Square, 0.35, Env(0.004, 0.12, 0.05));
    t.Tone(s);
    t.Tone(Tone(0, 0.28, 280, 820, Wave::Sine, 0.4, Env(0.004, 0.12, 0.05)));
    t.Soften(3000);
    return t.Clip();
}

SoundClip HeroSalto() {
    SynthTrack t(0.5);
    // The long attack and release make the rush of air swell and fade, while the rising filter
    // band and the tone under it suggest the turn.
    t.Noise(Noise(0, 0.48, FilterKind::Bandpass, 500, 2400, 1.4, Env(0.12, 0, 0.2), 21));
    t.Tone(Tone(0.02, 0.42, 500, 1300, Wave::Sine, 0.25, Env(0.05, 0.2, 0.12)));
    return t.Clip();
}

// A swing and then a hit: the rush of air runs until 0.16, and the thud and its noise both start
// at 0.12, overlapping its tail. Move the two 0.12 starts together or the blow splits in two.
SoundClip HeroUdar() {
    SynthTrack t(0.3);
    t.Noise(Noise(0, 0.16, FilterKind::Bandpass, 3000, 900, 1.5, Env(0.03, 0, 0.06), 31));
    t.Tone(Tone(0.12, 0.16, 170, 90, Wave::Sine, 0.8, Env(0.002, 0.04, 0.04)));
    t.Noise(Noise(0.12, 0.08, FilterKind::Lowpass, 1200, 400, 0.9, Env(0.001, 0.02, 0.03), 32));
    return t.Clip();
}

SoundClip HeroLanding() {
    SynthTrack t(0.18);
    t.Tone(Tone(0, 0.16, 120, 70, Wave::Sine, 0.8, Env(0.002, 0.04, 0.04)));
    t.Noise(Noise(0, 0.1, FilterKind::Lowpass, 700, 250, 1.2, Env(0.001, 0.025, 0.03), 41));
    return t.Clip();
}

// One cycle of the Hero's "walk" (14 frames at 12 a second) and "run" (10 at 15): the looping steps keep
// time with the feet.
constexpr double kWalkLoop = 14.0 / 12.0;
// Both loop lengths are frames divided by frame rate: 14 / 12 is about 1.167 seconds and 10 / 15
// about 0.667. If the animation changes, these must follow, or the sound drifts away from the
// feet.
constexpr double kRunLoop = 10.0 / 15.0;

// Soft steps spread evenly over the loop.
SoundClip Steps(double loop, int steps, uint32_t seed) {
    // The track is exactly one loop long, so repeating it keeps the gaps even across the seam. Two
    // steps in the run loop fall at 0.01 and about 0.343 seconds. A step lasts 0.07 and starts
    // 0.01 late, so loop / steps must be at least 0.08 for the last one to end inside the loop.
    SynthTrack t(loop);
    for (int i = 0; i < steps; ++i) {
        double at = i * loop / steps + 0.01;
        // A different seed for each step keeps the footfalls from sharing the same noise.
        t.Noise(Noise(at, 0.07, FilterKind::Lowpass, 1400, 500, 1.0, Env(0.001, 0.015, 0.03), seed + i));
        // Alternates between 190 and 202 at the start, so left and right foot differ slightly.
        t.Tone(Tone(at, 0.07, 190 + 12 * (i % 2), 140, Wave::Sine, 0.35, Env(0.001, 0.02, 0.03)));
    }
    return t.Clip();
}

SoundClip HeroDrop() {
    SynthTrack t(0.55);
    ToneSpec s = Tone(0, 0.52, 1300, 420, Wave::Sine, 0.6, Env(0.02, 0, 0.12));
    s.vibratoRate = 7;
    s.vibratoDepth = 0.015;
    t.Tone(s);
    return t.Clip();
}

// "Wah, wah, wah, waaah": a muted horn going down.
SoundClip HeroUmer() {
    SynthTrack t(1.75);
    const int notes[] = {-2, -3, -4};
    for (int i = 0; i < 3; ++i) {
        // An octave below the listed notes, giving -14, -15 and -16; the last note then slides
        // from -17 to -18, so the line keeps going down by semitones. Each note starts 2% sharp
        // and sags into pitch.
        double f = NoteFrequency(notes[i] - 12);
        t.Tone(Tone(i * 0.32, 0.3, f * 1.02, f, Wave::Saw, 0.5, Env(0.03, 0, 0.08)));
    }
    // Starts at 3 * 0.32 = 0.96, in step with the three notes before it, and ends at 1.71, just
    // inside the track.
    ToneSpec last =
        Tone(0.96, 0.75, NoteFrequency(-17), NoteFrequency(-18), Wave::Saw, 0.5, Env(0.03, 0, 0.3));
    last.vibratoRate = 5.5;
    last.vibratoDepth = 0.02;
    t.Tone(last);
    // Softening comes after the notes have been added, here and in the other effects that use it,
    // so that it covers the whole mix. The low value takes the edge off the saw waves and gives
    // the muted sound.
    t.Soften(1100);
    return t.Clip();
}

SoundClip HeroUp() {
    SynthTrack t(0.75);
    Sparkles(t, 0, {kC5, kE5, kG5, kC6}, 0.08, 0.5);
    return t.Clip();
}

// A little fanfare: three quick notes, then a held chord.
SoundClip HeroFinish() {
    SynthTrack t(1.9);
    const int lead[] = {kG5 - 12, kC5, kE5};
    for (int i = 0; i < 3; ++i) {
        // The quick notes start at 0, 0.14 and 0.28 and last 0.13, which leaves a small gap
        // between them. The third ends at 0.41, just before the chord comes in at 0.42.
        double f = NoteFrequency(lead[i]);
        t.Tone(Tone(i * 0.14, 0.13, f, f, Wave::Square, 0.3, Env(0.005, 0, 0.03)));
    }
    for (int note : {kC5, kE5, kG5, kC6}) {
        double f = NoteFrequency(note);
        // Four of these sound at once, hence a level of 0.2 against 0.3 for the single notes. The
        // chord ends at 1.87 of the 1.9 seconds.
        ToneSpec held = Tone(0.42, 1.45, f, f, Wave::Square, 0.2, Env(0.01, 0.8, 0.5));
        held.vibratoRate = 5;
        held.vibratoDepth = 0.004;
        t.Tone(held);
    }
    Sparkles(t, 0.42, {kC6, kE6, kG6}, 0.07, 0.2);
    t.Soften(4000);
    return t.Clip();
}

SoundClip HeroBreakDown() {
    SynthTrack t(0.75);
    ToneSpec boing = Tone(0, 0.72, 330, 220, Wave::Triangle, 0.7, Env(0.003, 0.25, 0.1));
    // The vibrato makes the "boing": its depth of 0.18 is far greater than in the other effects
    // here, where it stays at 0.08 or less.
    boing.vibratoRate = 13;
    boing.vibratoDepth = 0.18;
    t.Tone(boing);
    t.Noise(Noise(0, 0.05, FilterKind::Bandpass, 2500, 1800, 0.8, Env(0.0005, 0.01, 0.02), 51));
    return t.Clip();
}

// A little whistled tune; each note slides up into its pitch.
SoundClip HeroWhistle() {
    SynthTrack t(1.3);
    const int notes[] = {kG5, kE5, kG5, kC6};
    const double lengths[] = {0.22, 0.22, 0.22, 0.5};
    double at = 0;
    for (int i = 0; i < 4; ++i) {
        const double f = NoteFrequency(notes[i] + 12);
        // The first note has nothing to slide from, so it starts on pitch; the later ones begin 3%
        // flat.
        ToneSpec s = Tone(at, lengths[i], i > 0 ? f * 0.97 : f, f, Wave::Sine, 0.5, Env(0.02, 0, 0.04));
        s.vibratoRate = 6;
        s.vibratoDepth = 0.01;
        t.Tone(s);
        // The start moves on by the note's own length plus a 0.03 gap, giving 0, 0.25, 0.5 and
        // 0.75. The long last note ends at 1.25, so longer notes need a longer track than 1.3.
        at += lengths[i] + 0.03;
    }
    // A very faint band of noise under the whole tune adds the breath of the whistler.
    t.Noise(Noise(0, 1.2, FilterKind::Bandpass, 3000, 3000, 0.04, Env(0.05, 0, 0.1), 61));
    return t.Clip();
}

SoundClip HeroYawn() {
    SynthTrack t(1.25);
    // A slow attack and a longer release shape the falling saw wave like a yawn opening and
    // closing; the breath noise below follows nearly the same curve.
    t.Tone(Tone(0, 1.2, 330, 190, Wave::Saw, 0.5, Env(0.25, 0, 0.4)));
    t.Noise(Noise(0, 1.2, FilterKind::Bandpass, 900, 500, 0.25, Env(0.3, 0, 0.4), 71));
    t.Soften(900);
    return t.Clip();
}

SoundClip HeroRescued() {
    SynthTrack t(1.5);
    Sparkles(t, 0, {kC5, kE5, kG5, kC6, kE6, kG6, kC6 + 12}, 0.09, 0.35);
    // Holds the C6 of the run under the bells, which end at 0.54 + 0.35 = 0.89, so the sound fades
    // out slowly to 1.4 instead of stopping with the last bell.
    ToneSpec shimmer =
        Tone(0, 1.4, NoteFrequency(kC6), NoteFrequency(kC6), Wave::Sine, 0.15, Env(0.2, 0, 0.6));
    shimmer.vibratoRate = 9;
    shimmer.vibratoDepth = 0.01;
    t.Tone(shimmer);
    return t.Clip();
}

// Quick dry clicks of little legs.
SoundClip Scuttle(double length, int clicks, double centre, uint32_t seed) {
    SynthTrack t(length);
    for (int i = 0; i < clicks; ++i) {
        // Taking 0.05 off the length before dividing leaves quiet at the end for the last click,
        // which lasts 0.025. With 0.4 seconds and 8 clicks they are 0.04375 apart and the last
        // starts at about 0.306.
        double at = i * (length - 0.05) / clicks;
        // The starting band cycles through 1, 1.1 and 1.2 times the centre, so 2000 gives 2000,
        // 2200 and 2400. Together with the changing seed this keeps the clicks from sounding
        // identical.
        t.Noise(Noise(at, 0.025, FilterKind::Bandpass, centre * (1 + 0.1 * (i % 3)), centre, 1.3,
                      Env(0.0005, 0.006, 0.01), seed + i));
    }
    return t.Clip();
}

SoundClip BegunAttack() {
    SoundClip clip = Scuttle(0.45, 12, 2600, 100);
    SynthTrack buzz(0.45);
    ToneSpec s = Tone(0, 0.44, 150, 180, Wave::Saw, 0.12, Env(0.03, 0, 0.1));
    s.vibratoRate = 30;
    s.vibratoDepth = 0.05;
    buzz.Tone(s);
    const std::vector<float>& hum = buzz.Clip().samples;
    // Adds the hum sample by sample to the finished clicks. Both tracks are made 0.45 seconds
    // long; if one length is changed without the other, the loop stops at the shorter, and the
    // rest has no hum. The sum needs no limit here because WriteSound scales it to its peak later.
    for (size_t i = 0; i < clip.samples.size() && i < hum.size(); ++i) {
        clip.samples[i] += hum[i];
    }
    return clip;
}

// Two snorts at 0 and 0.2, the second ending at 0.36, then a stamp at 0.38 made of a low tone and
// noise that must start together.
SoundClip BikAttack() {
    SynthTrack t(0.55);
    for (int i = 0; i < 2; ++i) {
        t.Noise(Noise(i * 0.2, 0.16, FilterKind::Bandpass, 700, 400, 2.0, Env(0.03, 0, 0.07), 200 + i));
    }
    t.Tone(Tone(0.38, 0.15, 90, 60, Wave::Sine, 0.8, Env(0.002, 0.04, 0.04)));
    t.Noise(Noise(0.38, 0.1, FilterKind::Lowpass, 600, 200, 1.0, Env(0.001, 0.03, 0.03), 210));
    return t.Clip();
}

SoundClip Whoosh(double length, double from, double to, uint32_t seed) {
    SynthTrack t(length);
    // Attack and release scale with the length, so a longer whoosh keeps its shape. For 0.45
    // seconds the noise lasts 0.44, with 0.18 of rise and 0.225 of fall, which together fit inside
    // it.
    t.Noise(Noise(0, length - 0.01, FilterKind::Bandpass, from, to, 1.6, Env(length * 0.4, 0, length * 0.5),
                  seed));
    return t.Clip();
}

// Three rising chirps 0.12 apart, then a shorter one at 0.36 that falls instead and closes the
// call.
SoundClip PticaAttack() {
    SynthTrack t(0.42);
    for (int i = 0; i < 3; ++i) {
        t.Tone(Tone(i * 0.12, 0.09, 2100, 3400, Wave::Sine, 0.6, Env(0.004, 0, 0.03)));
    }
    t.Tone(Tone(0.36, 0.05, 3000, 2000, Wave::Sine, 0.4, Env(0.003, 0, 0.02)));
    return t.Clip();
}

SoundClip StrelokAttack() {
    SynthTrack t(0.2);
    t.Noise(Noise(0, 0.1, FilterKind::Bandpass, 1400, 700, 2.0, Env(0.001, 0.03, 0.03), 300));
    t.Tone(Tone(0, 0.12, 500, 220, Wave::Sine, 0.6, Env(0.001, 0.03, 0.03)));
    return t.Clip();
}

SoundClip SeedBoom() {
    SynthTrack t(0.4);
    ToneSpec s = Tone(0, 0.38, 1800, 1200, Wave::Sine, 0.35, Env(0.05, 0, 0.15));
    s.vibratoRate = 11;
    s.vibratoDepth = 0.02;
    t.Tone(s);
    t.Noise(Noise(0, 0.3, FilterKind::Bandpass, 1800, 1000, 0.5, Env(0.02, 0, 0.2), 310));
    return t.Clip();
}

SoundClip Growl(double length, double from, double to, uint32_t seed) {
    SynthTrack t(length);
    ToneSpec s = Tone(0, length - 0.01, from, to, Wave::Saw, 0.6, Env(0.06, 0, length * 0.4));
    s.vibratoRate = 17;
    s.vibratoDepth = 0.06;
    t.Tone(s);
    t.Noise(Noise(0, length - 0.01, FilterKind::Lowpass, 500, 300, 0.5, Env(0.06, 0, length * 0.4), seed));
    t.Soften(700);
    return t.Clip();
}

SoundClip EnemyDeath() {
    SynthTrack t(0.5);
    t.Tone(Tone(0, 0.14, 300, 1200, Wave::Sine, 0.7, Env(0.003, 0, 0.03)));
    t.Noise(Noise(0.1, 0.12, FilterKind::Bandpass, 1500, 600, 1.0, Env(0.002, 0.03, 0.04), 400));
    Sparkles(t, 0.14, {kE6, kG6}, 0.07, 0.25);
    return t.Clip();
}

// Metal jaws: a snap and a short inharmonic ring.
SoundClip KapkanDeath() {
    SynthTrack t(0.65);
    t.Noise(Noise(0, 0.04, FilterKind::Highpass, 2000, 2000, 1.0, Env(0.0005, 0.008, 0.015), 500));
    for (double ratio : {1.0, 1.52, 2.27, 3.1}) {
        // The ratios are not whole multiples, which is what makes the ring sound like metal and
        // not like a note: 900, 1368, 2043 and 2790. Dividing the level by the ratio makes the
        // higher partials quieter, from 0.22 down to about 0.07.
        t.Tone(Tone(0, 0.6, 900 * ratio, 900 * ratio, Wave::Sine, 0.22 / ratio, Env(0.0008, 0.12, 0.1)));
    }
    return t.Clip();
}

SoundClip ZhorStart() {
    SynthTrack t(0.55);
    t.Tone(Tone(0, 0.5, 420, 80, Wave::Triangle, 0.7, Env(0.01, 0, 0.12)));
    t.Noise(Noise(0, 0.4, FilterKind::Bandpass, 600, 200, 0.7, Env(0.02, 0, 0.15), 600));
    return t.Clip();
}

SoundClip ZhorLoop() {
    SynthTrack t(0.7);
    for (int i = 0; i < 2; ++i) {
        // Two bites at 0 and 0.35 in a 0.7 second track, so the gap over the seam equals the gap
        // in the middle. Keep this spacing at half the track length when changing either.
        double at = i * 0.35;
        t.Noise(Noise(at, 0.16, FilterKind::Bandpass, 500, 300, 1.6, Env(0.01, 0.04, 0.05), 610 + i));
        t.Tone(Tone(at, 0.12, 160, 110, Wave::Sine, 0.4, Env(0.003, 0.03, 0.04)));
    }
    return t.Clip();
}

SoundClip ZhorEnd() {
    SynthTrack t(0.5);
    t.Tone(Tone(0, 0.18, 200, 700, Wave::Triangle, 0.5, Env(0.01, 0, 0.05)));
    t.Noise(Noise(0.16, 0.1, FilterKind::Bandpass, 1800, 900, 1.6, Env(0.001, 0.02, 0.03), 620));
    t.Tone(Tone(0.2, 0.28, 700, 350, Wave::Sine, 0.35, Env(0.003, 0.08, 0.06)));
    return t.Clip();
}

// Wraps Sparkles in a track of its own. The length has to cover the last bell: the medal's four
// notes at 0.07 end at 0.21 + 0.35 = 0.56, inside its 0.7.
SoundClip Chime(const std::vector<int>& notes, double step, double length) {
    SynthTrack t(length);
    Sparkles(t, 0, notes, step, 0.5);
    return t.Clip();
}

SoundClip Coin() {
    SynthTrack t(0.45);
    const double b5 = NoteFrequency(kB5), e6 = NoteFrequency(kE6);
    t.Tone(Tone(0, 0.08, b5, b5, Wave::Square, 0.3, Env(0.002, 0, 0.01)));
    // Starts 5 ms before the first note ends, so the jump up from B5 to E6 has no hole in it.
    t.Tone(Tone(0.075, 0.37, e6, e6, Wave::Square, 0.3, Env(0.002, 0.12, 0.08)));
    t.Soften(5000);
    return t.Clip();
}

SoundClip TimeBonus() {
    SynthTrack t(0.6);
    for (int i = 0; i < 2; ++i) {
        t.Noise(Noise(i * 0.12, 0.03, FilterKind::Bandpass, i == 0 ? 3000 : 2200, 0, 1.2,
                      Env(0.0005, 0.006, 0.01), 700 + i));
    }
    // Two octaves above A4. The bell enters at 0.26, after the second tick at 0.12 has died away.
    double a6 = NoteFrequency(kA5 + 12);
    t.Tone(Tone(0.26, 0.32, a6, a6, Wave::Bell, 0.5, Env(0.002, 0.1, 0.08)));
    return t.Clip();
}

SoundClip Surprise() {
    SynthTrack t(0.6);
    ToneSpec s = Tone(0, 0.45, 400, 1800, Wave::Triangle, 0.45, Env(0.01, 0, 0.1));
    s.vibratoRate = 14;
    s.vibratoDepth = 0.03;
    t.Tone(s);
    Sparkles(t, 0.3, {kG6, kC6 + 12}, 0.06, 0.25);
    return t.Clip();
}

SoundClip MineBomb() {
    // The noise darkens as its low-pass falls, while the sinking low tone gives the punch and
    // stops at 0.6, leaving the rumble to fade alone.
    SynthTrack t(1.2);
    t.Noise(Noise(0, 1.15, FilterKind::Lowpass, 2400, 160, 1.4, Env(0.002, 0.25, 0.3), 800));
    t.Tone(Tone(0, 0.6, 110, 38, Wave::Sine, 0.8, Env(0.002, 0.15, 0.15)));
    return t.Clip();
}

SoundClip MineIce() {
    SynthTrack t(0.65);
    const double notes[] = {2637, 3520, 3136, 4186};
    for (int i = 0; i < 4; ++i) {
        // The four notes overlap heavily, starting 0.05 apart but lasting 0.45, and each sinks by
        // 6%, for example from 2637 to about 2479. The last ends at 0.6 of the 0.65 seconds.
        t.Tone(Tone(i * 0.05, 0.45, notes[i], notes[i] * 0.94, Wave::Sine, 0.3, Env(0.001, 0.12, 0.1)));
    }
    t.Noise(Noise(0, 0.5, FilterKind::Highpass, 5000, 5000, 0.25, Env(0.02, 0.15, 0.1), 810));
    return t.Clip();
}

SoundClip MineHat() {
    SynthTrack t(0.55);
    t.Noise(Noise(0, 0.25, FilterKind::Bandpass, 600, 2000, 1.2, Env(0.02, 0, 0.12), 820));
    Sparkles(t, 0.15, {kC6, kF5 + 12, kA5 + 12}, 0.07, 0.3);
    return t.Clip();
}

SoundClip MineGlue() {
    SynthTrack t(0.45);
    NoiseSpec squelch = Noise(0, 0.3, FilterKind::Bandpass, 1200, 250, 2.2, Env(0.01, 0, 0.1), 830);
    // The resonance is set apart from the other values, before the noise is handed to the track.
    squelch.resonance = 0.25;
    t.Noise(squelch);
    t.Tone(Tone(0.25, 0.15, 300, 500, Wave::Sine, 0.4, Env(0.003, 0.03, 0.04)));
    return t.Clip();
}

SoundClip MineSlow() {
    SynthTrack t(0.8);
    ToneSpec s = Tone(0, 0.75, 700, 180, Wave::Triangle, 0.6, Env(0.01, 0, 0.2));
    s.vibratoRate = 4;
    s.vibratoDepth = 0.05;
    t.Tone(s);
    return t.Clip();
}

SoundClip MineSpike() {
    SynthTrack t(0.32);
    t.Noise(Noise(0, 0.05, FilterKind::Highpass, 3000, 3000, 0.8, Env(0.0005, 0.01, 0.02), 840));
    // Starts 0.02 after the metallic snap and overlaps its end; the fast vibrato makes the spike
    // seem to quiver.
    ToneSpec s = Tone(0.02, 0.28, 900, 500, Wave::Square, 0.3, Env(0.002, 0.08, 0.05));
    s.vibratoRate = 25;
    s.vibratoDepth = 0.08;
    t.Tone(s);
    return t.Clip();
}

using Effect = SoundEffect;

std::vector<Effect> Effects() {
    // Each row holds a file name under WAV/, a function that makes the clip and the peak it is
    // scaled to. Loudness between effects is balanced by that peak, since levels inside a function
    // only set the mix of its own parts. Functions with parameters are wrapped in lambdas because
    // make is called without arguments.
    std::vector<Effect> effects = {
        {sounds::kClick1, Click1, 0.6f},
        {sounds::kClick2, Click2, 0.6f},
        {sounds::kCollision, Collision, 0.8f},
        {"hero_jump.wav", HeroJump, 0.6f},
        {"hero_salto.wav", HeroSalto, 0.6f},
        {"hero_udar.wav", HeroUdar, 0.7f},
        {"hero_landing.wav", HeroLanding, 0.6f},
        {"hero_walk.wav", [] { return Steps(kWalkLoop, 2, 900); }, 0.4f},
        {"hero_run.wav", [] { return Steps(kRunLoop, 2, 910); }, 0.45f},
        {"hero_drop.wav", HeroDrop, 0.5f},
        {"hero_umer.wav", HeroUmer, 0.7f},
        {"hero_up.wav", HeroUp, 0.6f},
        {"hero_finish.wav", HeroFinish, 0.75f},
        {"hero_break_down.wav", HeroBreakDown, 0.7f},
        {"hero_whistle.wav", HeroWhistle, 0.5f},
        {"hero_yawn.wav", HeroYawn, 0.5f},
        {"hero_rescued.wav", HeroRescued, 0.6f},
        {"begun_attack.wav", BegunAttack, 0.6f},
        {"begun_walk.wav", [] { return Scuttle(0.4, 8, 2000, 120); }, 0.45f},
        {"bik_attack.wav", BikAttack, 0.75f},
        {"gruasha_attack.wav", [] { return Whoosh(0.45, 400, 1400, 250); }, 0.6f},
        {"ptica_attack.wav", PticaAttack, 0.55f},
        {"strelok_attack.wav", StrelokAttack, 0.7f},
        {"seed_boom.wav", SeedBoom, 0.5f},
        {"super_attack.wav", [] { return Growl(0.7, 95, 80, 350); }, 0.75f},
        {"super_attackdead.wav", [] { return Growl(0.8, 130, 70, 360); }, 0.8f},
        {"enemy_death.wav", EnemyDeath, 0.65f},
        {"kapkan_death.wav", KapkanDeath, 0.7f},
        {"zhor_start.wav", ZhorStart, 0.7f},
        {"zhor_loop.wav", ZhorLoop, 0.6f},
        {"zhor_end.wav", ZhorEnd, 0.7f},
        {"bonus_heart.wav",
         [] {
             return Chime({kE5 + 12, kA5 + 12}, 0.09, 0.5);
         },
         0.6f},
        {"medal.wav",
         [] {
             return Chime({kC6, kE6, kG6, kC6 + 12}, 0.07, 0.7);
         },
         0.65f},
        {"coin.wav", Coin, 0.55f},
        {"time_bonus.wav", TimeBonus, 0.6f},
        {"surprise.wav", Surprise, 0.6f},
        {"mine_bomb.wav", MineBomb, 0.85f},
        {"mine_ice.wav", MineIce, 0.55f},
        {"mine_hat.wav", MineHat, 0.6f},
        {"mine_glue.wav", MineGlue, 0.6f},
        {"mine_slow.wav", MineSlow, 0.6f},
        {"mine_spike.wav", MineSpike, 0.6f},
    };
    // Kit sounds join the same list after the built-in ones, so BuildSounds and SoundEffectNames
    // both include them.
    for (Effect& effect : KitSoundEffects()) {
        effects.push_back(std::move(effect));
    }
    return effects;
}

}  // namespace

bool BuildSounds(Art& art) {
    const std::vector<Effect> effects = Effects();
    std::vector<SoundClip> clips(effects.size());
    // The clips may be made at the same time, so a make function must not change shared state. The
    // ones here build their own tracks from fixed values, and a worker stores its result in its
    // own slot of a vector sized beforehand.
    ParallelFor(static_cast<int>(effects.size()), [&](int i) { clips[i] = effects[i].make(); });
    // Writing is done one by one in list order, which keeps art out of the parallel part. Each
    // clip is moved out as it is written. The first failure stops the loop, and the files written
    // before it stay.
    for (size_t i = 0; i < effects.size(); ++i) {
        if (!WriteSound(art, effects[i].name, std::move(clips[i]), effects[i].peak)) {
            return false;
        }
    }
    return true;
}

// Reads the names from the list BuildSounds uses, so the two cannot drift apart. No make function
// is called, so nothing is synthesised here.
std::vector<std::string> SoundEffectNames() {
    std::vector<std::string> names;
    for (const Effect& effect : Effects()) {
        names.push_back(effect.name);
    }
    return names;
}

}  // namespace disc
