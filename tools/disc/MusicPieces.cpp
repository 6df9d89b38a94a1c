// The music: melodies and chords written out, accompaniment from patterns. Channel 9 is the drums.
#include "tools/disc/MusicPieces.h"

namespace disc {
namespace {

// General MIDI instruments used here.
enum Program {
    // Program numbers count from 0, one below the printed General MIDI lists.
    kPiano = 0,
    kCelesta = 8,
    kGlockenspiel = 9,
    kMusicBox = 10,
    kMarimba = 12,
    kAccordion = 21,
    kNylonGuitar = 24,
    kAcousticBass = 32,
    kStrings = 48,
    kPizzicato = 45,
    kHarp = 46,
    kTuba = 58,
    kClarinet = 71,
    kFlute = 73,
    kBassoon = 70,
};

}  // namespace

Score TitleScore() {
    Score s;
    s.tempo = 126;
    s.bars = 16;
    // Lengths are in eighths and carry over to the following notes, also across bar lines, until
    // another is given. The first bar is 2 + 2 + 3 + 1 = 8.
    const char* melody =
        "c5:2 e5 g5:3 g5:1 | a5:2 g5 f5 a5 | g5 f5 e5 d5 | e5:6 r:2 | a5:2 c6 b5 a5 | g5 f5 a5:4 |"
        "f#5:2 a5 d6 c6 | b5:4 g5:2 r | a5:3 g5:1 f5:2 a5 | b5:3 a5:1 g5:2 b5 | c6 b5 g5 e5 | a5:6 r:2 |"
        "f5:2 a5 c6 a5 | g5 b5 d6 b5 | c6:4 g5:2 e5 | c6:6 r:2";
    // One chord name per bar, sixteen for the sixteen bars.
    auto chords = s.Chords(0, "C F G C Am F D7 G7 F G Em Am F G C C");
    // Part returns a reference into the score, so a part is filled before the next one is added.
    s.Melody(s.Part(0, kGlockenspiel, 82, 70, 50), 0, melody, 92);
    s.Melody(s.Part(1, kFlute, 90, 58, 50), 0, melody, 84);
    s.Comp(s.Part(2, kPiano, 80, 50, 40), chords, CompStyle::Strum, 55, 72);
    s.Comp(s.Part(3, kStrings, 62, 78, 60), chords, CompStyle::Pad, 60, 64);
    s.Bass(s.Part(4, kAcousticBass, 100, 64, 20), chords, BassStyle::RootFifth, 36, 96);
    MusicPart& drums = s.Part(9, 0, 80, 64, 30);
    // The patterns are layered on one drum part over the first fifteen bars, one character per
    // eighth.
    s.Drums(drums, 0, 15, "k.s.kks.", 1, 88);
    s.Drums(drums, 0, 15, "hhhhhhhh", 1, 52);
    s.Drums(drums, 0, 15, "..t...t.", 1, 60);
    // Bar 16 starts at eighth 15 * 8 = 120. It gets a single kick, so the beat stops and the last
    // chord can ring.
    s.Drums(drums, 15 * 8, 1, "k.......", 1, 88);
    return s;
}

Score OutroScore() {
    Score s;
    s.tempo = 132;
    s.bars = 2;
    const char* melody = "g5:1 e5 c5:2 d5:2 b4:2 | c5:8";
    auto chords = s.Chords(0, "G7 C");
    s.Melody(s.Part(0, kGlockenspiel, 85, 70, 60), 0, melody, 92);
    s.Melody(s.Part(1, kFlute, 90, 58, 60), 0, melody, 80);
    s.Comp(s.Part(2, kPiano, 80, 50, 50), chords, CompStyle::Pad, 55, 70);
    // One held bass note per chord, matching the pad above, lets the short piece come to rest.
    s.Bass(s.Part(4, kAcousticBass, 100, 64, 30), chords, BassStyle::Held, 36, 90);
    return s;
}

Score ConstructorScore() {
    Score s;
    s.tempo = 112;
    s.bars = 8;
    const char* melody =
        "c5:1 f5 a5:2 c6 a5 | bb5:2 d6 bb5 f5 | g5:1 a5 bb5:2 e5 g5 | f5:4 a5:2 c6 |"
        "d6:2 a5 f5 a5 | bb5 a5 g5 f5 | g5 b5 d6 b5 | c6 bb5 g5 e5";
    // The closing C7 leads back to the opening F, which hides the seam when the piece loops. The
    // scene pieces end on such a chord too.
    auto chords = s.Chords(0, "F Bb C7 F Dm Bb G7 C7");
    s.Melody(s.Part(0, kMarimba, 100, 72, 35), 0, melody, 96);
    s.Comp(s.Part(1, kPizzicato, 78, 48, 40), chords, CompStyle::Arpeggio, 53, 78);
    s.Bass(s.Part(2, kBassoon, 84, 64, 25), chords, BassStyle::RootFifth, 41, 84);
    MusicPart& drums = s.Part(9, 0, 70, 64, 25);
    s.Drums(drums, 0, 8, "w.c.w.c.", 1, 70);
    s.Drums(drums, 0, 8, "k...k...", 1, 70);
    return s;
}

// Any index other than 0 and 1 gives the winter piece.
Score SceneScore(int index) {
    Score s;
    if (index == 0) {
        // The meadow: a flute over a guitar in a lilting six-eight.
        s.tempo = 100;
        // Must be set before the melody, chords and drums are added, because they lay out and
        // check their bars with it.
        s.barLength = 6;
        s.bars = 16;
        const char* melody =
            "d5:2 g5:1 b5:2 a5:1 | g5:2 e5:1 c6:3 | b5:2 a5:1 g5:2 d5:1 | f#5:3 a5:3 |"
            "g5:2 b5:1 e6:2 d6:1 | c6:2 b5:1 a5:2 g5:1 | a5:2 f#5:1 d5:2 e5:1 | f#5:3 r:3 |"
            "b5:2 c6:1 d6:2 b5:1 | f#5:2 b5:1 d6:3 | e6:2 d6:1 c6:2 a5:1 | b5:3 g5:3 |"
            "a5:2 c6:1 e6:2 c6:1 | d6:2 c6:1 a5:2 f#5:1 | g5:3 b5:2 g5:1 | a5:2 c6:1 f#5:3";
        auto chords = s.Chords(0, "G C G D Em C D D7 G Bm C G Am D G D7");
        s.Melody(s.Part(0, kFlute, 100, 70, 55), 0, melody, 90);
        s.Comp(s.Part(1, kNylonGuitar, 92, 52, 40), chords, CompStyle::Arpeggio, 50, 74);
        // Two bass notes a bar, on eighths 0 and 3, fall together with the drum hits of "t..t..".
        s.Bass(s.Part(2, kAcousticBass, 96, 64, 20), chords, BassStyle::Compound, 38, 90);
        s.Drums(s.Part(9, 0, 60, 64, 30), 0, 16, "t..t..", 1, 58);
    } else if (index == 1) {
        // The town: a clarinet march with a tuba and an accordion on the off-beats.
        s.tempo = 132;
        s.bars = 16;
        // In "eb5 | d5 f5 bb5:4" the length 2 set by c6 still holds for d5 and f5, so that bar is
        // 2 + 2 + 4.
        const char* melody =
            "f5:1 bb5 d6:2 bb5 f5 | g5:2 bb5 eb6:3 d6:1 | c6:2 a5 f5 eb5 | d5 f5 bb5:4 |"
            "d6:1 c6 bb5:2 f5 d5 | eb5 g5 bb5 g5 | e5 g5 bb5 c6 | a5:4 f5:2 r |"
            "g5:2 bb5 d6 bb5 | eb6 d6 c6 bb5 | d6 bb5 f5 d5 | c5 f5 a5:4 |"
            "bb5:2 g5 eb5 g5 | a5 c6 eb6 c6 | bb5:4 d6:2 bb5 | a5 f5 c5 eb5";
        auto chords = s.Chords(0, "Bb Eb F7 Bb Bb Eb C7 F7 Gm Eb Bb F Eb F7 Bb F7");
        s.Melody(s.Part(0, kClarinet, 100, 70, 45), 0, melody, 94);
        // The accordion plays on eighths 2 and 6, where the first drum pattern is silent and the
        // second has its snare.
        s.Comp(s.Part(1, kAccordion, 70, 50, 35), chords, CompStyle::Afterbeat, 58, 76);
        s.Bass(s.Part(2, kTuba, 100, 64, 20), chords, BassStyle::RootFifth, 34, 96);
        MusicPart& drums = s.Part(9, 0, 72, 64, 25);
        s.Drums(drums, 0, 16, "k...k...", 1, 80);
        s.Drums(drums, 0, 16, "..s...ss", 1, 62);
    } else {
        // The winter: a music box waltz with strings and a harp.
        s.tempo = 150;
        s.barLength = 6;
        s.bars = 16;
        // Adjacent literals join into one string, so the space after c#6:4 matters. Without it the
        // a5 would be swallowed into the length text and the bar would come out two eighths short.
        const char* melody =
            "f#5:2 a5 d6 | b5:4 g5:2 | e5 a5 c#6 | d6:4 a5:2 | b5 d6 f#6 | e6:4 d6:2 | g#5 b5 e6 | c#6:4 "
            "a5:2 |"
            "a5 f#5 a5 | c#6:4 a5:2 | b5 d6 b5 | a5:4 f#5:2 | g5 b5 e6 | c#6 e6 c#6 | d6:6 | e5:2 g5 c#6";
        auto chords = s.Chords(0, "D G A7 D Bm G E7 A7 D F#m G D Em A7 D A7");
        s.Melody(s.Part(0, kMusicBox, 100, 72, 70), 0, melody, 96);
        s.Melody(s.Part(1, kCelesta, 70, 56, 70), 0, melody, 70);
        s.Comp(s.Part(2, kStrings, 60, 78, 70), chords, CompStyle::Pad, 57, 60);
        // Harp chords fall on eighths 2 and 4 and the bass on 0, which together make the three
        // beats of the waltz.
        s.Comp(s.Part(3, kHarp, 80, 50, 60), chords, CompStyle::Waltz, 55, 70);
        s.Bass(s.Part(4, kPizzicato, 96, 64, 40), chords, BassStyle::Waltz, 38, 92);
        MusicPart& drums = s.Part(9, 0, 56, 64, 50);
        s.Drums(drums, 0, 16, "g.....", 1, 70);
        s.Drums(drums, 0, 16, "..t.t.", 1, 50);
    }
    return s;
}

}  // namespace disc
