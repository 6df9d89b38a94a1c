/*
 * Gives fuzz targets a temporary folder tree to run the game in, with archives built around each
 * input. The sandbox is made once, on first use, and holds the backend and the entries that go
 * into the archives; SetDisc must be called before that to have an effect. A Session then puts an
 * input into an archive, resets the backend, points cci.ini at the folder with that archive and
 * builds the config and game context. Its end removes saved games and scores, so that one input
 * doesn't affect the next. The working directory and the backend are shared by the whole process,
 * so sessions must not overlap.
 */
#include "fuzz/Sandbox.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include "formats/Bmp.h"
#include "formats/LittleEndian.h"
#include "platform/Backend.h"
#include "platform/Files.h"
#include "ui/DDWindow.h"

// Weak, so the program also links without a sanitizer; the address is then null and must be tested
// before the call.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace fuzzing {
namespace {

namespace fs = std::filesystem;

std::string& DiscSetting() {
    static std::string folder;
    return folder;
}

}  // namespace

std::vector<uint8_t> SmallPicture(int width, int height) {
    bmp::Picture picture{width, height, {}, std::vector<uint32_t>(256)};
    // The mask keeps i * 7 within its byte: entry 200 gives 1400, cut to 0x78, and the colour
    // 0xC83778. Unmasked, it would spill into the next byte.
    for (uint32_t i = 1; i < 256; ++i)
        picture.palette[i] = (i * 7 & 0xFF) | (255 - i) << 8 | i << 16;
    picture.palette[0] = 0x00FF0000;
    for (int y = height - 1; y >= 0; --y) {
        // Index 0 appears only where x + y divides by 5; the other pixels stay within 1 to 200. At
        // (0, 0) the index is 0, at (0, 1) it is 2.
        for (int x = 0; x < width; ++x)
            picture.pixels.push_back((x + y) % 5 == 0 ? 0 : static_cast<uint8_t>(1 + (x * 3 + y) % 200));
    }
    return bmp::Write(picture);
}

namespace {

// Archives store names with backslashes; a stored forward slash is never found.
std::string StoredName(std::string name) {
    for (char& c : name) {
        if (c == '/')
            c = '\\';
    }
    return name;
}

// Entries that can't be read are left out. They are read without a terminator, so writing them to
// a new archive keeps their sizes.
std::vector<LibEntry> ReadAllEntries(const std::string& path) {
    std::vector<LibEntry> entries;
    LibArchive archive(path);
    for (int i = 0; i < archive.Count(); ++i) {
        auto data = archive.Read(i, false);
        if (data)
            entries.push_back(LibEntry{archive.NameOf(i), std::move(*data)});
    }
    return entries;
}

// The order matters: the first record of a name wins, so an entry in first hides one of the same
// name in rest.
bool WriteArchive(const fs::path& path, const std::vector<LibEntry>& first,
                  const std::vector<LibEntry>& rest) {
    std::vector<LibEntry> all = first;
    all.insert(all.end(), rest.begin(), rest.end());
    auto bytes = BuildLibArchive(all);
    if (!bytes)
        return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    return static_cast<bool>(out);
}

// A copy of the real bmp.lib with the small pictures added at its end, under a directory that lists the old
// entries after the new ones. The copy is made once; rebuilding 30 MB for every input would be the run.
bool ExtendArchive(const fs::path& real, const fs::path& copy, const std::vector<LibEntry>& added) {
    std::error_code error;
    fs::copy_file(real, copy, fs::copy_options::overwrite_existing, error);
    if (error)
        return false;
    LibArchive old(copy.string());
    if (!old.IsOk())
        return false;
    std::fstream file(copy, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(0, std::ios::end);
    // Where the next data will go. Nothing old moves, so the old offsets stay valid. For a copy of
    // 1000 bytes and pictures of 300 and 100, the offsets are 1000 and 1300, and the new directory
    // starts at 1400.
    uint64_t end = static_cast<uint64_t>(file.tellp());
    std::vector<uint8_t> directory;
    auto addRecord = [&](const std::string& name, uint64_t offset, uint64_t size) {
        std::vector<uint8_t> record(LibArchive::kRecordBytes, 0);
        // Cut one byte short of the field, so that a zero from the empty record always ends the
        // name.
        std::memcpy(record.data(), name.data(), std::min<size_t>(name.size(), LibArchive::kNameBytes - 1));
        le::Put32(record.data() + 100, static_cast<uint32_t>(offset));
        le::Put32(record.data() + 104, static_cast<uint32_t>(size));
        directory.insert(directory.end(), record.begin(), record.end());
    };
    for (const LibEntry& entry : added) {
        file.write(reinterpret_cast<const char*>(entry.data.data()),
                   static_cast<std::streamsize>(entry.data.size()));
        addRecord(entry.name, end, entry.data.size());
        end += entry.data.size();
    }
    // Old records come last, so an added picture wins over an old one of the same name.
    for (int i = 0; i < old.Count(); ++i)
        addRecord(old.NameOf(i), static_cast<uint64_t>(old.OffsetOf(i)),
                  static_cast<uint64_t>(old.SizeOf(i)));
    file.write(reinterpret_cast<const char*>(directory.data()),
               static_cast<std::streamsize>(directory.size()));
    std::vector<uint8_t> header(8, 0);
    // The record count and the directory's offset go to bytes 4 to 11; the first four bytes stay
    // as copied. The old directory remains in the file, but nothing points to it.
    le::Put32(header.data() + 0, static_cast<uint32_t>(added.size() + static_cast<size_t>(old.Count())));
    le::Put32(header.data() + 4, static_cast<uint32_t>(end));
    file.seekp(4);
    file.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
    return static_cast<bool>(file);
}

}  // namespace

// A 2400-pixel level with a ground line in its work layer and two pictures to stand on or behind.
const char kLevelText[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<boot width="2400" id="1" name="fuzz">
  <layer name="back" DepthPercent="50"><image dib="fuzz/picture.bmp" OffLeft="10" OffBottom="200"/></layer>
  <layer name="work" DepthPercent="100">
    <bound x="0" y="100" len="2400"/>
    <image dib="fuzz/picture.bmp" OffLeft="500" OffBottom="100"/>
  </layer>
  <layer name="front" DepthPercent="120"><image dib="fuzz/mask.bmp" OffLeft="700" OffBottom="0"/></layer>
  <opponents/>
  <barriers/>
</boot>
)";

namespace {

// Prefers TMPDIR when it is set and not empty, then /dev/shm, which Linux keeps in memory, then
// /tmp.
fs::path MakeRoot() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = (base != nullptr && *base != '\0') ? base : "/tmp";
    std::error_code error;
    if (fs::is_directory("/dev/shm", error) && (base == nullptr || *base == '\0'))
        pattern = "/dev/shm";
    pattern += "/bw-fuzz-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so it needs a writable array ending in zero.
    // Each process gets a folder of its own.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        std::perror("fuzz sandbox");
        std::abort();
    }
    return fs::path(name.data());
}

// Kept apart from the sandbox, which is already destroyed when the atexit handler runs.
fs::path& RootToRemove() {
    static fs::path root;
    return root;
}

void RemoveRoot() {
    std::error_code error;
    if (!RootToRemove().empty())
        fs::remove_all(RootToRemove(), error);
}

}  // namespace

// Answers at once, since nobody is there to press a button.
platform::MessageAnswer QuietBackend::ShowMessage(const std::string&, const std::string&,
                                                  platform::MessageButtons buttons) {
    return buttons == platform::MessageButtons::Ok ? platform::MessageAnswer::Ok
                                                   : platform::MessageAnswer::Cancel;
}

void Sandbox::SetDisc(const std::string& folder) {
    DiscSetting() = folder;
}

Sandbox& Sandbox::Get() {
    static Sandbox sandbox;
    return sandbox;
}

Sandbox::Sandbox() : root_(MakeRoot()) {
    // Must come before atexit: a static made earlier is destroyed after the handler has run, so
    // RemoveRoot still finds the path.
    RootToRemove() = root_;
    std::atexit(RemoveRoot);
    // A sanitizer report ends the process without running atexit handlers; without a sanitizer the hook is
    // not there.
    if (__sanitizer_set_death_callback != nullptr)
        __sanitizer_set_death_callback(RemoveRoot);
    pictures_ = {{StoredName(kPictureName), SmallPicture(24, 16)},
                 {StoredName(kMaskName), SmallPicture(7, 5)}};

    std::error_code error;
    for (const char* folder : {"run", "disc", "movie"})
        fs::create_directories(root_ / folder, error);
    const fs::path real = DiscSetting();
    // The disc's scripts and sounds are used only if its bmp.lib could be copied and extended.
    // Otherwise the archive holds just the two small pictures.
    if (!real.empty() && fs::exists(real / "bmp.lib", error) &&
        ExtendArchive(real / "bmp.lib", root_ / "disc" / "bmp.lib", pictures_)) {
        discFolder_ = real.string();
        scripts_ = ReadAllEntries((real / "scr.lib").string());
        for (const char* folder : {"disc", "movie"})
            fs::create_directory_symlink(real / "WAV", root_ / folder / "WAV", error);
    } else {
        WriteArchive(root_ / "disc" / "bmp.lib", pictures_, {});
    }
    // Put first, so the level wins over a disc file of the same name. The - 1 leaves out the
    // literal's closing zero.
    scripts_.insert(scripts_.begin(),
                    LibEntry{StoredName(kLevelName),
                             std::vector<uint8_t>(kLevelText, kLevelText + sizeof kLevelText - 1)});
    // From here on, bare names such as score.dat mean the run folder. Going on after a failure
    // would let the game read and write wherever the process was started.
    if (chdir(RunFolder().c_str()) != 0) {
        std::perror("fuzz sandbox");
        std::abort();
    }
}

void Sandbox::WriteRunFile(const std::string& name, const uint8_t* data, size_t size) const {
    std::ofstream out(RunFolder() / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

Session::Session() : display_(Sandbox::Get().Backend()), surface_(display_, 800, 600) {
    Sandbox& sandbox = Sandbox::Get();
    // The script archive is rewritten only if none has been written yet or the last one carried an
    // input. A failed write leaves the flag false, so the next session tries again.
    if (!sandbox.plainScripts_)
        sandbox.plainScripts_ = WriteArchive(sandbox.Root() / "disc" / "scr.lib", {}, sandbox.scripts_);
    Open("disc");
}

Session::Session(Archive archive, const Replacement& replacement)
    : display_(Sandbox::Get().Backend()), surface_(display_, 800, 600) {
    Sandbox& sandbox = Sandbox::Get();
    const LibEntry entry{StoredName(replacement.name),
                         std::vector<uint8_t>(replacement.data, replacement.data + replacement.size)};
    if (archive == Archive::Scripts) {
        WriteArchive(sandbox.Root() / "disc" / "scr.lib", {entry}, sandbox.scripts_);
        // The archive now holds this input, and the next plain session has to rebuild it.
        sandbox.plainScripts_ = false;
        Open("disc");
    } else {
        // Inputs among the pictures get a folder of their own with a small archive, which leaves
        // the large copy in disc untouched.
        WriteArchive(sandbox.Root() / "movie" / "bmp.lib", {entry}, sandbox.pictures_);
        Open("movie");
    }
}

void Session::Open(const std::string& discFolder) {
    Sandbox& sandbox = Sandbox::Get();
    // The backend outlives sessions, so a quit request, the clock and held keys would otherwise
    // carry over and a finding might not repeat.
    sandbox.backend_.ClearQuitRequest();
    sandbox.backend_.now = 0;
    sandbox.backend_.keys = 0;
    const std::string ini = "[Param]\nMoot=" + (sandbox.Root() / discFolder).string() + "/\n";
    sandbox.WriteRunFile("cci.ini", reinterpret_cast<const uint8_t*>(ini.data()), ini.size());
    surface_.Fill(Rect{0, 0, 800, 600}, 0);
    // The context was built on the config, so it has to go before the config is replaced.
    context_.reset();
    config_ = std::make_unique<Config>(sandbox.backend_);
    context_ = std::make_unique<GameContext>(sandbox.backend_, *config_);
}

Session::~Session() {
    // The same order as in Open: the context goes before the config it was given.
    context_.reset();
    config_.reset();
    std::error_code error;
    const fs::path run = Sandbox::Get().RunFolder();
    fs::remove_all(run / "GAMES", error);
    fs::remove(run / "score.dat", error);
}

// Aborts rather than throws, so that the fuzzer records the input as a crash, and unlike assert it
// also works in builds with NDEBUG.
void Require(bool condition, const char* what) {
    if (condition)
        return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace fuzzing
