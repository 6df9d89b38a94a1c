/*
 * Renders scores into clips and writes them as sounds, all at the same peak. A batch is rendered
 * in parallel first and written afterwards in list order, stopping at the first failure.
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
    // A missing soundfont only earns a message; the clip is still written.
    if (!render.usedSoundFont) {
        std::fprintf(stderr, "brindlewick-disc: %s: no soundfont at %s, our own synthesizer plays it\n",
                     name.c_str(), kSoundFont);
    }
    return WriteSound(art, name, std::move(render.clip), kMusicPeak);
}

}  // namespace

bool WriteMusic(Art& art, const std::string& name, const Score& score, bool loop) {
    // A looping piece gets no tail, since added silence would open a gap at the seam.
    return WriteRender(art, name, RenderScore(score, loop, loop ? 0 : kEndingTail));
}

bool WriteMusicPieces(Art& art, const std::vector<MusicPiece>& pieces) {
    std::vector<MusicRender> renders(pieces.size());
    // Each job writes only its own slot of a vector sized beforehand, so the jobs need no lock.
    // Errors stay in the slots until the writing loop reports them.
    ParallelFor(static_cast<int>(pieces.size()), [&](int i) {
        renders[i] = RenderScore(pieces[i].score, pieces[i].loop, pieces[i].loop ? 0 : kEndingTail);
    });
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (!WriteRender(art, pieces[i].name, std::move(renders[i]))) {
            return false;
        }
    }
    return true;
}

bool BuildMusic(Art& art) {
    return WriteMusicPieces(art, {{sounds::kTitleMusic, TitleScore(), false},
                                  {sounds::kOutroMusic, OutroScore(), false},
                                  {sounds::kConstructorMusic, ConstructorScore(), true}});
}

}  // namespace disc
