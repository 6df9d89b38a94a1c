#pragma once

#include <string>

class Config;
struct Route;

// The saved-games list's name of the level file at path: it must lie in the games folder and be listed
// there. Empty otherwise.
std::string ListedGameName(const Config& config, const std::string& levelPath);

// A headless script (at the default tick) that starts at the title, loads the saved game gameName through
// the saved-games list into the constructor, starts its run with the Hero the selection offers first and
// plays the route's keys, then waits for the results card. Empty when the game is not listed or the
// screens' scripts cannot be read.
std::string TitleRouteScript(const Config& config, const Route& route, const std::string& gameName);
