#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace disc {

// Times are counted in eighth notes from the start of the piece.
struct MusicNote {
    double start = 0;
    double length = 1;
    int key = 60;  // MIDI key, 60 is middle C
    int velocity = 90;
};

struct MusicPart {
    int channel = 0;  // 9 is the drum channel
    int program = 0;  // General MIDI instrument
    int volume = 100;
    int pan = 64;
    int reverb = 40;
    std::vector<MusicNote> notes;
};

struct Chord {
    double start = 0;
    double length = 8;
    int root = 0;  // pitch class, 0 is C
    std::vector<int> intervals;
};

enum class BassStyle {
    RootFifth,
    Held,
    Waltz,
    Eighths,
    Compound
};  // Compound: root and fifth a half bar apart
enum class CompStyle { Afterbeat, Arpeggio, Pad, Waltz, Strum };

struct Score {
    double tempo = 120;  // quarter notes per minute
    int barLength = 8;   // eighths per bar
    int bars = 0;
    std::vector<MusicPart> parts;
    std::string error;  // the first fault found while writing the score

    double EighthSeconds() const { return 30.0 / tempo; }
    double Seconds() const { return bars * barLength * EighthSeconds(); }

    MusicPart& Part(int channel, int program, int volume, int pan, int reverb);

    // A melody such as "c5:2 e5 g5:4 | a5:8": a note is a letter, an optional # or b and an octave, or r
    // for a rest; ":n" gives its length in eighths and holds for the notes after it. Each '|' must fall
    // on a bar line, and the melody must fill whole bars.
    void Melody(MusicPart& part, double start, std::string_view text, int velocity);
    // One token per bar ("C Am F G7"); "F,G" splits a bar between two chords.
    std::vector<Chord> Chords(double start, std::string_view text);
    void Bass(MusicPart& part, const std::vector<Chord>& chords, BassStyle style, int lowest, int velocity);
    void Comp(MusicPart& part, const std::vector<Chord>& chords, CompStyle style, int lowest, int velocity);
    // One character per step of `step` eighths, repeated for `bars` bars from start: k kick, s snare,
    // h closed hat, o open hat, t tambourine, w wood block, c claves, x side stick, g triangle, '.' nothing.
    void Drums(MusicPart& part, double start, int bars, std::string_view pattern, double step, int velocity);

    bool IsOk() const { return error.empty(); }

  private:
    void Fail(const std::string& message);
};

}  // namespace disc
