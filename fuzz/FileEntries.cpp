// Targets for the files read on their own: archives, pictures, movies, sounds, the score table, the
// settings file and the headless script.

#include <algorithm>
#include <string>

#include "audio/SoundSystem.h"
#include "formats/LibArchive.h"
#include "fuzz/Entries.h"
#include "fuzz/Sandbox.h"
#include "graphics/AnmMovie.h"
#include "graphics/Bitmap.h"
#include "platform/HeadlessScript.h"
#include "resources/Config.h"
#include "resources/ScoreTable.h"

namespace fuzzing {
namespace {

// An input can state far more records or frames than are worth visiting, so these caps bound the
// work one input can cause.
constexpr int kMaxEntriesRead = 256;
constexpr int kMaxFramesShown = 40;
// A sound is followed for at most this much of the virtual clock; a looping one is stopped after going
// round its buffer a few times.
constexpr uint32_t kMaxSoundMs = 20000;
constexpr uint32_t kLoopMs = 3000;
constexpr uint32_t kSoundStepMs = 10;

// Gives the full path of a file that WriteRunFile put into the sandbox's run folder.
std::string RunPath(const std::string& name) {
    return (Sandbox::Get().RunFolder() / name).string();
}

// Every way the game draws a picture: plain and keyed, mirrored or not, clipped at each edge.
void DrawEverywhere(Surface& surface, const Bitmap& picture) {
    const int w = picture.Width();
    const int h = picture.Height();
    // In turn: whole at the top left, half off the top and left, at most 10 pixels inside the
    // right and bottom edges of the 800 by 600 surface, and a rectangle smaller than most
    // pictures. A width of 5 gives -2 to 3 in the second place, so odd sizes keep their full
    // width.
    const Rect places[] = {{0, 0, w, h},
                           {-w / 2, -h / 2, w - w / 2, h - h / 2},
                           {790, 590, 790 + w, 590 + h},
                           {100, 100, 100 + w / 2 + 1, 100 + h / 3 + 1}};
    for (const Rect& place : places) {
        for (bool mirrored : {false, true})
            surface.Blit(place, &picture, 0, 0, picture.TransparentIndex(), mirrored);
    }
}

}  // namespace

void RunArchive(const uint8_t* data, size_t size) {
    Sandbox::Get().WriteRunFile("in.lib", data, size);
    LibArchive archive(RunPath("in.lib"));
    const int count = std::min(archive.Count(), kMaxEntriesRead);
    for (int i = 0; i < count; ++i) {
        const std::string name = archive.NameOf(i);
        // With records a, b, a, asking for the name of record 2 gives 0, which passes. Empty names
        // and names with a forward slash are exempt, as archives store names with backslashes.
        const int found = archive.Find(name);
        // The first record of a name wins, and every stored name can be asked for.
        Require(name.empty() || name.find('/') != std::string::npos || (found >= 0 && found <= i),
                "a stored name is found at or before its own record");
        // Even records are read with a terminator, which adds one byte: 10 stored bytes come back
        // as 11 from record 2 and as 10 from record 3. A record that can't be read is no failure.
        const bool terminated = i % 2 == 0;
        auto entry = archive.Read(i, terminated);
        if (entry) {
            Require(static_cast<int64_t>(entry->size()) == archive.SizeOf(i) + (terminated ? 1 : 0),
                    "an entry read holds its stated size");
        }
    }
}

void RunBitmap(const uint8_t* data, size_t size) {
    Bitmap picture;
    if (!picture.LoadFromFileBytes(std::vector<uint8_t>(data, data + size)))
        return;
    // Made only after the picture has loaded, so refused inputs don't pay for setting up a game
    // context.
    Session session;
    picture.SetTransparentColour(0, 0, 255);
    DrawEverywhere(session.GetSurface(), picture);
    // Starts one pixel outside. The step is at least 1, or a height below 4 would never advance: a
    // height of 3 asks for rows -1 to 3, outside on both sides.
    for (int y = -1; y <= picture.Height(); y += std::max(1, picture.Height() / 4)) {
        for (int x = -1; x <= picture.Width(); x += std::max(1, picture.Width() / 4))
            picture.PixelAt(x, y, (x + y) % 2 == 0);
    }
    picture.Overlaps(picture, 0, 0, picture.Width(), picture.Height(), 0, 0, 0, 0, false, true);
}

void RunMovie(const uint8_t* data, size_t size) {
    Session session(Session::Archive::Pictures, {"fuzz.anm", data, size});
    // The input's own first bit picks the flag, so both ways of opening a movie are reached; an
    // empty input has no first byte to read.
    AnmMovie movie("fuzz.anm", size > 0 && (data[0] & 1) != 0, &session.GetConfig());
    if (!movie.IsLoaded())
        return;
    const int frames = std::min(movie.FrameCount(), kMaxFramesShown);
    // Forwards, then one step back, the way scenes and screens move through a movie.
    for (int n = 0; n <= frames; ++n) {
        // With 10 frames, n goes from 0 to 9 and the last round returns to frame 5. A loaded movie
        // without frames is still asked for frame 0.
        movie.SetFrame(n == frames ? frames / 2 : n);
        if (Bitmap* picture = movie.GetBitmap(); picture != nullptr && picture->IsLoaded())
            DrawEverywhere(session.GetSurface(), *picture);
    }
}

void RunWave(const uint8_t* data, size_t size) {
    Sandbox& sandbox = Sandbox::Get();
    sandbox.WriteRunFile("in.wav", data, size);
    QuietBackend& backend = sandbox.Backend();
    SoundSystem system(&backend.audio);
    std::unique_ptr<Sound> sound = system.CreateSound(RunPath("in.wav"));
    if (!sound)
        return;
    // The last two bytes choose looping and pan. The pan runs from -9984 for byte 0 to 9906 for
    // byte 255, and is 0 when there is no second byte.
    const bool loop = size > 0 && (data[size - 1] & 1) != 0;
    sound->SetVolume(-500);
    sound->SetPan(size > 1 ? (data[size - 2] - 128) * 78 : 0);
    sound->Play(loop);
    // The device mixes as the clock moves.
    const uint32_t start = backend.now;
    // No session resets the clock here, so time counts from start. Each round is 10 virtual
    // milliseconds: 2000 rounds at most, and a loop is told to stop after 300.
    while (sound->IsPlaying() && backend.now - start < kMaxSoundMs) {
        backend.now += kSoundStepMs;
        backend.audio.AdvanceTo(backend.now);
        if (loop && backend.now - start >= kLoopMs)
            sound->Stop();
    }
}

void RunScoreTable(const uint8_t* data, size_t size) {
    Sandbox& sandbox = Sandbox::Get();
    sandbox.WriteRunFile("score.dat", data, size);
    ScoreTable table;
    // The bare name is enough because the sandbox makes its run folder the working directory.
    table.Read("score.dat");
    const size_t before = table.Entries().size();
    table.IsHighScore(0);
    table.Add("ИГРОК", "Луг", 500);
    Require(table.Write("score.dat"), "the score table is written");
    ScoreTable again;
    again.Read("score.dat");
    // Only survival is checked, not the number: 10 entries read at first need at least 1 now, and
    // none need none.
    Require(again.Entries().size() >= std::min<size_t>(before, 1), "a written table reads back");
}

void RunSettings(const uint8_t* data, size_t size) {
    Sandbox& sandbox = Sandbox::Get();
    sandbox.WriteRunFile("cci.ini", data, size);
    Config config(sandbox.Backend());
    // QuietBackend answers Cancel to a message that offers more than Ok, so no question about the
    // settings waits for a person.
    if (!config.Cancelled())
        config.DataReachable();
}

void RunHeadlessScript(const uint8_t* data, size_t size) {
    Sandbox::Get().WriteRunFile("in.txt", data, size);
    const platform::HeadlessScript script = platform::HeadlessScript::Load(RunPath("in.txt"));
    if (!script.IsOk()) {
        Require(!script.Error().empty(), "a refused script says why");
        return;
    }
    const auto& commands = script.Commands();
    // Equal times are in order too: 100, 100, 200 passes and 100, 50 does not.
    Require(std::is_sorted(commands.begin(), commands.end(),
                           [](const auto& a, const auto& b) { return a.at < b.at; }),
            "script commands are ordered by time");
}

}  // namespace fuzzing
