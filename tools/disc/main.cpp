// brindlewick-disc [--verbose] --data DATA --out DISC [--preview FOLDER] [--art FOLDER] [--only NAME,...]:
// draws the whole data disc from the sources in DATA (texts, scripts, XML) into DISC (BMP/, scr/, WAV/). A
// picture or movie in the art folder (DATA/art/ unless told) takes the place of the drawn one of that name.
// With --only, just the named pictures (paths under BMP/, such as int/title.bmp) are written and the rest of
// DISC is left as it is.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/disc/Art.h"
#include "tools/disc/HeroArt.h"
#include "tools/disc/LevelArt.h"
#include "tools/disc/SoundArt.h"

namespace {

struct Arguments {
    std::string data;
    std::string out;
    std::string preview;
    std::string art;             // DATA/art when not given
    std::set<std::string> only;  // disc paths
    bool verbose = false;
};

std::set<std::string> PicturePaths(const std::string& names) {
    std::set<std::string> paths;
    std::stringstream list(names);
    for (std::string name; std::getline(list, name, ',');) {
        if (!name.empty())
            paths.insert("BMP/" + name);
    }
    return paths;
}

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
        } else if (key == "--art") {
            args.art = argv[i + 1];
        } else if (key == "--only") {
            args.only = PicturePaths(argv[i + 1]);
            if (args.only.empty())
                return false;
        } else {
            return false;
        }
    }
    if (args.art.empty())
        args.art = args.data + "/art";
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

const std::vector<Builder> kEveryBuilder = {disc::BuildLogo,          disc::BuildCursors,
                                            disc::BuildFont,          disc::BuildTitle,
                                            disc::BuildDialogs,       disc::BuildSoundScreen,
                                            disc::BuildResultsScreen, disc::BuildAboutScreen,
                                            disc::BuildHelpScreen,    disc::BuildMovies,
                                            disc::BuildScenes,        disc::BuildLevelObjects,
                                            disc::BuildExamples,      disc::BuildConstructorScreens,
                                            disc::BuildHud,           disc::BuildSounds,
                                            disc::BuildMusic,         disc::BuildHeroes};
// The groups whose pictures carry words (the level objects' start and finish flags too).
const std::vector<Builder> kPaintedTextBuilders = {disc::BuildLogo,          disc::BuildTitle,
                                                   disc::BuildDialogs,       disc::BuildSoundScreen,
                                                   disc::BuildResultsScreen, disc::BuildAboutScreen,
                                                   disc::BuildHelpScreen,    disc::BuildMovies,
                                                   disc::BuildBonusObjects,  disc::BuildConstructorScreens,
                                                   disc::BuildHeroDialogs};

// Sounds and music make no pictures: a build of named pictures leaves them out.
bool MakesOnlySound(Builder build) {
    return build == disc::BuildSounds || build == disc::BuildMusic;
}

bool RunBuilders(disc::Art& art, const std::vector<Builder>& builders, bool verbose) {
    for (Builder build : builders) {
        if (art.out.PicturesOnly() && MakesOnlySound(build))
            continue;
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

// The image and music libraries parallelise inside with OpenMP, which reads its settings once, as it is
// loaded. Nested under the tool's own workers its teams would take every core and spin waiting for work,
// so the tool runs itself again with one OpenMP thread that sleeps when idle. If that cannot be done, it
// goes on as it is.
void RestartWithOneOpenMpThread(char** argv) {
    const char* threads = std::getenv("OMP_NUM_THREADS");
    if (threads != nullptr && std::strcmp(threads, "1") == 0)
        return;
    ::setenv("OMP_NUM_THREADS", "1", 1);
    ::setenv("OMP_WAIT_POLICY", "passive", 1);
    ::execv("/proc/self/exe", argv);
}

}  // namespace

int main(int argc, char** argv) {
    RestartWithOneOpenMpThread(argv);
    Arguments args;
    if (!Parse(argc, argv, args)) {
        std::fprintf(stderr,
                     "usage: brindlewick-disc [--verbose] --data DATA --out DISC [--preview FOLDER] "
                     "[--art FOLDER] [--only NAME,...]\n");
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
    out.SetArtFolder(args.art);
    out.SetOnly(args.only);
    if (!out.Prepare() || !CopySources(args.data, out)) {
        std::fprintf(stderr, "brindlewick-disc: %s\n", out.Error().c_str());
        return 1;
    }
    disc::Art art{texts, fonts, out};
    if (!RunBuilders(art, kEveryBuilder, args.verbose) || !AllTextsFound(texts, "ru.tsv"))
        return 1;
    // The English pictures: only the groups with painted texts are drawn again, into BMP/en/, and only
    // those that differ stay there. The game looks there first when it plays in English.
    disc::TextTable english;
    if (!english.Load(args.data + "/texts/en.tsv")) {
        std::fprintf(stderr, "brindlewick-disc: cannot read %s/texts/en.tsv\n", args.data.c_str());
        return 1;
    }
    out.SetLanguageFolder("en");
    disc::Art englishArt{english, fonts, out};
    if (!RunBuilders(englishArt, kPaintedTextBuilders, args.verbose) || !AllTextsFound(english, "en.tsv"))
        return 1;
    out.PruneLanguageFolder("en");
    for (const std::string& path : out.NamedButNotWritten())
        std::fprintf(stderr, "brindlewick-disc: the disc has no picture %s\n", path.c_str());
    if (!out.NamedButNotWritten().empty())
        return 1;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::printf("brindlewick-disc: %zu files in %lld ms\n", out.FilesWritten(),
                static_cast<long long>(ms.count()));
    return 0;
}
