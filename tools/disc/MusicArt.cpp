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

}  // namespace

bool WriteMusic(Art& art, const std::string& name, const Score& score, bool loop) {
    MusicRender render = RenderScore(score, loop, loop ? 0 : kEndingTail);
    if (!render.IsOk()) {
        std::fprintf(stderr, "brindlewick-disc: %s: %s\n", name.c_str(), render.error.c_str());
        return false;
    }
    return WriteSound(art, name, std::move(render.clip), kMusicPeak);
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
        if (!renders[i].IsOk()) {
            std::fprintf(stderr, "brindlewick-disc: %s: %s\n", pieces[i].name, renders[i].error.c_str());
            return false;
        }
        if (!WriteSound(art, pieces[i].name, std::move(renders[i].clip), kMusicPeak)) {
            return false;
        }
    }
    return true;
}

}  // namespace disc
