// The later scenes' creatures from the same small synthesizer: every sound starts and ends in silence.
#include "tools/disc/KitSounds.h"

#include "tools/disc/SoundSynth.h"

namespace disc {
namespace {

// Hard little clicks, as of a shell's claws or legs, evenly spread.
SoundClip Clicks(double length, int count, double centre, uint32_t seed) {
    SynthTrack t(length);
    for (int i = 0; i < count; ++i) {
        // Starts are spaced by (length - 0.05) / count, so the last click still ends inside the
        // clip. With length 0.4 and count 6 the step is about 0.058 s, the last start about 0.302
        // s and its tone ends near 0.332 s. A count of zero skips the loop, so nothing is divided
        // by it.
        const double at = 0.01 + i * (length - 0.05) / count;
        // Adding i to the seed gives the clicks of one clip different noise, while the same
        // arguments still repeat the same seeds.
        t.Noise(Noise(at, 0.02, FilterKind::Highpass, centre, centre, 1.4, {0.0005, 0.004, 0.008}, seed + i));
        // A quiet pitched body under the noise, tied to centre: 3200 gives a fall from 1920 to
        // 1600.
        t.Tone(Tone(at, 0.03, centre * 0.6, centre * 0.5, Wave::Sine, 0.25, {0.0005, 0.006, 0.01}));
    }
    return t.Clip();
}

// Two falling notes of 0.22 s starting 0.26 s apart, which leaves a 0.04 s gap between them and
// ends the second at 0.48 s of the 0.6 s clip.
SoundClip WalrusHonk() {
    SynthTrack t(0.6);
    for (int i = 0; i < 2; ++i) {
        ToneSpec s = Tone(i * 0.26, 0.22, 150, 120, Wave::Saw, 0.5, {0.02, 0, 0.06});
        s.vibratoRate = 22;
        s.vibratoDepth = 0.04;
        t.Tone(s);
    }
    // Takes the whole track rather than one note, so it stays after the loop that adds them.
    t.Soften(900);
    return t.Clip();
}

// A soft wobbling bloop, as of a jelly dropping.
SoundClip Bloop(double length, double from, double to) {
    SynthTrack t(length);
    // The order of from and to sets the direction: 500 to 220 drops, 260 to 520 rises. The note is
    // 0.02 s shorter than the clip, so length must stay above that.
    ToneSpec s = Tone(0, length - 0.02, from, to, Wave::Sine, 0.7, {0.01, 0, length * 0.4});
    s.vibratoRate = 12;
    s.vibratoDepth = 0.08;
    t.Tone(s);
    return t.Clip();
}

SoundClip GullCry() {
    SynthTrack t(0.6);
    for (int i = 0; i < 2; ++i) {
        ToneSpec s = Tone(i * 0.26, 0.22, 1500, 1000, Wave::Triangle, 0.5, {0.01, 0, 0.08});
        s.vibratoRate = 30;
        s.vibratoDepth = 0.03;
        t.Tone(s);
    }
    return t.Clip();
}

SoundClip Pop() {
    SynthTrack t(0.3);
    t.Tone(Tone(0, 0.12, 300, 900, Wave::Sine, 0.7, {0.002, 0.03, 0.03}));
    // The noise enters 0.02 s into the rising tone. Its seed is fixed, so the two effects that use
    // this function get the same pop.
    t.Noise(Noise(0.02, 0.05, FilterKind::Bandpass, 2000, 1200, 0.8, {0.001, 0.01, 0.02}, 910));
    return t.Clip();
}

SoundClip Rumble(double length, double from, double to, uint32_t seed) {
    SynthTrack t(length);
    ToneSpec s = Tone(0, length - 0.01, from, to, Wave::Saw, 0.5, {0.04, 0, length * 0.4});
    s.vibratoRate = 9;
    s.vibratoDepth = 0.05;
    t.Tone(s);
    // Noise runs alongside the tone for the same span, its filter sweeping down from 700 to 200
    // whichever way the tone moves.
    t.Noise(Noise(0, length - 0.01, FilterKind::Lowpass, 700, 200, 0.6, {0.04, 0, length * 0.4}, seed));
    t.Soften(900);
    return t.Clip();
}

SoundClip ShellClap() {
    SynthTrack t(0.45);
    // A short clack of 0.05 s over a tone that rings on for 0.4 s.
    t.Noise(Noise(0, 0.05, FilterKind::Bandpass, 1800, 900, 1.6, {0.0005, 0.01, 0.02}, 920));
    t.Tone(Tone(0, 0.4, 240, 180, Wave::Triangle, 0.5, {0.001, 0.08, 0.08}));
    return t.Clip();
}

SoundClip Gulp(double length, double from, double to, uint32_t seed) {
    SynthTrack t(length);
    t.Tone(Tone(0, length - 0.02, from, to, Wave::Triangle, 0.6, {0.01, 0, length * 0.3}));
    // The noise covers only the first 60 percent, so the tone finishes alone: in a 0.55 s clip it
    // stops at 0.33 s and the tone at 0.53 s.
    t.Noise(Noise(0, length * 0.6, FilterKind::Bandpass, 700, 250, 0.8, {0.02, 0, length * 0.2}, seed));
    return t.Clip();
}

SoundClip Squeak() {
    SynthTrack t(0.3);
    // Two rising chirps at 0 and 0.12 s, 0.04 s apart, both over by 0.2 s.
    for (int i = 0; i < 2; ++i) {
        t.Tone(Tone(i * 0.12, 0.08, 3600, 4400, Wave::Sine, 0.5, {0.004, 0, 0.03}));
    }
    return t.Clip();
}

SoundClip Hoot() {
    SynthTrack t(0.8);
    for (int i = 0; i < 2; ++i) {
        // The second note starts 0.06 s after the first ends and stops at 0.66 s.
        ToneSpec s = Tone(i * 0.36, 0.3, 420, 380, Wave::Sine, 0.6, {0.04, 0, 0.12});
        s.vibratoRate = 6;
        s.vibratoDepth = 0.01;
        t.Tone(s);
    }
    return t.Clip();
}

SoundClip Puff(double length, uint32_t seed) {
    SynthTrack t(length);
    t.Noise(Noise(0, length - 0.02, FilterKind::Bandpass, 1400, 600, 1.4, {0.01, 0, length * 0.5}, seed));
    return t.Clip();
}

// A long wavering "boo", more funny than fearsome.
SoundClip Boo() {
    SynthTrack t(0.9);
    ToneSpec s = Tone(0, 0.85, 330, 220, Wave::Triangle, 0.6, {0.08, 0, 0.3});
    s.vibratoRate = 5;
    s.vibratoDepth = 0.06;
    t.Tone(s);
    // A quieter voice at twice the pitch from start to end, so it glides an octave above; only the
    // lower voice wavers.
    t.Tone(Tone(0, 0.85, 660, 440, Wave::Sine, 0.2, {0.08, 0, 0.3}));
    return t.Clip();
}

// Soft rubbery bounces, as of jelly feet.
SoundClip Bounces(double length, int count, double pitch) {
    SynthTrack t(length);
    for (int i = 0; i < count; ++i) {
        // The step is (length - 0.08) / count while a note lasts 0.06 s. In 0.4 s, four bounces
        // start 0.08 s apart and stay separate; six start about 0.053 s apart and overlap
        // slightly.
        const double at = 0.01 + i * (length - 0.08) / count;
        t.Tone(Tone(at, 0.06, pitch * 1.5, pitch, Wave::Sine, 0.6, {0.002, 0.02, 0.02}));
    }
    return t.Clip();
}

SoundClip Whistle(double length, double from, double to) {
    SynthTrack t(length);
    ToneSpec s = Tone(0, length - 0.02, from, to, Wave::Sine, 0.5, {0.02, 0, length * 0.3});
    s.vibratoRate = 14;
    s.vibratoDepth = 0.02;
    t.Tone(s);
    return t.Clip();
}

}  // namespace

// Entries hold functions, not finished clips; lambdas supply the arguments where a sound takes
// them. Seeds in the table advance by ten because Clicks uses seed to seed + count - 1: the
// hedgehog's ten clicks use 1020 to 1029, right up to the next entry's 1030. More clicks there
// would share noise with that entry.
std::vector<SoundEffect> KitSoundEffects() {
    return {
        {"crab_walk.wav", [] { return Clicks(0.4, 6, 3200, 930); }, 0.45f},
        {"crab_attack.wav", [] { return Clicks(0.35, 4, 2200, 940); }, 0.6f},
        {"walrus_attack.wav", WalrusHonk, 0.7f},
        {"jelly_attack.wav", [] { return Bloop(0.45, 500, 220); }, 0.6f},
        {"gull_attack.wav", GullCry, 0.55f},
        {"octopus_attack.wav", [] { return Bloop(0.25, 260, 520); }, 0.6f},
        {"inkbubble_boom.wav", Pop, 0.5f},
        {"lobster_attack.wav", [] { return Clicks(0.5, 8, 1800, 950); }, 0.7f},
        {"lobster_attackdead.wav", [] { return Rumble(0.8, 120, 70, 960); }, 0.8f},
        {"clam_death.wav", ShellClap, 0.7f},
        {"pelican_start.wav", [] { return Gulp(0.55, 380, 120, 970); }, 0.7f},
        {"pelican_loop.wav", [] { return Gulp(0.35, 160, 130, 980); }, 0.55f},
        {"pelican_end.wav", [] { return Gulp(0.45, 140, 600, 990); }, 0.7f},
        {"spider_walk.wav", [] { return Clicks(0.4, 8, 4200, 1000); }, 0.4f},
        {"spider_attack.wav", [] { return Clicks(0.3, 6, 3000, 1010); }, 0.55f},
        {"hedgehog_attack.wav", [] { return Clicks(0.3, 10, 5000, 1020); }, 0.6f},
        {"bat_attack.wav", Squeak, 0.5f},
        {"owl_attack.wav", Hoot, 0.6f},
        {"puffball_attack.wav", [] { return Puff(0.3, 1030); }, 0.6f},
        {"spore_boom.wav", [] { return Puff(0.4, 1040); }, 0.45f},
        {"stumpy_attack.wav", [] { return Rumble(0.6, 90, 70, 1050); }, 0.75f},
        {"stumpy_attackdead.wav", [] { return Rumble(0.8, 110, 55, 1060); }, 0.8f},
        {"ghost_boo.wav", Boo, 0.7f},
        {"web_death.wav", [] { return Whistle(0.35, 300, 180); }, 0.6f},
        {"hollowtree_start.wav", [] { return Gulp(0.55, 300, 90, 1070); }, 0.7f},
        {"hollowtree_loop.wav", [] { return Gulp(0.35, 120, 100, 1080); }, 0.55f},
        {"hollowtree_end.wav", [] { return Gulp(0.45, 110, 420, 1090); }, 0.7f},
        {"gummybear_walk.wav", [] { return Bounces(0.4, 4, 300); }, 0.45f},
        {"gummybear_attack.wav", [] { return Bounces(0.4, 6, 420); }, 0.6f},
        {"cupcake_attack.wav", [] { return Gulp(0.3, 200, 320, 1100); }, 0.65f},
        {"bonbon_attack.wav", [] { return Bloop(0.4, 700, 300); }, 0.6f},
        {"candybird_attack.wav", [] { return Whistle(0.4, 1800, 2600); }, 0.5f},
        {"gumball_attack.wav", [] { return Bloop(0.2, 400, 900); }, 0.6f},
        {"gumdrop_boom.wav", Pop, 0.5f},
        {"gingerman_attack.wav", [] { return Rumble(0.6, 130, 100, 1110); }, 0.75f},
        {"gingerman_attackdead.wav", [] { return Rumble(0.8, 140, 60, 1120); }, 0.8f},
        {"candybox_death.wav", ShellClap, 0.7f},
        {"doughnut_start.wav", [] { return Gulp(0.55, 420, 140, 1130); }, 0.7f},
        {"doughnut_loop.wav", [] { return Gulp(0.35, 200, 170, 1140); }, 0.55f},
        {"doughnut_end.wav", [] { return Gulp(0.45, 160, 700, 1150); }, 0.7f},
    };
}

}  // namespace disc
