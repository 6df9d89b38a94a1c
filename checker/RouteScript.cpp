#include "checker/RouteScript.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "checker/Route.h"
#include "platform/Cp1251.h"
#include "platform/Files.h"
#include "platform/Geometry.h"
#include "resources/Config.h"
#include "screens/SavedGameName.h"
#include "screens/SavedGamesScreen.h"
#include "screens/TitleScreen.h"
#include "ui/Script.h"

namespace {

// The moments of the way from the title to the run, as the screens take them at the default tick: the
// intro is skipped, the list opens, a row is chosen (after a page turn per page before it), the game is
// loaded, and two Enters start the run from the constructor through the Hero selection.
constexpr uint32_t kSkipIntroMs = 2000;
constexpr uint32_t kOpenListMs = 2500;
constexpr uint32_t kChooseRowMs = 2900;
// A multiple of the tick, so that the run starts as many ticks later as the pages turned.
constexpr uint32_t kPageTurnMs = 160;
constexpr uint32_t kLoadMs = 3050;
constexpr uint32_t kPlayMs = 3650;
constexpr uint32_t kChooseHeroMs = 3950;
// The second Enter is taken in the tick at this clock reading, which starts the run.
constexpr uint32_t kRunStartMs = 3952;
// Long enough for the finish and the results card that follows it.
constexpr uint32_t kResultsWaitMs = 5000;

// The centre of button id in a screen script, in screen coordinates (the screen at origin).
bool ButtonCentre(const Config& config, const std::string& scriptName, int id, Point& centre) {
    std::vector<ScriptCommand> commands;
    if (!script::Load(&config, scriptName, commands))
        return false;
    Point origin{0, 0};
    for (const ScriptCommand& command : commands) {
        const auto number = [&command](int index) { return command.args[static_cast<size_t>(index)].number; };
        if (command.command == script::kInit && command.ArgCount() >= 2)
            origin = Point{number(0), number(1)};
        if (command.command == script::kButtonBmp && command.ArgCount() >= 6 && number(1) == id) {
            centre = Point{origin.x + number(2) + number(4) / 2, origin.y + number(3) + number(5) / 2};
            return true;
        }
    }
    return false;
}

std::string Line(uint32_t at, const std::string& what) {
    return "at " + std::to_string(at) + " " + what + "\n";
}

std::string Click(uint32_t at, Point p) {
    return Line(at, "click " + std::to_string(p.x) + " " + std::to_string(p.y));
}

}  // namespace

std::string ListedGameName(const Config& config, const std::string& levelPath) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path level = fs::weakly_canonical(fs::path(levelPath), error);
    const fs::path games = fs::weakly_canonical(fs::path(platform::NativePath(config.GamesFolder())), error);
    if (error || level.parent_path() != games || level.extension() != ".cci")
        return {};
    const std::string name = platform::ToUpper1251(platform::Utf8ToCp1251(level.stem().string()));
    const std::vector<std::string> listed = ListedSavedGames(config);
    return std::find(listed.begin(), listed.end(), name) != listed.end() ? name : std::string();
}

std::string TitleRouteScript(const Config& config, const Route& route, const std::string& gameName) {
    const std::vector<std::string> listed = ListedSavedGames(config);
    const auto found = std::find(listed.begin(), listed.end(), gameName);
    Point loadButton;
    Point okButton;
    Point pageDown;
    if (gameName.empty() || found == listed.end() ||
        !ButtonCentre(config, "title.scr", TitleScreen::kLoadButton, loadButton) ||
        !ButtonCentre(config, "load.scr", SavedGamesScreen::kOkButton, okButton) ||
        !ButtonCentre(config, "load.scr", SavedGamesScreen::kPageDownButton, pageDown))
        return {};
    const int index = static_cast<int>(found - listed.begin());
    const int pages = index / SavedGamesScreen::kRowsShown;
    const Rect row = SavedGamesScreen::RowArea(index % SavedGamesScreen::kRowsShown);
    std::string script = "# From the title: load the saved game, start its run and play the found route.\n";
    script += Line(kSkipIntroMs, "char 32") + Click(kOpenListMs, loadButton);
    uint32_t shift = 0;
    for (int page = 0; page < pages; ++page, shift += kPageTurnMs)
        script += Click(kChooseRowMs + shift, pageDown);
    script += Click(kChooseRowMs + shift, Point{(row.left + row.right) / 2, (row.top + row.bottom) / 2});
    script += Click(kLoadMs + shift, okButton) + Line(kPlayMs + shift, "char 13") +
              Line(kChooseHeroMs + shift, "char 13");
    const uint32_t runStart = kRunStartMs + shift;
    script += route.ScriptLines(runStart);
    // A key let go again holds the game open until the results card has shown.
    script += Line(runStart + route.lengthMs + kResultsWaitMs, "key right up");
    return script;
}
