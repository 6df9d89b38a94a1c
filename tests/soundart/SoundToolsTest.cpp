// The disc's sound tools on their own: the WAV writer, the score notation, the renderer's loop seam and the
// table of actor sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "formats/Wav.h"
#include "soundart/WavChunks.h"
#include "tools/disc/MusicRender.h"
#include "tools/disc/MusicScore.h"
#include "tools/disc/SoundClip.h"
#include "tools/disc/SoundNames.h"
#include "tools/disc/SoundSynth.h"

namespace {

using soundart::ReadWav;
using soundart::WavInfo;

TEST(SoundClipTest, WrittenFileReadsBackAsPcmWithItsSamples) {
    disc::SoundClip clip;
    clip.rate = 11025;
    clip.channels = 2;
    // Six values in two channels make three frames. The fourth lies outside the range of -1 to 1
    // on purpose.
    clip.samples = {0.0f, 0.5f, -1.0f, 1.5f, -0.25f, 0.0f};
    WavInfo info = ReadWav(disc::WavBytes(clip));
    ASSERT_TRUE(info.ok) << info.error;
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.rate, 11025);
    // Two channels of two bytes each make 4 bytes a frame, 44100 bytes a second.
    EXPECT_EQ(info.byteRate, 11025 * 4);
    EXPECT_EQ(info.Frames(), 3u);
    // Values beyond full scale are held at it rather than wrapping round.
    EXPECT_EQ(info.samples, (std::vector<int16_t>{0, 16384, -32767, 32767, -8192, 0}));
}

TEST(SoundClipTest, NormaliseReachesThePeakAndLeavesSilenceAlone) {
    disc::SoundClip loud;
    // The largest magnitude is the negative value, so the peak has to be found by absolute value.
    // The gain is 0.8 / 2.0 = 0.4, which takes 1.0 to 0.4.
    loud.samples = {0.1f, -2.0f, 1.0f};
    disc::Normalise(loud, 0.8f);
    EXPECT_FLOAT_EQ(loud.samples[1], -0.8f);
    EXPECT_FLOAT_EQ(loud.samples[2], 0.4f);
    disc::SoundClip silent;
    // Silence has no peak to divide by; the samples must stay exactly zero rather than become NaN.
    silent.samples.assign(10, 0.0f);
    disc::Normalise(silent, 0.8f);
    for (float s : silent.samples) {
        EXPECT_EQ(s, 0.0f);
    }
}

// The reader the disc tests rely on must refuse what the game's reader refuses.
// Mono, 8000 Hz, 16 bits.
wav::Chunk Format(uint16_t tag) {
    // Only the rate and the tag are set; the rest keeps the defaults of Pcm. Tag 1 is plain PCM in
    // a WAV file, and another tag must be refused.
    wav::Pcm pcm;
    pcm.rate = 8000;
    pcm.formatTag = tag;
    return wav::FormatChunk(pcm);
}

TEST(WavChunksTest, WalksChunksAndRefusesWhatTheGameRefuses) {
    // Little-endian bytes of the two samples 1 and 2, which every accepted case must give back.
    const wav::Chunk data = wav::DataChunk({1, 0, 2, 0});
    // Five bytes of body: RIFF pads a chunk to an even length, so a reader that forgets the pad
    // byte looks for the data chunk one byte too early.
    const wav::Chunk list{"LIST", {'I', 'N', 'F', 'O', 'x'}, std::nullopt};
    std::vector<uint8_t> beyond = wav::Riff({Format(1), data});
    // The file ends with the data chunk's 4-byte size and its 4 bytes of samples, so the eighth
    // byte from the end is the low byte of that size. The claim goes from 4 to 255.
    beyond[beyond.size() - 8] = 0xff;  // the data chunk claims more than the file holds
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        bool ok;
    } cases[] = {
        {"plain", wav::Riff({Format(1), data}), true},
        {"a chunk between, odd sized", wav::Riff({Format(1), list, data}), true},
        {"data before fmt", wav::Riff({data, Format(1)}), false},
        {"compressed", wav::Riff({Format(2), data}), false},
        {"data size beyond the file", beyond, false},
        {"truncated header", std::vector<uint8_t>{'R', 'I', 'F', 'F', 4, 0}, false},
    };
    for (const auto& c : cases) {
        WavInfo info = ReadWav(c.bytes);
        EXPECT_EQ(info.ok, c.ok) << c.what << ": " << info.error;
        if (c.ok) {
            EXPECT_EQ(info.samples, (std::vector<int16_t>{1, 2})) << c.what;
        }
    }
}

TEST(MusicScoreTest, MelodyNotesLandOnTheirKeysAndTimes) {
    disc::Score score;
    disc::MusicPart& part = score.Part(0, 0, 100, 64, 0);
    // A number after the colon is a length, and a note without one takes the length before it: f#4
    // lasts 2. The rest makes no note but moves the time on, so bb4 starts at 8 + 2 + 2 + 1 = 13.
    // Each bar adds up to 8.
    score.Melody(part, 8, "c5:2 f#4 r:1 bb4:3 | cb5:4 b#4:4", 90);
    ASSERT_TRUE(score.IsOk()) << score.error;
    ASSERT_EQ(part.notes.size(), 5u);
    // An accidental moves the key but not the octave the name is counted in: cb5 is one below c5,
    // 71, and b#4 is one above b4, 72, the same key as c5.
    const int keys[] = {72, 66, 70, 71, 72};
    const double starts[] = {8, 10, 13, 16, 20};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(part.notes[i].key, keys[i]) << i;
        EXPECT_EQ(part.notes[i].start, starts[i]) << i;
    }
}

// A bar holds 8 units. The first case puts the bar line after 2 of them; in the second, d5 takes
// over the length 2, so the melody stops at 4.
TEST(MusicScoreTest, FaultsInTheNotationAreReported) {
    const struct {
        const char* what;
        std::function<void(disc::Score&)> write;
    } cases[] = {
        {"bar line inside a bar",
         [](disc::Score& s) { s.Melody(s.Part(0, 0, 1, 1, 1), 0, "c5:2 | d5:6", 90); }},
        {"melody short of a bar", [](disc::Score& s) { s.Melody(s.Part(0, 0, 1, 1, 1), 0, "c5:2 d5", 90); }},
        {"not a note", [](disc::Score& s) { s.Melody(s.Part(0, 0, 1, 1, 1), 0, "h5:8", 90); }},
        {"unknown chord", [](disc::Score& s) { s.Chords(0, "C Xm"); }},
        {"drum pattern not a bar",
         [](disc::Score& s) { s.Drums(s.Part(9, 0, 1, 1, 1), 0, 1, "k.s", 1, 90); }},
    };
    for (const auto& c : cases) {
        // A new score for each case, so that a fault from the case before cannot make this one
        // pass.
        disc::Score score;
        c.write(score);
        EXPECT_FALSE(score.IsOk()) << c.what;
        disc::MusicRender render = disc::RenderScore(score, false, 0);
        EXPECT_FALSE(render.IsOk()) << c.what << ": a faulty score is not rendered";
    }
}

TEST(MusicScoreTest, ChordsSplitBarsAndAccompanimentUsesTheirTones) {
    disc::Score score;
    // A space starts a new bar and a comma splits one: C fills 0 to 8, F has 8 to 12 and G7 has 12
    // to 16. The root is counted in semitones from C, so G is 7.
    std::vector<disc::Chord> chords = score.Chords(0, "C F,G7");
    ASSERT_TRUE(score.IsOk()) << score.error;
    ASSERT_EQ(chords.size(), 3u);
    EXPECT_EQ(chords[2].start, 12);
    EXPECT_EQ(chords[2].length, 4);
    EXPECT_EQ(chords[2].root, 7);
    disc::MusicPart& pad = score.Part(0, 0, 1, 1, 1);
    score.Comp(pad, chords, disc::CompStyle::Pad, 60, 80);
    // The pad plays each chord once: three tones each for C and F, four for G7.
    ASSERT_EQ(pad.notes.size(), 3u + 3u + 4u);
    for (const disc::MusicNote& note : pad.notes) {
        // The tones are folded into the octave that starts at the given key 60. Stacked upwards
        // from 67, G7 would reach 74 and 77; here they have to come down to 62 and 65.
        EXPECT_GE(note.key, 60);
        EXPECT_LT(note.key, 72);
    }
}

// A long note that rings across the loop point, so the seam is not helped by silence.
disc::Score RingingScore() {
    disc::Score score;
    score.tempo = 120;
    score.bars = 2;
    disc::MusicPart& part = score.Part(0, 48, 100, 64, 60);
    score.Melody(part, 0, "c5:4 e5:4 | g5:8", 100);
    // The last note starts at 8 and would end with the second bar at 16. A length of 10 carries it
    // to 18, half a second past the end at this tempo.
    part.notes.back().length = 10;
    return score;
}

TEST(MusicRenderTest, LoopedPieceIsExactlyItsBarsAndJoinsWithoutAStep) {
    const bool haveFont = std::filesystem::exists(disc::kSoundFont);
    // The piece is rendered once with the sound font, where the machine has it, and once with a
    // path that does not exist. The second run must still succeed, without a font, so the test is
    // useful on machines that lack one.
    for (const std::string& font : {std::string(disc::kSoundFont), std::string("/nonexistent/none.sf2")}) {
        if (font == disc::kSoundFont && !haveFont) {
            continue;
        }
        disc::MusicRender render = disc::RenderScore(RingingScore(), true, 0, 22050, font);
        ASSERT_TRUE(render.IsOk()) << render.error;
        EXPECT_EQ(render.usedSoundFont, font == disc::kSoundFont);
        // 88200 frames: the ringing note must not make a looped clip longer.
        EXPECT_EQ(render.clip.Frames(), 2u * 22050u * 2u) << font;  // two bars of two seconds
        disc::Normalise(render.clip, 0.8f);
        WavInfo info = ReadWav(disc::WavBytes(render.clip));
        ASSERT_TRUE(info.ok) << info.error;
        // Normalised to 0.8 the peak is about 26213, well above this bound.
        EXPECT_GT(info.Peak(), 20000) << font;
        EXPECT_LE(info.SeamJump(), info.OrdinaryStep()) << font;
    }
}

TEST(MusicRenderTest, EndingPieceFadesToSilenceAfterItsTail) {
    disc::MusicRender render = disc::RenderScore(RingingScore(), false, 1.5, 22050, "/nonexistent/none.sf2");
    ASSERT_TRUE(render.IsOk()) << render.error;
    // Four seconds of bars and the tail of 1.5 seconds: 121275 frames. Unlike the looped piece,
    // this one grows by its tail.
    EXPECT_EQ(render.clip.Frames(), static_cast<size_t>(22050 * 5.5));
    EXPECT_EQ(render.clip.samples.back(), 0.0f);
    EXPECT_EQ(render.clip.samples.front(), 0.0f);
}

TEST(SynthTrackTest, VoicesCutByTheEndStillFadeToSilence) {
    disc::SynthTrack track(0.1);
    disc::ToneSpec tone;
    tone.start = 0.05;
    // The tone would last until 1.05 seconds but the track ends at 0.1, so its own fade is never
    // reached and the track has to bring it down early.
    tone.length = 1.0;
    tone.level = 0.8;
    track.Tone(tone);
    const auto& samples = track.Clip().samples;
    // 0.1 seconds at 22050 samples a second in one channel.
    ASSERT_EQ(samples.size(), 2205u);
    EXPECT_EQ(samples.front(), 0.0f);
    EXPECT_LT(std::fabs(samples.back()), 1e-3);
}

TEST(SoundNamesTest, ActorsFindTheirSounds) {
    using disc::sounds::FindActorSound;
    // Null is the answer for an actor and action without a sound, so it is ruled out before the
    // result is dereferenced.
    ASSERT_NE(FindActorSound("hero_alt", "jump"), nullptr);
    EXPECT_STREQ(FindActorSound("hero_alt", "jump")->wave, FindActorSound("hero", "jump")->wave);
    ASSERT_NE(FindActorSound("hero", "help"), nullptr);
    EXPECT_STREQ(FindActorSound("hero", "help2")->wave, "hero_rescued.wav");
    EXPECT_EQ(FindActorSound("helper1", "help"), nullptr);
    EXPECT_EQ(FindActorSound("hero", "default"), nullptr);
    EXPECT_EQ(FindActorSound("begun", "idle"), nullptr);
    EXPECT_GT(FindActorSound("begun", "attack")->startWaveDistance, 0);
}

}  // namespace
