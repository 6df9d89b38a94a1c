#pragma once

#include <string>

class GameApp;

// The game at this moment as JSON, for the headless "dump" line: the open script screens bottom to top,
// and, while a level is loaded, the level, the run's tallies, the Hero and every placed object in level
// coordinates (x from the level's left edge, y a height above the screen's bottom edge).
std::string DescribeGame(const GameApp& game);
