// brindlewick-disc [--verbose] --data DATA --out DISC [--preview FOLDER]: draws the whole data disc from the
// sources in DATA (texts, scripts, XML) into DISC (BMP/, scr/, WAV/).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/disc/Art.h"
#include "tools/disc/HeroArt.h"
#include "tools/disc/LevelArt.h"
#include "tools/disc/SoundArt.h"

namespace {

// An empty string means that the option was not given. Data and out are required; preview may stay
// empty.
struct Arguments {
    std::string data;
    std::string out;
    std::string preview;
    bool verbose = false;
};

// --verbose counts only as the first argument; the rest must be pairs of key and value in any
// order, and a repeated key takes its last value. The final test of i refuses a key without a
// value: with "--data D --out", argc is 4 but the loop stops at 3.
bool Parse(int argc, char** argv, Arguments& args) {
    int i = 1;
    if (argc > 1 && std::string(argv[1]) == "--verbose") {
        args.verbose = true;
        ++i;
    }
    for (; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        if (key == "--data") {
            args.data = argv[i + 1];
        } else if (key == "--out") {
            args.out = argv[i + 1];
        } else if (key == "--preview") {
            args.preview = argv[i + 1];
        } else {
            return false;
        }
    }
    return !args.data.empty() && !args.out.empty() && i == argc;
}

// Scripts and hand-written XML go to scr/ unchanged.
bool CopySources(const std::string& dataFolder, disc::DiscWriter& out) {
    // With an error code, a folder that cannot be opened gives an empty listing instead of an
    // exception. The loop then does nothing and the check after it reports the failure.
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(dataFolder) / "scr", ec)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    if (ec) {
        std::fprintf(stderr, "brindlewick-disc: cannot list %s/scr\n", dataFolder.c_str());
        return false;
    }
    // A directory listing comes in no promised order; sorting makes each run copy the files in the
    // same order.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        // Binary mode keeps line ends as they are, so the copy matches byte for byte.
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!out.ScriptFile(path.filename().string(), bytes)) {
            return false;
        }
    }
    return true;
}

using Builder = bool (*)(disc::Art&);

// The builders run in this order. The list of painted texts below is not simply a part of this
// one: it has BuildBonusObjects and BuildHeroDialogs, which do not appear here. A new builder
// whose pictures carry words needs a place in both lists, or its English pictures are not drawn.
const std::vector<Builder> kEveryBuilder = {disc::BuildLogo,
                                            disc::BuildCursors,
                                            disc::BuildFont,
                                            disc::BuildTitle,
                                            disc::BuildDialogs,
                                            disc::BuildSoundScreen,
                                            disc::BuildResultsScreen,
                                            disc::BuildAboutScreen,
                                            disc::BuildHelpScreen,
                                            disc::BuildMovies,
                                            disc::BuildScenes,
                                            disc::BuildLevelObjects,
                                            disc::BuildConstructorScreens,
                                            disc::BuildHud,
                                            disc::BuildSounds,
                                            disc::BuildMusic,
                                            disc::BuildHeroes};
// The groups whose pictures carry words (the level objects' start and finish flags too).
const std::vector<Builder> kPaintedTextBuilders = {disc::BuildLogo,          disc::BuildTitle,
                                                   disc::BuildDialogs,       disc::BuildSoundScreen,
                                                   disc::BuildResultsScreen, disc::BuildAboutScreen,
                                                   disc::BuildHelpScreen,    disc::BuildMovies,
                                                   disc::BuildBonusObjects,  disc::BuildConstructorScreens,
                                                   disc::BuildHeroDialogs};

// Stops at the first builder that fails and prints the writer's error, so the later ones do not
// run. The time is printed before the result is checked, which means a failed builder is timed as
// well.
bool RunBuilders(disc::Art& art, const std::vector<Builder>& builders, bool verbose) {
    for (Builder build : builders) {
        auto begin = std::chrono::steady_clock::now();
        bool built = build(art);
        if (verbose) {
            auto took = std::chrono::steady_clock::now() - begin;
            std::printf(
                "  %lld ms\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
        }
        if (!built) {
            std::fprintf(stderr, "brindlewick-disc: %s\n", art.out.Error().c_str());
            return false;
        }
    }
    return true;
}

// The missing ids are gathered by TextTable::Get while pictures are painted, so this tells
// something only after the builders have run. It lists every missing id before it fails, so a
// table can be completed in one go. An id that no builder asked for goes unnoticed.
bool AllTextsFound(const disc::TextTable& texts, const char* table) {
    for (const std::string& id : texts.Missing())
        std::fprintf(stderr, "brindlewick-disc: text \"%s\" missing from %s\n", id.c_str(), table);
    return texts.Missing().empty();
}

}  // namespace

// Exit code 2 means wrong arguments, 1 a failure on the way and 0 a finished disc. The Russian
// texts and the fonts are loaded before the writer prepares its output, so a missing table or font
// stops the run before anything is written.
int main(int argc, char** argv) {
    Arguments args;
    if (!Parse(argc, argv, args)) {
        std::fprintf(stderr,
                     "usage: brindlewick-disc [--verbose] --data DATA --out DISC [--preview FOLDER]\n");
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    disc::TextTable texts;
    if (!texts.Load(args.data + "/texts/ru.tsv")) {
        std::fprintf(stderr, "brindlewick-disc: cannot read %s/texts/ru.tsv\n", args.data.c_str());
        return 1;
    }
    disc::Fonts fonts;
    if (!fonts.IsOk()) {
        std::fprintf(stderr, "brindlewick-disc: no usable font\n");
        return 1;
    }
    disc::DiscWriter out(args.out, args.preview);
    if (!out.Prepare() || !CopySources(args.data, out)) {
        std::fprintf(stderr, "brindlewick-disc: %s\n", out.Error().c_str());
        return 1;
    }
    disc::Art art{texts, fonts, out};
    // The texts are checked only if all builders succeeded. An unknown id does not stop a builder,
    // since Get returns the id itself to paint, so this check is what turns it into a failure.
    if (!RunBuilders(art, kEveryBuilder, args.verbose) || !AllTextsFound(texts, "ru.tsv"))
        return 1;
    // The English pictures: only the groups with painted texts are drawn again, into BMP/en/, and only
    // those that differ stay there. The game looks there first when it plays in English.
    disc::TextTable english;
    if (!english.Load(args.data + "/texts/en.tsv")) {
        std::fprintf(stderr, "brindlewick-disc: cannot read %s/texts/en.tsv\n", args.data.c_str());
        return 1;
    }
    // The switch has to come after the first pass and before the second, because both passes use
    // the same writer. English has a table of its own, so its missing ids are not mixed with the
    // Russian ones.
    out.SetLanguageFolder("en");
    disc::Art englishArt{english, fonts, out};
    if (!RunBuilders(englishArt, kPaintedTextBuilders, args.verbose) || !AllTextsFound(english, "en.tsv"))
        return 1;
    // Pruning comes last, when the pictures of both languages have been drawn and can be compared.
    out.PruneLanguageFolder("en");
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::printf("brindlewick-disc: %zu files in %lld ms\n", out.FilesWritten(),
                static_cast<long long>(ms.count()));
    return 0;
}
