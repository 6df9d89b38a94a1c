/*
 * Builds scores from short texts. Tokens splits melody and chord texts, PitchClass and Intervals
 * read the names, and the Score methods append notes to a part, timed in eighths. Chords only
 * returns the harmony; Bass and Comp turn it into notes by style. Mistakes are recorded through
 * Fail instead of thrown, and the renderer refuses a score that has one. Tempo plays no role here,
 * but barLength must be final before notes are added.
 */
#include "tools/disc/MusicScore.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace disc {
namespace {

std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
            ++at;
        }
        // A bar line is a token of its own, even without spaces around it.
        size_t end = at;
        // So "a5|b5" gives the three tokens "a5", "|" and "b5". The tokens are views into the
        // text, which must outlive them.
        if (end < text.size() && text[end] == '|') {
            ++end;
        }
        while (end < text.size() && text[at] != '|' && text[end] != '|' &&
               !std::isspace(static_cast<unsigned char>(text[end]))) {
            ++end;
        }
        if (end > at) {
            tokens.push_back(text.substr(at, end - at));
        }
        at = end;
    }
    return tokens;
}

// Pitch class of a letter with an optional accidental; -1 when it is not a note.
int PitchClass(std::string_view& text) {
    static const int kClasses[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (text.empty()) {
        return -1;
    }
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    if (letter < 'a' || letter > 'g') {
        return -1;
    }
    int pc = kClasses[letter - 'a'];
    // The caller's view is shortened, leaving what follows the name: "f#5" returns 6 and leaves
    // "5", "Bbmaj7" returns 10 and leaves "maj7".
    text.remove_prefix(1);
    if (!text.empty() && (text[0] == '#' || text[0] == 'b')) {
        pc += text[0] == '#' ? 1 : -1;
        text.remove_prefix(1);
    }
    // Wraps the accidentals that cross the octave: cb gives 11 and b# gives 0.
    return (pc + 12) % 12;
}

// Semitones above the root. The match is exact, and an empty result tells Chords that the quality
// is unknown.
std::vector<int> Intervals(std::string_view quality) {
    if (quality == "")
        return {0, 4, 7};
    if (quality == "m")
        return {0, 3, 7};
    if (quality == "7")
        return {0, 4, 7, 10};
    if (quality == "maj7")
        return {0, 4, 7, 11};
    if (quality == "m7")
        return {0, 3, 7, 10};
    if (quality == "6")
        return {0, 4, 7, 9};
    if (quality == "sus4")
        return {0, 5, 7};
    if (quality == "dim")
        return {0, 3, 6};
    return {};
}

// The lowest key at or above `lowest` with the pitch class.
int KeyAtOrAbove(int pitchClass, int lowest) {
    // The remainder of a negative number is negative in C++, hence the + 12 and second modulo.
    // Pitch class 0 from 55: -55 % 12 is -7, plus 12 is 5, so the key is 60.
    int key = lowest + ((pitchClass - lowest) % 12 + 12) % 12;
    return key;
}

// General MIDI percussion keys. A dot gives -1, and so does an unknown letter, which therefore
// passes silently as a rest.
int DrumKey(char c) {
    switch (c) {
        case 'k':
            return 36;
        case 's':
            return 38;
        case 'h':
            return 42;
        case 'o':
            return 46;
        case 't':
            return 54;
        case 'w':
            return 76;
        case 'c':
            return 75;
        case 'x':
            return 37;
        case 'g':
            return 81;
        default:
            return -1;
    }
}

}  // namespace

void Score::Fail(const std::string& message) {
    // Keeps the first message, since later ones may merely follow from it.
    if (error.empty()) {
        error = message;
    }
}

MusicPart& Score::Part(int channel, int program, int volume, int pan, int reverb) {
    MusicPart part;
    part.channel = channel;
    part.program = program;
    part.volume = volume;
    part.pan = pan;
    part.reverb = reverb;
    parts.push_back(part);
    // The reference points into parts, so fill the part before adding another.
    return parts.back();
}

void Score::Melody(MusicPart& part, double start, std::string_view text, int velocity) {
    double at = start;
    // Used until the text gives its first length.
    double length = 2;
    for (std::string_view token : Tokens(text)) {
        if (token == "|") {
            // The comparison is exact. It suits lengths such as 1, 1.5 or 0.25, which add up
            // without rounding; 0.1 would drift off the bar.
            if (std::fmod(at, barLength) != 0) {
                std::ostringstream message;
                message << "melody bar line at eighth " << at << " is not on a bar";
                Fail(message.str());
            }
            continue;
        }
        std::string_view rest = token;
        const size_t colon = rest.find(':');
        if (colon != std::string_view::npos) {
            // atof returns 0 for text that is not a number, which the check below reports.
            length = std::atof(std::string(rest.substr(colon + 1)).c_str());
            rest = rest.substr(0, colon);
        }
        if (length <= 0) {
            Fail("melody note \"" + std::string(token) + "\" has no length");
            return;
        }
        if (rest != "r") {
            int pc = PitchClass(rest);
            // After the name exactly one digit must remain, so octaves run from 0 to 9.
            if (pc < 0 || rest.size() != 1 || !std::isdigit(static_cast<unsigned char>(rest[0]))) {
                Fail("melody note \"" + std::string(token) + "\" is not a note");
                return;
            }
            // Octave 4 holds middle C; b and # can step over the octave's edge.
            const int octave = rest[0] - '0';
            // c4 gives 12 * 5 + 0 = 60, and f#5 gives 72 + 6 = 78.
            int key = 12 * (octave + 1) + pc;
            // The wrapped pitch class lost the octave step: cb5 comes out as 83 and is moved to
            // 71, just below c5 at 72.
            if (token[0] == 'c' && token.size() > 1 && token[1] == 'b') {
                key -= 12;
            } else if (token[0] == 'b' && token.size() > 1 && token[1] == '#') {
                key += 12;
            }
            part.notes.push_back({at, length, key, velocity});
        }
        at += length;
    }
    // A last bar that is too short needs a written rest.
    if (std::fmod(at - start, barLength) != 0) {
        Fail("melody does not fill whole bars");
    }
}

std::vector<Chord> Score::Chords(double start, std::string_view text) {
    std::vector<Chord> chords;
    double bar = start;
    for (std::string_view token : Tokens(text)) {
        std::vector<std::string_view> names;
        size_t from = 0;
        // Commas share a bar equally: with 8 eighths "C,G7" puts C at 0 and G7 at 4. The loop ends
        // after adding the last name, so there is at least one to divide by. A bar line is not
        // accepted in chord texts and fails as an unknown chord.
        for (size_t comma = token.find(',');; comma = token.find(',', from)) {
            names.push_back(
                token.substr(from, comma == std::string_view::npos ? token.size() - from : comma - from));
            if (comma == std::string_view::npos) {
                break;
            }
            from = comma + 1;
        }
        const double each = static_cast<double>(barLength) / names.size();
        for (size_t i = 0; i < names.size(); ++i) {
            std::string_view name = names[i];
            Chord chord;
            chord.start = bar + i * each;
            chord.length = each;
            // Must come before Intervals, as it strips the root and leaves the quality.
            chord.root = PitchClass(name);
            chord.intervals = Intervals(name);
            if (chord.root < 0 || chord.intervals.empty()) {
                Fail("chord \"" + std::string(names[i]) + "\" is not known");
                return chords;
            }
            chords.push_back(chord);
        }
        bar += barLength;
    }
    return chords;
}

void Score::Bass(MusicPart& part, const std::vector<Chord>& chords, BassStyle style, int lowest,
                 int velocity) {
    for (const Chord& chord : chords) {
        const int root = KeyAtOrAbove(chord.root, lowest);
        // The fifth drops an octave when it would pass lowest + 12. From 36, C is 36 with 43 above
        // it, while G is 43 and takes 38 instead of 50.
        const int fifth = root + 7 > lowest + 12 ? root - 5 : root + 7;
        switch (style) {
            case BassStyle::Held:
                // The small gap lets the note end before the next chord repeats the same key.
                part.notes.push_back({chord.start, chord.length - 0.1, root, velocity});
                break;
            case BassStyle::Waltz:
                part.notes.push_back({chord.start, 1.8, root, velocity});
                break;
            case BassStyle::Compound:
                part.notes.push_back({chord.start, chord.length / 2 - 0.2, root, velocity});
                part.notes.push_back(
                    {chord.start + chord.length / 2, chord.length / 2 - 0.2, fifth, velocity - 10});
                break;
            case BassStyle::RootFifth:
            case BassStyle::Eighths: {
                const double step = style == BassStyle::Eighths ? 1 : 2;
                int i = 0;
                // The 0.01 keeps rounding in a divided bar from adding a note at the chord's very
                // end. Length 8 with step 2 gives notes at 0, 2, 4 and 6.
                for (double t = 0; t < chord.length - 0.01; t += step, ++i) {
                    int key = style == BassStyle::Eighths ? (i % 4 == 3 ? fifth : root)
                                                          : (i % 2 == 0 ? root : fifth);
                    part.notes.push_back({chord.start + t, step * 0.85, key, velocity - (i % 2) * 10});
                }
                break;
            }
        }
    }
}

void Score::Comp(MusicPart& part, const std::vector<Chord>& chords, CompStyle style, int lowest,
                 int velocity) {
    for (const Chord& chord : chords) {
        std::vector<int> keys;
        for (int interval : chord.intervals) {
            // Folding the tones into the octave from lowest keeps the hand in one place as chords
            // change. C from 55 becomes 60, 64 and 55.
            keys.push_back(KeyAtOrAbove((chord.root + interval) % 12, lowest));
        }
        auto strike = [&](double at, double length, int v) {
            for (int key : keys) {
                part.notes.push_back({chord.start + at, length, key, v});
            }
        };
        switch (style) {
            case CompStyle::Pad:
                strike(0, chord.length - 0.05, velocity);
                break;
            case CompStyle::Afterbeat:
                for (double t = 2; t < chord.length - 0.01; t += 4) {
                    strike(t, 1.2, velocity);
                }
                break;
            case CompStyle::Waltz:
                for (double t = 2; t < chord.length - 0.01; t += 2) {
                    strike(t, 1.2, velocity);
                }
                break;
            case CompStyle::Strum:
                for (double t = 0; t < chord.length - 0.01; t += 2) {
                    // Strokes on eighths 0 and 4 are full, those on 2 and 6 are 12 softer.
                    strike(t, 1.7, velocity - (static_cast<int>(t) % 4 == 0 ? 0 : 12));
                }
                break;
            case CompStyle::Arpeggio: {
                std::vector<int> run = keys;
                // Folding can leave the keys out of order, and the run has to rise.
                std::sort(run.begin(), run.end());
                run.push_back(run.front() + 12);
                // Up and back without repeating either end: a triad's run has 4 keys and a period
                // of 6, with indices 0 1 2 3 2 1.
                const int period = static_cast<int>(run.size()) * 2 - 2;
                int i = 0;
                for (double t = 0; t < chord.length - 0.01; t += 1, ++i) {
                    int at = i % period;
                    int index = at < static_cast<int>(run.size()) ? at : period - at;
                    part.notes.push_back({chord.start + t, 1.6, run[index], velocity - (i % 2) * 12});
                }
                break;
            }
        }
    }
}

void Score::Drums(MusicPart& part, double start, int count, std::string_view pattern, double step,
                  int velocity) {
    const double length = pattern.size() * step;
    // The tolerance allows for steps that are not exact in binary.
    if (std::fabs(length - barLength) > 1e-9) {
        Fail("drum pattern \"" + std::string(pattern) + "\" is not one bar long");
        return;
    }
    for (int bar = 0; bar < count; ++bar) {
        for (size_t i = 0; i < pattern.size(); ++i) {
            int key = DrumKey(pattern[i]);
            if (key < 0) {
                continue;
            }
            // Off-steps are 15 softer, so "hhhhhhhh" at 52 alternates between 52 and 37.
            int v = velocity - (i % 2 == 1 ? 15 : 0);
            part.notes.push_back({start + bar * barLength + i * step, step * 0.9, key, v});
        }
    }
}

}  // namespace disc
