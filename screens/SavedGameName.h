#pragma once

#include <string>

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
std::string SavedGamePath(const std::string& gameName);
// True when path names a file that reads as a level document (XML whose root element is boot).
bool SavedGameReadable(const std::string& path);
// Tells the player, in a message box captioned "Внимание" (msg.attention), why a game was not saved or
// loaded; textId names the text in the tables.
void TellSavedGameProblem(const std::string& textId);
