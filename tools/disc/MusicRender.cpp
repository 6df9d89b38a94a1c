/*
 * Renders a score to a stereo clip. RenderScore sizes two float buffers and lets FluidSynth fill
 * them from timed note events; if that fails, the built-in synthesizer mixes the same notes into
 * the cleared buffers. The result is then cut to the kept lap or faded out, and interleaved. Note
 * times start out in eighths and become frames in Events, or seconds in the fallback.
 */
#include "tools/disc/MusicRender.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

#include "tools/disc/SoundSynth.h"

namespace disc {
namespace {

struct Event {
    size_t frame;
    bool on;
    int channel;
    int key;
    int velocity;
};

// Silences the library's log and lets it set up its shared tables once, on one thread, before pieces are
// rendered in parallel.
void PrepareLibrary() {
    static std::once_flag once;
    // Threads arriving meanwhile wait here until the first has finished, so none creates its own
    // synth before the setup is done.
    std::call_once(once, [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
            fluid_set_log_function(level, nullptr, nullptr);
        }
        fluid_settings_t* settings = new_fluid_settings();
        delete_fluid_synth(new_fluid_synth(settings));
        delete_fluid_settings(settings);
    });
}

std::vector<Event> Events(const Score& score, int laps, int rate) {
    std::vector<Event> events;
    const double eighth = score.EighthSeconds() * rate;
    const double lap = score.bars * score.barLength;
    for (int l = 0; l < laps; ++l) {
        for (const MusicPart& part : score.parts) {
            for (const MusicNote& note : part.notes) {
                // Every frame is computed from the note's absolute position, so rounding errors
                // stay within half a frame instead of adding up over the piece.
                const double start = (note.start + l * lap) * eighth;
                const double end = (note.start + note.length + l * lap) * eighth;
                // In MIDI a note-on with velocity 0 means note-off, so the lower limit is 1.
                events.push_back({static_cast<size_t>(std::lround(start)), true, part.channel, note.key,
                                  std::clamp(note.velocity, 1, 127)});
                events.push_back({static_cast<size_t>(std::lround(end)), false, part.channel, note.key, 0});
            }
        }
    }
    // Offs before ons at the same frame, so a repeated key sounds again.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.frame != b.frame ? a.frame < b.frame : (!a.on && b.on);
    });
    return events;
}

struct SynthDeleter {
    void operator()(fluid_synth_t* synth) const { delete_fluid_synth(synth); }
};
struct SettingsDeleter {
    void operator()(fluid_settings_t* settings) const { delete_fluid_settings(settings); }
};

// Plays the events through the soundfont into left and right; false when the soundfont does not load.
bool RenderWithSoundFont(const Score& score, int laps, int rate, const std::string& soundFont,
                         std::vector<float>& left, std::vector<float>& right) {
    PrepareLibrary();
    // Declared before the synth so that it is destroyed after it; the synth uses these settings as
    // long as it lives.
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings(new_fluid_settings());
    fluid_settings_setnum(settings.get(), "synth.sample-rate", rate);
    // The pieces already run in parallel, so one core per synth is enough.
    fluid_settings_setint(settings.get(), "synth.cpu-cores", 1);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
    fluid_settings_setnum(settings.get(), "synth.gain", 0.5);
    std::unique_ptr<fluid_synth_t, SynthDeleter> synth(new_fluid_synth(settings.get()));
    if (!synth || fluid_synth_sfload(synth.get(), soundFont.c_str(), 1) == FLUID_FAILED) {
        return false;
    }
    for (const MusicPart& part : score.parts) {
        // Channel 9 is the drum channel and keeps its default kit.
        if (part.channel != 9) {
            fluid_synth_program_change(synth.get(), part.channel, part.program);
        }
        // The standard controllers: 7 is volume, 10 pan, 91 the reverb send and 93 the chorus
        // send.
        fluid_synth_cc(synth.get(), part.channel, 7, part.volume);
        fluid_synth_cc(synth.get(), part.channel, 10, part.pan);
        fluid_synth_cc(synth.get(), part.channel, 91, part.reverb);
        fluid_synth_cc(synth.get(), part.channel, 93, 0);
    }
    const size_t total = left.size();
    size_t done = 0;
    // Renders the audio up to a frame, so that the next event acts on what follows. Events at 100,
    // 100 and 250 write 100, 0 and 150 frames. Limiting to total keeps events past the end from
    // writing outside the buffers.
    auto renderTo = [&](size_t frame) {
        frame = std::min(frame, total);
        if (frame > done) {
            fluid_synth_write_float(synth.get(), static_cast<int>(frame - done), left.data() + done, 0, 1,
                                    right.data() + done, 0, 1);
            done = frame;
        }
    };
    for (const Event& event : Events(score, laps, rate)) {
        renderTo(event.frame);
        if (event.on) {
            fluid_synth_noteon(synth.get(), event.channel, event.key, event.velocity);
        } else {
            fluid_synth_noteoff(synth.get(), event.channel, event.key);
        }
    }
    // The sound after the last event, including the tail of a piece that ends.
    renderTo(total);
    return true;
}

// Without the soundfont: every part from our own synthesizer, plucked or bowed by its instrument family,
// the drums as filtered noise. Plainer, but the same music.
void RenderWithOwnSynth(const Score& score, int laps, int rate, std::vector<float>& left,
                        std::vector<float>& right) {
    const double seconds = static_cast<double>(left.size()) / rate;
    const double eighth = score.EighthSeconds();
    const double lap = score.bars * score.barLength;
    for (const MusicPart& part : score.parts) {
        SynthTrack track(seconds, rate);
        const bool held = part.program >= 40 && part.program < 80;  // strings, brass, reeds, pipes
        // A new seed for each hit varies the noise, while starting from 1 keeps the result the
        // same on every run.
        uint32_t seed = 1;
        for (int l = 0; l < laps; ++l) {
            for (const MusicNote& note : part.notes) {
                const double start = (note.start + l * lap) * eighth;
                const double level = note.velocity / 127.0 * 0.3;
                if (part.channel == 9) {
                    NoiseSpec hit;
                    hit.start = start;
                    hit.length = 0.12;
                    hit.level = level * 1.5;
                    hit.envelope = Envelope{0.001, 0.03, 0.03};
                    hit.filter = note.key <= 36 ? FilterKind::Lowpass : FilterKind::Bandpass;
                    // Keys up to 36 become a low thud; above that the band rises with the key, so
                    // 38 gives 1580 and 81 gives 3300.
                    hit.from = note.key <= 36 ? 180 : 1500 + 40.0 * (note.key - 36);
                    hit.seed = seed++;
                    track.Noise(hit);
                    continue;
                }
                ToneSpec tone;
                tone.start = start;
                tone.length = note.length * eighth + (held ? 0.08 : 0.4);
                // NoteFrequency is given semitones from key 69, the A above middle C.
                tone.from = NoteFrequency(note.key - 69);
                tone.wave = held ? Wave::Triangle : Wave::Bell;
                tone.level = level;
                tone.envelope = held ? Envelope{0.03, 0, 0.08} : Envelope{0.003, 0.35, 0.1};
                track.Tone(tone);
            }
        }
        const double volume = part.volume / 127.0;
        const double pan = std::clamp((part.pan - 64) / 64.0, -1.0, 1.0);
        // Equal-power panning: the squares of the two gains add up to volume squared. Pan 64 gives
        // both sides 0.707 of the volume.
        const double toLeft = volume * std::sqrt(0.5 * (1 - pan)),
                     toRight = volume * std::sqrt(0.5 * (1 + pan));
        const std::vector<float>& samples = track.Clip().samples;
        for (size_t i = 0; i < samples.size() && i < left.size(); ++i) {
            // Parts are added up here, so the buffers must be zero at the start.
            left[i] += static_cast<float>(samples[i] * toLeft);
            right[i] += static_cast<float>(samples[i] * toRight);
        }
    }
}

}  // namespace

MusicRender RenderScore(const Score& score, bool loop, double tail, int rate, const std::string& soundFont) {
    MusicRender result;
    if (!score.IsOk()) {
        result.error = "score: " + score.error;
        return result;
    }
    const size_t lap = static_cast<size_t>(std::lround(score.Seconds() * rate));
    // At 22050 frames a second a tail of 2 seconds adds 44100 frames. A loop ignores the tail.
    const size_t total = loop ? 2 * lap : lap + static_cast<size_t>(tail * rate);
    std::vector<float> left(total), right(total);
    const int laps = loop ? 2 : 1;
    result.usedSoundFont = RenderWithSoundFont(score, laps, rate, soundFont, left, right);
    if (!result.usedSoundFont) {
        // The fallback adds to the buffers, so whatever the failed attempt left must go first.
        std::fill(left.begin(), left.end(), 0.0f);
        std::fill(right.begin(), right.end(), 0.0f);
        RenderWithOwnSynth(score, laps, rate, left, right);
    }

    result.clip.rate = rate;
    result.clip.channels = 2;
    const size_t first = loop ? lap : 0, frames = loop ? lap : total;
    // At 22050 the blend is 882 frames and the fade 5512; both are cut down for a piece shorter
    // than that.
    const size_t blend = loop ? std::min<size_t>(lap, static_cast<size_t>(0.04 * rate)) : 0;
    const size_t fade = loop ? 0 : std::min<size_t>(frames, static_cast<size_t>(0.25 * rate));
    result.clip.samples.resize(2 * frames);
    for (size_t i = 0; i < frames; ++i) {
        double l = left[first + i], r = right[first + i];
        if (i + blend >= frames && blend > 0) {
            // The weight reaches exactly 1 on the last frame, which is then the first lap's last
            // sample. The clip's own first sample came right after it in the render, so the loop
            // point has no jump.
            const double w = 0.5 - 0.5 * std::cos(M_PI * (i + blend - frames + 1) / blend);
            l = (1 - w) * l + w * left[i];
            r = (1 - w) * r + w * right[i];
        }
        if (i + fade >= frames && fade > 0) {
            // Falls to exactly 0 on the last frame, so the piece does not end with a click.
            const double w = 0.5 + 0.5 * std::cos(M_PI * (i + fade - frames + 1) / fade);
            l *= w;
            r *= w;
        }
        result.clip.samples[2 * i] = static_cast<float>(l);
        result.clip.samples[2 * i + 1] = static_cast<float>(r);
    }
    return result;
}

}  // namespace disc
