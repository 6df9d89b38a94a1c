// A seeded random soak of the built program: one minute of virtual play here, BW_SOAK_MINUTES of it when set
// (the CI runs twenty). The run must end cleanly, write nothing but saved games and the score table, report
// nothing from the sanitizers, and keep its memory flat.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "soak/SoakScript.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string TextFromEnvironment(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

uint32_t FromEnvironment(const char* name, uint32_t fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? static_cast<uint32_t>(std::strtoul(value, nullptr, 10))
                                              : fallback;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Resident memory of a process in kB, 0 when it cannot be read.
long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

struct SoakRun {
    int exitCode = -1;
    std::vector<long> residentKb;  // sampled while it ran
};

SoakRun RunProgram(const std::string& program, const fs::path& folder, uint32_t seed, uint32_t tickMs) {
    SoakRun run;
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0 || !std::freopen("errors.txt", "w", stderr) ||
            !std::freopen("/dev/null", "w", stdout))
            _exit(126);
        const std::string seedText = std::to_string(seed);
        const std::string tickText = std::to_string(tickMs);
        execl(program.c_str(), program.c_str(), "--headless", "--script", "soak.txt", "--seed",
              seedText.c_str(), "--tick-ms", tickText.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (const long kb = ResidentKb(child); kb > 0)
            run.residentKb.push_back(kb);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

long Peak(const std::vector<long>& samples, size_t from, size_t to) {
    return *std::max_element(samples.begin() + static_cast<std::ptrdiff_t>(from),
                             samples.begin() + static_cast<std::ptrdiff_t>(to));
}

// A saved game, its picture or level check mark, a kept earlier version of it, or the unsaved level kept for
// recovery.
bool IsSavedGameFile(const std::string& name) {
    static const std::regex kGameFiles(R"((.+\.cci(\.[1-5])?(\.png|\.check)?)|unsaved\.level(\.name)?)");
    return std::regex_match(name, kGameFiles);
}

// Everything the run left behind that is neither a saved game nor the score table.
std::vector<std::string> StrayFiles(const fs::path& folder) {
    const std::vector<std::string> ours = {"cci.ini", "soak.txt", "errors.txt", "score.dat", "GAMES"};
    std::vector<std::string> stray;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const fs::path relative = fs::relative(entry.path(), folder);
        const bool savedGame = relative.parent_path() == "GAMES" && entry.is_regular_file() &&
                               IsSavedGameFile(relative.filename().string());
        if (!savedGame && std::find(ours.begin(), ours.end(), relative.string()) == ours.end())
            stray.push_back(relative.string());
    }
    return stray;
}

// BW_SOAK_PROGRAM and BW_SOAK_DISC run another build's program (the sanitizer build's) on this build's disc;
// BW_SOAK_TICK_MS sets the virtual milliseconds of a tick.
TEST(Soak, SeededRandomPlayEndsCleanlyWithFlatMemory) {
    const std::string program = TextFromEnvironment("BW_SOAK_PROGRAM", BW_PROGRAM);
    const std::string disc = TextFromEnvironment("BW_SOAK_DISC", BW_DISC_DIR);
    if (!fs::exists(fs::path(disc) / "bmp.lib"))
        GTEST_SKIP() << "the data disc was not built";
    const uint32_t minutes = FromEnvironment("BW_SOAK_MINUTES", 1);
    const uint32_t seed = FromEnvironment("BW_SOAK_SEED", 20261218);
    // Longer ticks cover the same virtual time with fewer frames.
    const uint32_t tickMs = FromEnvironment("BW_SOAK_TICK_MS", 16);
    const std::vector<soak::Button> buttons = soak::ReadButtons(BW_SCRIPT_DIR);
    ASSERT_GT(buttons.size(), 40u) << "the screens' buttons were not found";

    TempDir dir;
    dir.Write("cci.ini", "[Param]\nMoot=" + disc + "/\n");
    dir.Write("soak.txt", soak::MakeScript(seed, minutes * 60000, buttons));
    const auto started = std::chrono::steady_clock::now();
    const SoakRun run = RunProgram(program, dir.Path(), seed, tickMs);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    const std::string errors = ReadText(dir.Path() / "errors.txt");
    EXPECT_EQ(run.exitCode, 0) << errors.substr(0, 2000);
    for (const char* report : {"runtime error", "AddressSanitizer", "LeakSanitizer", "ThreadSanitizer"})
        EXPECT_EQ(errors.find(report), std::string::npos) << errors.substr(errors.find(report), 3000);
    EXPECT_EQ(StrayFiles(dir.Path()), std::vector<std::string>{});

    ASSERT_GE(run.residentKb.size(), 8u) << "too few memory samples";
    const size_t quarter = run.residentKb.size() / 4;
    const long first = Peak(run.residentKb, 0, quarter);
    const long last = Peak(run.residentKb, run.residentKb.size() - quarter, run.residentKb.size());
    std::error_code error;
    size_t saved = 0;
    for (auto it = fs::directory_iterator(dir.Path() / "GAMES", error);
         !error && it != fs::directory_iterator(); it.increment(error))
        saved += it->path().extension() == ".cci" ? 1 : 0;
    std::printf(
        "soak: seed %u, %u virtual minutes in %.1f s, %zu saved games, peak memory %ld kB in the first "
        "quarter, %ld kB in the last\n",
        seed, minutes, seconds, saved, first, last);
    if (const char* keep = std::getenv("BW_SOAK_KEEP"); keep != nullptr && *keep != '\0')
        fs::copy(dir.Path(), keep, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    EXPECT_GT(saved, 0u) << "the play never reached a save";
    // A sanitizer's allocator holds freed memory back and keeps shadow memory, so its run's size says nothing
    // of the game's: BW_SOAK_MEMORY_CHECK=0 leaves the memory to the ordinary build's soak.
    if (FromEnvironment("BW_SOAK_MEMORY_CHECK", 1) == 0)
        return;
    EXPECT_LE(last, first + first / 10)
        << "memory grew: " << first << " kB at first, " << last << " kB at last";
}

}  // namespace
