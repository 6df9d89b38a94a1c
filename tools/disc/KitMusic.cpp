// The music of the later scenes, written out like the first three's and rendered the same way.
#include "tools/disc/MusicScore.h"

namespace disc {
namespace {

// General MIDI instruments used here.
enum Program {
    kCelesta = 8,
    kGlockenspiel = 9,
    kVibraphone = 11,
    kMarimba = 12,
    kNylonGuitar = 24,
    kAcousticBass = 32,
    kStrings = 48,
    kPizzicato = 45,
    kClarinet = 71,
    kFlute = 73,
    kSteelDrums = 114,
};

}  // namespace

// The seaside: steel drums and a marimba over a swaying guitar, in a lazy calypso.
Score SeasideScore() {
    Score s;
    s.tempo = 112;
    s.bars = 16;
    const char* melody =
        "a5:2 c6:1 a5 f5:2 g5 | bb5:3 a5:1 g5:2 e5 | f5:1 a5 c6 a5 f5:2 a5 | bb5:3 d6:1 c6:2 bb5 |"
        "a5:2 c6:1 a5 f5:2 g5 | bb5:3 a5:1 g5:2 c6 | a5:1 g5 f5 g5 a5:2 c5 | f5:6 r:2 |"
        "d6:2 bb5:1 d6 f6:2 d6 | c6:2 a5:1 c6 f6:2 c6 | bb5:1 c6 bb5 g5 e5:2 g5 | a5:4 f5:2 r |"
        "d6:2 a5:1 f5 d5:2 f5 | g5:2 bb5:1 d6 g6:2 f6 | e6:1 d6 c6 bb5 g5:2 e5 | f5:4 c5:2 e5";
    auto chords = s.Chords(0, "F C7 F Bb F C7 F F Bb F C7 F Dm Gm C7 F");
    s.Melody(s.Part(0, kSteelDrums, 100, 72, 45), 0, melody, 92);
    s.Melody(s.Part(1, kFlute, 64, 56, 50), 0, melody, 70);
    s.Comp(s.Part(2, kNylonGuitar, 88, 50, 35), chords, CompStyle::Strum, 53, 72);
    s.Comp(s.Part(3, kMarimba, 70, 80, 35), chords, CompStyle::Afterbeat, 60, 70);
    s.Bass(s.Part(4, kAcousticBass, 100, 64, 20), chords, BassStyle::RootFifth, 36, 94);
    MusicPart& drums = s.Part(9, 0, 70, 64, 30);
    s.Drums(drums, 0, 16, "k..k..k.", 1, 78);
    s.Drums(drums, 0, 16, ".c..c.c.", 1, 60);
    s.Drums(drums, 0, 16, "t.t.t.t.", 1, 46);
    return s;
}

// The night forest: a hushed waltz in A minor, a celesta and a clarinet over soft strings.
Score NightScore() {
    Score s;
    s.tempo = 132;
    s.barLength = 6;
    s.bars = 16;
    const char* melody =
        "e5:2 a5 c6 | b5:4 g#5:2 | a5 e5 c5 | d5:4 e5:2 | f5 a5 d6 | c6:4 a5:2 | b5 g#5 e5 | e5:6 |"
        "a5:2 c6 e6 | d6:4 b5:2 | c6 a5 f5 | e5:4 c5:2 | d5 f5 a5 | g#5 b5 d6 | c6:2 b5 g#5 | a5:6";
    auto chords = s.Chords(0, "Am E Am Dm Dm Am E7 E Am G F C Dm E7 E7 Am");
    s.Melody(s.Part(0, kCelesta, 100, 70, 70), 0, melody, 90);
    s.Melody(s.Part(1, kClarinet, 60, 54, 60), 0, melody, 68);
    s.Comp(s.Part(2, kStrings, 60, 78, 70), chords, CompStyle::Pad, 52, 58);
    s.Comp(s.Part(3, kVibraphone, 62, 50, 60), chords, CompStyle::Waltz, 57, 62);
    s.Bass(s.Part(4, kPizzicato, 96, 64, 40), chords, BassStyle::Waltz, 36, 90);
    MusicPart& drums = s.Part(9, 0, 50, 64, 50);
    s.Drums(drums, 0, 16, "g.....", 1, 60);
    s.Drums(drums, 0, 16, "..w.w.", 1, 44);
    return s;
}

// The sweet land: a bouncing glockenspiel tune with a pizzicato bass and claps of wood blocks.
Score SweetScore() {
    Score s;
    s.tempo = 140;
    s.bars = 16;
    const char* melody =
        "g5:1 c6 e6 c6 g5:2 e5 | f5:1 a5 c6 a5 f5:2 d5 | e5:1 g5 c6 g5 e5:2 c5 | d5:2 g5 b5 d6 |"
        "g5:1 c6 e6 c6 g5:2 e5 | a5:1 c6 f6 c6 a5:2 f5 | g5:1 e5 d5 e5 f5:2 b4 | c5:6 r:2 |"
        "e6:2 d6:1 c6 d6:2 g5 | c6:2 b5:1 a5 b5:2 e5 | a5:2 g5:1 f5 g5:2 c5 | f5:2 e5 d5 g5 |"
        "e6:2 d6:1 c6 d6:2 g5 | c6:2 e6:1 c6 a5:2 f5 | g5:1 a5 g5 f5 e5:2 d5 | c5:4 g5:2 b5";
    auto chords = s.Chords(0, "C F C G C F G7 C Em Am F G C F G7 C");
    s.Melody(s.Part(0, kGlockenspiel, 96, 72, 45), 0, melody, 92);
    s.Melody(s.Part(1, kFlute, 70, 56, 45), 0, melody, 74);
    s.Comp(s.Part(2, kMarimba, 80, 48, 35), chords, CompStyle::Afterbeat, 60, 74);
    s.Bass(s.Part(3, kPizzicato, 100, 64, 25), chords, BassStyle::RootFifth, 36, 96);
    MusicPart& drums = s.Part(9, 0, 70, 64, 25);
    s.Drums(drums, 0, 16, "k...k...", 1, 76);
    s.Drums(drums, 0, 16, "..w...w.", 1, 64);
    s.Drums(drums, 0, 16, "t.t.t.t.", 1, 40);
    return s;
}

}  // namespace disc
