// brindlewick-fuzz-seeds DISC OUT: the seed corpus of every fuzz target, drawn from the built data disc and
// from small inputs of our own, one folder per target.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/Bmp.h"
#include "formats/LibArchive.h"
#include "formats/LittleEndian.h"
#include "fuzz/Entries.h"
#include "fuzz/Sandbox.h"
#include "resources/ScoreTable.h"

namespace {

namespace fs = std::filesystem;

// Inputs larger than this are cut: a seed that takes long to run slows every run of its target.
constexpr size_t kSeedLimit = 48 * 1024;
// The default for AddFiles; kinds with larger or more varied files pass their own number.
constexpr size_t kFilesPerKind = 12;

// Reads the whole file, then keeps its first limit bytes: 60 KB become 48 KB by default. A file
// that can't be opened gives an empty vector, which callers either skip or store as an empty seed.
std::vector<uint8_t> ReadFile(const fs::path& path, size_t limit = kSeedLimit) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() > limit)
        bytes.resize(limit);
    return bytes;
}

std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Stores each seed as out/target/name. A name used twice within a target replaces the earlier
// seed, so equally named files from different subfolders end up as one.
class SeedWriter {
  public:
    explicit SeedWriter(fs::path out) : out_(std::move(out)) {}

    void Add(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes) {
        fs::create_directories(out_ / target);
        std::ofstream file(out_ / target / name, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void AddText(const std::string& target, const std::string& name, const std::string& text) {
        Add(target, name, Bytes(text));
    }
    // The smallest files below folder whose names pass keep, at most count of them.
    template <typename Keep>
    void AddFiles(const std::string& target, const fs::path& folder, Keep keep, size_t count = kFilesPerKind,
                  size_t limit = kSeedLimit) {
        // A missing folder sets error at once and adds nothing. An error during the walk ends it,
        // and the files found so far are still used.
        std::vector<fs::path> found;
        std::error_code error;
        for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::end(it);
             it.increment(error)) {
            if (it->is_regular_file() && keep(it->path()))
                found.push_back(it->path());
        }
        // Sorting by size has to come before the cut to count, which then drops the largest files.
        std::sort(found.begin(), found.end(),
                  [](const fs::path& a, const fs::path& b) { return fs::file_size(a) < fs::file_size(b); });
        if (found.size() > count)
            found.resize(count);
        for (const fs::path& path : found)
            Add(target, path.filename().string(), ReadFile(path, limit));
    }

  private:
    fs::path out_;
};

std::string Lower(std::string text) {
    // The unsigned char matters: tolower is undefined for negative values, which plain char can
    // give for letters outside ASCII.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Only the path's extension is lowered, so wanted must be given in lower case with its dot: ".bmp"
// also accepts PICTURE.BMP.
auto Extension(const char* wanted) {
    return [wanted](const fs::path& path) { return Lower(path.extension().string()) == wanted; };
}

// Picks XML files by whether their name starts with prefix; wanted = false takes the others. The
// prefix is compared with its case, unlike the extension. With "mine_" the two forms split one
// folder into two sets without overlap.
auto NameStarts(const char* prefix, bool wanted = true) {
    return [prefix, wanted](const fs::path& path) {
        return Lower(path.extension().string()) == ".xml" &&
               (path.filename().string().rfind(prefix, 0) == 0) == wanted;
    };
}

// Builds one small archive of up to four entries and one without entries. Script files missing
// from the disc are left out, so without a disc the first archive holds the picture alone.
void AddArchives(SeedWriter& seeds, const fs::path& scr) {
    std::vector<LibEntry> entries;
    for (const char* name : {"cursors.xml", "shrift2.xml", "title.scr"}) {
        // Cut to 4096 bytes apiece: the archive's layout matters here, not what the entries hold.
        const std::vector<uint8_t> bytes = ReadFile(scr / name, 4096);
        if (!bytes.empty())
            entries.push_back(LibEntry{name, bytes});
    }
    // The backslash is how archives store folder names.
    entries.push_back(LibEntry{"int\\picture.bmp", fuzzing::SmallPicture(8, 4)});
    if (auto archive = BuildLibArchive(entries))
        seeds.Add("lib", "three.lib", *archive);
    if (auto archive = BuildLibArchive({}))
        seeds.Add("lib", "empty.lib", *archive);
}

// One table grows through the loop, so table0.dat to table3.dat hold what was written after 0, 1,
// 2 and 3 additions, with scores of 100, 200 and 300. The table can only write to a file, hence
// the temporary one in out, which must exist by now.
void AddScoreTables(SeedWriter& seeds, const fs::path& out) {
    const fs::path file = out / "score.tmp";
    ScoreTable table;
    for (int players = 0; players <= 3; ++players) {
        if (players > 0)
            table.Add("ИГРОК " + std::to_string(players), "Солнечный луг", 100 * players);
        table.Write(file.string());
        seeds.Add("score", "table" + std::to_string(players) + ".dat", ReadFile(file));
    }
    fs::remove(file);
}

// A 6 by 3 RLE8 picture using every kind of code: runs, literal pixels, a move, ends of rows and the end.
std::vector<uint8_t> Rle8Picture() {
    // Rows run from the bottom up. The first gets three pixels of 9, then 1, 2, 3 and a padding
    // byte, because literals fill an even number of bytes. The move goes from column 0 of the
    // second row to column 2 of the third, where two pixels of 7 follow. The skipped pixels are
    // never written.
    const std::vector<uint8_t> codes = {3, 9, 0, 3, 1, 2, 3, 0, 0, 0,  // run, literal (padded), end of row
                                        0, 2, 2, 1,                    // move 2 right, 1 up
                                        2, 7, 0, 1};                   // run, end of picture
    bmp::Header header;
    header.width = 6;
    header.height = 3;
    header.compression = bmp::kRle8;
    // The size of compressed pixels can't be worked out from width and height, so the header has
    // to state it.
    header.imageSize = static_cast<uint32_t>(codes.size());
    // Must match the palette's length below; the highest index in the codes is 9.
    header.coloursUsed = 16;
    std::vector<uint32_t> palette(16);
    for (uint32_t i = 0; i < 16; ++i)
        palette[i] = i * 0x0F0F0F;
    return bmp::WriteFile(header, palette, codes);
}

// The small picture with its rows stored top-down.
std::vector<uint8_t> TopDownPicture() {
    std::vector<uint8_t> bytes = fuzzing::SmallPicture(5, 4);
    // A negative height marks a BMP as top-down. The number must stay the height the picture was
    // made with, 4, or the header and the pixel data would disagree.
    le::Put32(bytes.data() + bmp::kFileHeaderBytes + bmp::kHeightAt, static_cast<uint32_t>(-4));
    return bytes;
}

void AddOwnInputs(SeedWriter& seeds) {
    seeds.Add("bmp", "own.bmp", fuzzing::SmallPicture(24, 16));
    seeds.Add("bmp", "narrow.bmp", fuzzing::SmallPicture(1, 3));
    seeds.Add("bmp", "rle8.bmp", Rle8Picture());
    seeds.Add("bmp", "top-down.bmp", TopDownPicture());
    seeds.AddText("ini", "disc.ini", "[Param]\nMoot=../disc/\n");
    seeds.AddText("ini", "here.ini", "[Param]\r\nMoot=*\r\n");
    seeds.AddText("ini", "empty.ini", "[Param]\nMoot=\n");
    seeds.AddText(
        "headless", "start.txt",
        "# a run\nat 0 answer retry\nat 100 click 400 300\nat 200 move 10 10\nat 300 down 5 5\n"
        "at 320 up 5 5\nat 400 type ИМЯ\nat 450 char 13\nat 500 key right down\nat 900 key right up\n"
        "at 950 activate 0\nat 1000 quit\n");
    // The level names pictures that the sandbox puts into the archives it builds, so it can be
    // drawn without a disc.
    seeds.AddText("scene", "level.xml", fuzzing::kLevelText);
    seeds.AddText("cci", "level.cci", fuzzing::kLevelText);
}

// Saved games: the disc's scenes with a few placed objects.
void AddSavedGames(SeedWriter& seeds, const fs::path& scene) {
    const std::string placed =
        "<opponents><opponent src=\"objects/bik.xml\" x=\"600\" y=\"100\" direction=\"1\"/>"
        "<opponent src=\"objects/medal.xml\" x=\"700\" y=\"150\" direction=\"0\"/></opponents>"
        "<barriers><barrier src=\"barriers/meadow_box.xml\" x=\"500\" y=\"100\" type=\"1\"/>"
        "</barriers>";
    for (const char* name : {"meadow.xml", "town.xml", "winter.xml"}) {
        // The higher limit keeps the end of the scene, where a cut at 48 KB could lose the tags
        // searched for below.
        const std::vector<uint8_t> bytes = ReadFile(scene / name, 1 << 20);
        std::string text(bytes.begin(), bytes.end());
        const size_t opponents = text.find("<opponents");
        const size_t barriersEnd = text.find("</barriers>");
        const size_t barriersEmpty = text.find("<barriers/>");
        if (opponents == std::string::npos)
            continue;
        // Both "</barriers>" and "<barriers/>" are 11 characters long, so end lies just past the
        // element. With opponents at 900 and the closing tag at 1500, end is 1511 and 611
        // characters are replaced, including whatever stands between the two elements.
        const size_t end = barriersEnd != std::string::npos     ? barriersEnd + 11
                           : barriersEmpty != std::string::npos ? barriersEmpty + 11
                                                                : std::string::npos;
        // A scene without barriers, or with them ahead of the opponents, has no span to replace
        // and is skipped.
        if (end == std::string::npos || end < opponents)
            continue;
        text.replace(opponents, end - opponents, placed);
        seeds.AddText("cci", fs::path(name).stem().string() + ".cci", text);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: brindlewick-fuzz-seeds DISC OUT\n");
        return 2;
    }
    const fs::path disc = argv[1];
    const fs::path out = argv[2];
    // Comes before the helpers, as AddScoreTables writes straight into this folder.
    fs::create_directories(out);
    SeedWriter seeds(out);
    const fs::path scr = disc / "scr";

    AddArchives(seeds, scr);
    AddScoreTables(seeds, out);
    AddOwnInputs(seeds);
    AddSavedGames(seeds, scr / "scene");
    seeds.AddFiles("bmp", disc / "BMP", Extension(".bmp"));
    // Movies may keep up to 1 MB, since the general limit would cut many frames off; fewer of them
    // are taken in return.
    seeds.AddFiles("anm", disc / "BMP", Extension(".anm"), 8, 1 << 20);
    seeds.AddFiles("wav", disc / "WAV", Extension(".wav"), 6, 16 * 1024);
    seeds.AddFiles("scr", scr, Extension(".scr"), 32);
    // Added without a check: if the disc lacks the file, the seed is empty.
    seeds.Add("font", "shrift2.xml", ReadFile(scr / "shrift2.xml"));
    seeds.Add("cursors", "cursors.xml", ReadFile(scr / "cursors.xml"));
    seeds.AddFiles("catalogue", scr / "scene", [](const fs::path& path) {
        const std::string name = path.filename().string();
        return name == "Scenes.xml" || name == "Bonuses.xml" || name == "mines.xml" ||
               name.rfind("Barriers", 0) == 0 || name.rfind("Opponents", 0) == 0;
    });
    seeds.AddFiles("scene", scr / "scene", [](const fs::path& path) {
        const std::string name = path.filename().string();
        return name == "meadow.xml" || name == "town.xml" || name == "winter.xml";
    });
    seeds.AddFiles("barrier", scr / "barriers", Extension(".xml"), 8);
    // Everything in objects goes to one of two targets, by whether its name starts with "mine_".
    seeds.AddFiles("actor", scr / "objects", NameStarts("mine_", false));
    seeds.AddFiles("mine", scr / "objects", NameStarts("mine_"));
    seeds.AddFiles("hero", scr, [](const fs::path& path) {
        return Lower(path.extension().string()) == ".xml" &&
               Lower(path.filename().string()).find("hero") != std::string::npos;
    });
    // Every target starts from something, even without a disc.
    for (const fuzzing::Target& target : fuzzing::Targets()) {
        std::error_code error;
        // The folder alone is the test, because Add creates it with a target's first seed.
        if (!fs::exists(out / target.name, error))
            seeds.AddText(target.name, "empty", "");
    }
    return 0;
}
