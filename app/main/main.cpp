#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/BackgroundChecks.h"
#include "app/GameApp.h"
#include "app/Shell.h"
#include "app/StateDump.h"
#include "checker/LevelChecker.h"
#include "checker/RouteScript.h"
#include "checker/Simulation.h"
#include "formats/Wav.h"
#include "platform/Backend.h"
#include "platform/CommandLine.h"
#include "platform/Cp1251.h"
#include "platform/Files.h"
#include "platform/HeadlessBackend.h"
#include "platform/HeadlessScript.h"
#include "platform/PngReader.h"
#include "platform/Random.h"
#include "platform/SdlBackend.h"
#include "resources/Config.h"
#include "resources/Language.h"
#include "resources/Settings.h"
#include "resources/Texts.h"
#include "ui/GameContext.h"

namespace {

constexpr int kBadUsage = 2;
constexpr int kShotFailed = 1;

constexpr int kFailed = 1;

// Config first (it may ask for the data disc before any window exists), then the context the game shares
// and the shell; Config goes last. Answers the exit code: 1 when the disc prompt was cancelled or the game
// could not start. beforeShell runs once the data disc is known. The player's choices are read before the
// screen opens, which needs the screen mode. While the shell runs, running points to it.
template <typename BeforeShell>
int RunGame(platform::Backend& backend, const Settings& settings, BeforeShell beforeShell,
            const Shell** running = nullptr) {
    Config config(backend, settings);
    config.KeepSettingsIn(SettingsPath());
    if (config.Cancelled())
        return kFailed;
    beforeShell(config);
    GameContext context(backend, config);
    // Saved games are checked by this program in processes of their own, while the game goes on.
    BackgroundChecks checks("/proc/self/exe");
    Shell shell(context, [&checks](const std::string& path) { checks.Request(path); });
    if (running != nullptr)
        *running = &shell;
    const int code = shell.Run();
    if (running != nullptr)
        *running = nullptr;
    return code;
}

// --lang wins and is kept; otherwise the kept choice, and on a first start the system's locale.
void ChooseLanguage(const platform::CommandLine& line, Settings& settings, bool settingsKept) {
    Language language = LanguageFromLocale();
    if (!line.language.empty())
        LanguageFromCode(line.language, language);
    else if (settingsKept)
        LanguageFromCode(settings.language, language);
    SetCurrentLanguage(language);
    // Written back so that the Config later built from these settings carries the language in use.
    settings.language = LanguageCode(language);
}

std::string WindowTitle() {
    return platform::Cp1251ToUtf8(Text("title.name"));
}

int RunHeadless(const platform::CommandLine& line, const Settings& settings) {
    platform::HeadlessScript script = platform::HeadlessScript::Load(line.scriptPath);
    if (!script.IsOk()) {
        std::fprintf(stderr, "%s\n", script.Error().c_str());
        return kBadUsage;
    }
    platform::HeadlessOptions options;
    options.tickMs = line.tickMs;
    options.maxTicks = line.maxTicks;
    options.audioOutPath = line.audioOutPath;
    options.audioOutHeader = wav::HeaderFor;
    platform::HeadlessBackend backend(std::move(script), options);
    const Shell* running = nullptr;
    backend.SetStateReporter([&running] {
        const GameApp* game = running != nullptr ? running->Game() : nullptr;
        return game != nullptr ? DescribeGame(*game) : std::string("{\"screens\": []}\n");
    });
    backend.RunStartupCommands();
    const int code = RunGame(
        backend, settings, [](const Config&) {}, &running);
    const bool audioWritten = backend.AudioWritten();
    if (!audioWritten)
        std::fprintf(stderr, "brindlewick: the mixed sound could not be written to %s\n",
                     line.audioOutPath.c_str());
    return code == 0 && backend.ShotsWritten() && audioWritten ? 0 : kShotFailed;
}

// From the title when the level is one of the saved games, else the route's keys alone, timed from the run's
// start.
void WriteRouteScript(const Config& config, const platform::CommandLine& line, const Route& route) {
    std::string script = TitleRouteScript(config, route, ListedGameName(config, line.checkLevelPath));
    if (script.empty()) {
        std::fprintf(stderr,
                     "brindlewick: %s is not a saved game of the games folder, so the route holds only the "
                     "keys of the run\n",
                     line.checkLevelPath.c_str());
        script = "# The keys of a run that finishes the level, timed from the run's start.\n" +
                 route.ScriptLines(0);
    }
    std::ofstream out(line.routePath, std::ios::binary);
    out << script;
    if (!out)
        std::fprintf(stderr, "brindlewick: the route could not be written to %s\n", line.routePath.c_str());
}

// Exit codes of --check-level: 0 finishable, 1 not finishable, 3 unknown, 2 for a level that cannot be read.
int RunCheck(const platform::CommandLine& line, const Settings& settings) {
    constexpr int kUnknown = 3;
    SimulationClock clock;
    Config config(clock, settings);
    GameContext context(clock, config);
    int code = kBadUsage;
    if (!config.Cancelled()) {
        CheckBudget budget;
        if (line.budgetSeconds)
            budget.seconds = *line.budgetSeconds;
        if (line.budgetStates)
            budget.states = *line.budgetStates;
        const CheckResult result = CheckLevel(context, line.checkLevelPath, false, budget);
        if (result.reason == "no level") {
            std::fprintf(stderr, "brindlewick: the level %s cannot be read\n", line.checkLevelPath.c_str());
        } else {
            std::printf("%s\n", DescribeResult(result).c_str());
            code = result.answer == CheckAnswer::Finishable      ? 0
                   : result.answer == CheckAnswer::NotFinishable ? 1
                                                                 : kUnknown;
            if (!line.routePath.empty() && result.answer == CheckAnswer::Finishable)
                WriteRouteScript(config, line, result.route);
        }
    }
    return code;
}

int RunOnScreen(const platform::CommandLine& line, const Settings& settings) {
    platform::SdlOptions options;
    // --windowed holds for this run only; the kept choice changes with Alt+Enter.
    options.windowed = line.windowed || !settings.fullScreen;
    options.recordPath = line.recordPath;
    options.title = WindowTitle();
    options.retryLabel = platform::Cp1251ToUtf8(Text("msg.retry"));
    options.cancelLabel = platform::Cp1251ToUtf8(Text("msg.cancel"));
    platform::SdlBackend backend(options);
    if (!backend.IsOk()) {
        std::fprintf(stderr,
                     "brindlewick: no display to open a window on (%s); run it on a desktop, or use "
                     "--headless\n",
                     backend.InitError().c_str());
        return kFailed;
    }
    return RunGame(backend, settings, [&backend](const Config& config) {
        backend.SetIcon(platform::ReadPngArgb(platform::NativePath(config.DataPath() + "icon.png")));
    });
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const platform::CommandLine line = platform::ParseCommandLine(arguments);
    if (!line.ok) {
        std::fprintf(stderr, "brindlewick: %s\nTry 'brindlewick --help'.\n", line.error.c_str());
        return kBadUsage;
    }
    if (line.help) {
        std::fputs(platform::UsageText().c_str(), stdout);
        return 0;
    }
    if (line.version) {
        std::fputs(platform::VersionText().c_str(), stdout);
        return 0;
    }
    if (line.seed)
        platform::SetFixedSeed(*line.seed);
    const std::string settingsPath = SettingsPath();
    Settings settings = LoadSettings(settingsPath);
    ChooseLanguage(line, settings, platform::FileExists(settingsPath));
    if (!line.checkLevelPath.empty())
        return RunCheck(line, settings);
    return line.headless ? RunHeadless(line, settings) : RunOnScreen(line, settings);
}
