#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What the program was asked to do at start.
struct CommandLine {
    bool ok = true;
    std::string error;  // why the command line was refused

    bool help = false;
    bool version = false;
    bool windowed = false;
    std::string recordPath;
    // "ru" or "en"; empty: the settings or the system's locale decide.
    std::string language;

    bool headless = false;
    std::string scriptPath;
    std::optional<uint32_t> seed;
    uint32_t tickMs = 16;
    std::optional<uint64_t> maxTicks;
    std::string audioOutPath;
};

// arguments without the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();
std::string VersionText();

}  // namespace platform
