// The sounds of the disc the build draws: valid PCM, clean, long enough to stream where they are music,
// smooth where they loop, and present wherever a description or scene names them.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "formats/Wav.h"
#include "soundart/WavChunks.h"
#include "tools/disc/SoundArt.h"
#include "tools/disc/SoundNames.h"

namespace {

namespace fs = std::filesystem;
using soundart::WavInfo;

// BW_DISC_DIR comes from the build as a macro, so the tests read one fixed folder whatever the
// current directory is.
const fs::path& Disc() {
    static const fs::path folder = BW_DISC_DIR;
    return folder;
}

// Reads each entry of WAV through the strict reader and keys the result by bare file name, the
// form in which descriptions and tables name a sound. The error_code overload turns a missing
// folder into an empty map instead of an exception. A file that fails to parse keeps its entry,
// with ok false and the reason in error.
std::map<std::string, WavInfo> ReadAllSounds() {
    std::map<std::string, WavInfo> sounds;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Disc() / "WAV", ec)) {
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses round the first iterator keep this from being parsed as a function
        // declaration.
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        sounds[entry.path().filename().string()] = soundart::ReadWav(bytes);
    }
    return sounds;
}

const std::map<std::string, WavInfo>& Sounds() {
    // The folder is read once per run, on first use, and the tests share the result. The map never
    // changes afterwards, so iterators and references into it stay good.
    static const std::map<std::string, WavInfo> sounds = ReadAllSounds();
    return sounds;
}

// Every element with a `wave` attribute in every XML file of scr/, with the file it is in.
struct NamedSound {
    std::string file;
    // A handle that does not own its element: it is usable only while the document it came from is
    // alive.
    pugi::xml_node element;
};

// The caller passes in the vector that owns the parsed documents and must keep it as long as it
// uses the result. Unlike the listing of WAV, this walk has no error_code, so a missing scr folder
// throws and fails the test.
std::vector<NamedSound> NamedSounds(std::vector<pugi::xml_document>& keep) {
    std::vector<NamedSound> named;
    for (const auto& entry : fs::recursive_directory_iterator(Disc() / "scr")) {
        if (entry.path().extension() != ".xml") {
            continue;
        }
        keep.emplace_back();
        if (!keep.back().load_file(entry.path().c_str())) {
            ADD_FAILURE() << entry.path() << " does not parse";
            continue;
        }
        // The query asks only that the attribute is there, so elements with an empty wave are
        // returned too.
        for (pugi::xpath_node node : keep.back().select_nodes("//*[@wave]")) {
            named.push_back({fs::relative(entry.path(), Disc() / "scr").string(), node.node()});
        }
    }
    return named;
}

constexpr int kFullScale = 32767;
// Divides music from effects: music must be strictly longer, effects may be at most this long, so
// a sound of exactly 2.0 seconds counts as an effect.
constexpr double kStreamSeconds = 2.0;

TEST(SoundDiscTest, EverySoundIsCleanPcm) {
    ASSERT_FALSE(Sounds().empty()) << "no sounds in " << Disc() / "WAV";
    for (const auto& [name, info] : Sounds()) {
        ASSERT_TRUE(info.ok) << name << ": " << info.error;
        // The lower bound is 32767 / 4 = 8191 in whole numbers; the upper one is about 31128.
        EXPECT_GT(info.Peak(), kFullScale / 4) << name << " is nearly silent";
        EXPECT_LT(info.Peak(), kFullScale * 0.95) << name << " has no headroom";
    }
}

// The game's own reader takes every file whole and reads the same samples.
TEST(SoundDiscTest, TheGamesReaderOpensEverySound) {
    for (const auto& [name, info] : Sounds()) {
        WavFile file((Disc() / "WAV" / name).string());
        ASSERT_TRUE(file.IsOk()) << name << ": " << file.Error();
        // Samples are 16 bits and already include every channel, so two bytes each gives the data
        // size without a channel factor.
        EXPECT_EQ(file.DataSize(), info.samples.size() * 2) << name;
        EXPECT_EQ(file.DeclaredDataSize(), file.DataSize()) << name;
        EXPECT_EQ(file.SamplesPerSecond(), static_cast<uint32_t>(info.rate)) << name;
        std::vector<int16_t> tail(64);
        // The last 64 samples take 128 bytes, so this read ends exactly where the data does.
        // Comparing them shows that both readers agree on where the data begins and how long it
        // is.
        const uint32_t at = file.DataSize() - 128;
        ASSERT_EQ(file.ReadAt(at, tail.data(), 128), 128) << name;
        EXPECT_TRUE(std::equal(tail.begin(), tail.end(), info.samples.end() - 64)) << name;
    }
}

TEST(SoundDiscTest, TheGamesFixedSoundsAndEveryTableSoundExist) {
    // A set, because the fixed names and the two lists may overlap; a missing file is then
    // reported once.
    std::set<std::string> wanted = {disc::sounds::kClick1,     disc::sounds::kClick2,
                                    disc::sounds::kCollision,  disc::sounds::kTitleMusic,
                                    disc::sounds::kOutroMusic, disc::sounds::kConstructorMusic};
    for (const auto& sound : disc::sounds::kActorSounds) {
        wanted.insert(sound.wave);
    }
    for (const std::string& name : disc::SoundEffectNames()) {
        wanted.insert(name);
    }
    for (const std::string& name : wanted) {
        EXPECT_TRUE(Sounds().count(name)) << name << " is missing";
    }
}

TEST(SoundDiscTest, MusicStreamsAndEffectsLoadWhole) {
    std::vector<std::string> music = {disc::sounds::kTitleMusic, disc::sounds::kOutroMusic,
                                      disc::sounds::kConstructorMusic};
    std::vector<pugi::xml_document> documents;
    for (const NamedSound& named : NamedSounds(documents)) {
        // Only elements called sound count as music here; others that carry a wave, such as an
        // action, are left out.
        if (std::string(named.element.name()) == "sound") {
            music.push_back(named.element.attribute("wave").value());
        }
    }
    EXPECT_GE(music.size(), 6u) << "the three scenes name their music";
    for (const std::string& name : music) {
        auto it = Sounds().find(name);
        ASSERT_NE(it, Sounds().end()) << name;
        EXPECT_GT(it->second.Seconds(), kStreamSeconds) << name << " would not stream";
    }
    for (const std::string& name : disc::SoundEffectNames()) {
        auto it = Sounds().find(name);
        ASSERT_NE(it, Sounds().end()) << name;
        // The same limit as for music, from the other side: an effect has to fit in one buffer.
        EXPECT_LE(it->second.Seconds(), kStreamSeconds) << name << " is longer than one buffer";
    }
}

// The jump from the last sample back to the first must be no bigger than an ordinary step of the sound.
TEST(SoundDiscTest, LoopingSoundsJoinWithoutAClick) {
    // Loops are gathered from three places: the constructor music, XML elements with loop="1" and
    // rows of the actor table. A missing loop attribute reads as 0, so such an element is not held
    // to the seam rule.
    std::set<std::string> looping = {disc::sounds::kConstructorMusic};
    std::vector<pugi::xml_document> documents;
    for (const NamedSound& named : NamedSounds(documents)) {
        if (named.element.attribute("loop").as_int() == 1) {
            looping.insert(named.element.attribute("wave").value());
        }
    }
    for (const auto& sound : disc::sounds::kActorSounds) {
        if (sound.loop == 1) {
            looping.insert(sound.wave);
        }
    }
    EXPECT_GE(looping.size(), 6u);
    for (const std::string& name : looping) {
        auto it = Sounds().find(name);
        ASSERT_NE(it, Sounds().end()) << name;
        // The floor of 32767 / 200 = 163 is for smooth or quiet sounds whose ordinary step is
        // tiny. With an ordinary step of 40, a jump of 150 passes and one of 200 fails.
        EXPECT_LE(it->second.SeamJump(), std::max(it->second.OrdinaryStep(), kFullScale / 200)) << name;
    }
    // Sounds that end start and end in silence, so stopping or repeating them never clicks.
    for (const std::string& name : disc::SoundEffectNames()) {
        const WavInfo& info = Sounds().at(name);
        EXPECT_LT(std::abs(info.samples.front()), 64) << name;
        EXPECT_LT(std::abs(info.samples.back()), 64) << name;
    }
}

TEST(SoundDiscTest, EverySoundAnXmlNamesExists) {
    std::vector<pugi::xml_document> documents;
    std::vector<NamedSound> named = NamedSounds(documents);
    // Without a lower bound, a scan that found nothing would pass the loop below.
    EXPECT_GE(named.size(), 20u);
    for (const NamedSound& n : named) {
        const std::string wave = n.element.attribute("wave").value();
        // An empty wave names no file, so there is nothing to look up.
        if (wave.empty()) {
            continue;
        }
        auto it = Sounds().find(wave);
        ASSERT_NE(it, Sounds().end()) << n.file << " names the missing " << wave;
        EXPECT_TRUE(it->second.ok) << wave;
    }
}

// An action names what the sound table gives it, with its loop flag and hearing range.
TEST(SoundDiscTest, DescriptionsNameTheTablesSounds) {
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Disc() / "scr")) {
        if (entry.path().extension() != ".xml") {
            continue;
        }
        pugi::xml_document document;
        document.load_file(entry.path().c_str());
        // The file name without its extension is the actor's name in the table: hero.xml in
        // whichever subfolder is looked up as "hero".
        const std::string actor = entry.path().stem().string();
        for (pugi::xml_node action : document.child("boot").children("action")) {
            const disc::sounds::ActorSound* sound =
                disc::sounds::FindActorSound(actor, action.attribute("name").value());
            // Null means the table has no sound for this actor and action; what the description
            // says there is not compared.
            if (sound == nullptr) {
                continue;
            }
            ++checked;
            // A missing attribute reads as an empty string, so an action that lacks the wave its
            // table row gives fails here.
            EXPECT_STREQ(action.attribute("wave").value(), sound->wave)
                << actor << " " << action.attribute("name").value();
            EXPECT_EQ(action.attribute("loop").as_int(), sound->loop) << actor;
            EXPECT_EQ(action.attribute("startWaveDistance").as_int(), sound->startWaveDistance) << actor;
        }
    }
    // Counts the matched actions, so renamed files or actions cannot turn the comparison into one
    // that checks nothing.
    EXPECT_GE(checked, 25);
}

}  // namespace
