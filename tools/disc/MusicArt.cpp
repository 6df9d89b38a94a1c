/*
 * Turns scores into sound files for the disc. BuildMusic renders its three pieces in parallel into
 * separate slots and passes them one after another to WriteRender, which reports problems and
 * writes the clip. WriteMusic takes the same path for a single score from elsewhere.
 */
#include "tools/disc/MusicArt.h"

#include <cstdio>

#include "tools/disc/MusicPieces.h"
#include "tools/disc/MusicRender.h"
#include "tools/disc/ParallelFor.h"
#include "tools/disc/SoundArt.h"
#include "tools/disc/SoundNames.h"

namespace disc {
namespace {

constexpr float kMusicPeak = 0.8f;
constexpr double kEndingTail = 2.0;  // seconds for the last chord of a piece that ends

bool WriteRender(Art& art, const std::string& name, MusicRender render) {
    if (!render.IsOk()) {
        std::fprintf(stderr, "brindlewick-disc: %s: %s\n", name.c_str(), render.error.c_str());
        return false;
    }
    // A missing soundfont is only reported; the fallback's clip is still written, unlike a render
    // with an error.
    if (!render.usedSoundFont) {
        std::fprintf(stderr, "brindlewick-disc: %s: no soundfont at %s, our own synthesizer plays it\n",
                     name.c_str(), kSoundFont);
    }
    return WriteSound(art, name, std::move(render.clip), kMusicPeak);
}

}  // namespace

bool WriteMusic(Art& art, const std::string& name, const Score& score, bool loop) {
    return WriteRender(art, name, RenderScore(score, loop, loop ? 0 : kEndingTail));
}

bool BuildMusic(Art& art) {
    struct Piece {
        const char* name;
        Score score;
        bool loop;
    };
    const Piece pieces[] = {{sounds::kTitleMusic, TitleScore(), false},
                            {sounds::kOutroMusic, OutroScore(), false},
                            {sounds::kConstructorMusic, ConstructorScore(), true}};
    // Rendering runs in parallel; the files are written in order afterwards.
    MusicRender renders[3];
    ParallelFor(3, [&](int i) {
        renders[i] = RenderScore(pieces[i].score, pieces[i].loop, pieces[i].loop ? 0 : kEndingTail);
    });
    for (int i = 0; i < 3; ++i) {
        if (!WriteRender(art, pieces[i].name, std::move(renders[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace disc
