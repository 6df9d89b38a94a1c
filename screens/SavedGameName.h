#pragma once

#include <string>
#include <vector>

class Config;

namespace platform {
class Backend;
}

// A saved game is a file in the games folder named after the game. A game name is whatever the player
// typed, so it passes through this mapping before it meets the file system (names are code page 1251):
// - control characters (below 32, and 127) and bytes without a Unicode letter are dropped;
// - the path separators / and \ become _;
// - spaces and dots are trimmed from both ends, so "." and ".." vanish and no name hides its file;
// - the name is cut to kMaxSavedGameName characters, which keeps the UTF-8 file name far below the
//   system's limit.
// An empty result means the name is refused.
constexpr size_t kMaxSavedGameName = 60;

std::string SavedGameFileName(const std::string& gameName);
// The games folder followed by the mapped name and ".cci"; empty when the name is refused.
std::string SavedGamePath(const Config& config, const std::string& gameName);
// The names of the saved games in the games folder, in the saved-games list's order. Only names that lead
// back to their own file are listed: a file whose name the save mapping would change (one made outside the
// game) could be neither loaded nor overwritten by that name.
std::vector<std::string> ListedSavedGames(const Config& config);
// Older versions of a saved game lie beside it as "<path>.1" (the newest) to "<path>.5".
constexpr int kKeptVersions = 5;
std::string SavedGameVersionPath(const std::string& savedGamePath, int version);
// Swaps a saved game with its newest older version; a second swap undoes the first. False without one.
bool SwapWithPreviousVersion(const std::string& savedGamePath);
// Files the constructor keeps for itself beside the saved games (the copy of an unsaved level); their
// names never end in ".cci", so the saved-games list does not show them.
std::string ConstructorFilePath(const Config& config, const std::string& fileName);
// The copy of the level being built that survives the program.
std::string AutosavePath(const Config& config);
// True when path names a file that reads as a level document (XML whose root element is boot).
bool SavedGameReadable(const std::string& path);
// Tells the player, in a message box captioned "Внимание" (msg.attention), why a game was not saved or
// loaded; textId names the text in the tables.
void TellSavedGameProblem(platform::Backend& platform, const std::string& textId);
