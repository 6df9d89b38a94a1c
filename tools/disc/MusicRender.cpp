#include "tools/disc/MusicRender.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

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
                const double start = (note.start + l * lap) * eighth;
                const double end = (note.start + note.length + l * lap) * eighth;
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

}  // namespace

MusicRender RenderScore(const Score& score, bool loop, double tail, int rate) {
    MusicRender result;
    if (!score.IsOk()) {
        result.error = "score: " + score.error;
        return result;
    }
    PrepareLibrary();
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings(new_fluid_settings());
    fluid_settings_setnum(settings.get(), "synth.sample-rate", rate);
    fluid_settings_setint(settings.get(), "synth.cpu-cores", 1);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
    fluid_settings_setnum(settings.get(), "synth.gain", 0.5);
    std::unique_ptr<fluid_synth_t, SynthDeleter> synth(new_fluid_synth(settings.get()));
    if (!synth || fluid_synth_sfload(synth.get(), kSoundFont, 1) == FLUID_FAILED) {
        result.error = std::string("cannot load the soundfont ") + kSoundFont;
        return result;
    }
    for (const MusicPart& part : score.parts) {
        if (part.channel != 9) {
            fluid_synth_program_change(synth.get(), part.channel, part.program);
        }
        fluid_synth_cc(synth.get(), part.channel, 7, part.volume);
        fluid_synth_cc(synth.get(), part.channel, 10, part.pan);
        fluid_synth_cc(synth.get(), part.channel, 91, part.reverb);
        fluid_synth_cc(synth.get(), part.channel, 93, 0);
    }
    const size_t lap = static_cast<size_t>(std::lround(score.Seconds() * rate));
    const size_t total = loop ? 2 * lap : lap + static_cast<size_t>(tail * rate);
    std::vector<float> left(total), right(total);
    size_t done = 0;
    auto renderTo = [&](size_t frame) {
        frame = std::min(frame, total);
        if (frame > done) {
            fluid_synth_write_float(synth.get(), static_cast<int>(frame - done), left.data() + done, 0, 1,
                                    right.data() + done, 0, 1);
            done = frame;
        }
    };
    for (const Event& event : Events(score, loop ? 2 : 1, rate)) {
        renderTo(event.frame);
        if (event.on) {
            fluid_synth_noteon(synth.get(), event.channel, event.key, event.velocity);
        } else {
            fluid_synth_noteoff(synth.get(), event.channel, event.key);
        }
    }
    renderTo(total);

    result.clip.rate = rate;
    result.clip.channels = 2;
    const size_t first = loop ? lap : 0, frames = loop ? lap : total;
    const size_t blend = loop ? std::min<size_t>(lap, static_cast<size_t>(0.04 * rate)) : 0;
    const size_t fade = loop ? 0 : std::min<size_t>(frames, static_cast<size_t>(0.25 * rate));
    result.clip.samples.resize(2 * frames);
    for (size_t i = 0; i < frames; ++i) {
        double l = left[first + i], r = right[first + i];
        if (i + blend >= frames && blend > 0) {
            const double w = 0.5 - 0.5 * std::cos(M_PI * (i + blend - frames + 1) / blend);
            l = (1 - w) * l + w * left[i];
            r = (1 - w) * r + w * right[i];
        }
        if (i + fade >= frames && fade > 0) {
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
