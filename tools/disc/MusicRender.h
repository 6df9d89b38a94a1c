#pragma once

#include <string>

#include "tools/disc/MusicScore.h"
#include "tools/disc/SoundClip.h"

namespace disc {

struct MusicRender {
    SoundClip clip;  // stereo
    std::string error;
    bool usedSoundFont = false;  // false: our own synthesizer stood in for the missing soundfont
    bool IsOk() const { return error.empty(); }
};

inline constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// Renders the score through the General MIDI soundfont. A looping piece is rendered twice and the second
// lap kept, so the notes still ringing from its end are already heard under its start; its last few
// milliseconds are blended into the sound just before the first lap's end, which is what follows the
// seam. A piece that ends gets `tail` seconds for its last notes to die away.
// Without the soundfont the same score is played by our own small synthesizer.
MusicRender RenderScore(const Score& score, bool loop, double tail, int rate = 22050,
                        const std::string& soundFont = kSoundFont);

}  // namespace disc
