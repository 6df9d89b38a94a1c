#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The level check's answer for a saved game, kept beside it as "<path>.check" (the saved-games list shows
// only files ending in ".cci"). The file names the answer and the fingerprint of the game file it was found
// for, so that a game saved again, or swapped with an older version, reads as never checked.
enum class CheckMark { None, Finishable, NotFinishable, Unknown };

std::string CheckMarkPath(const std::string& savedGamePath);
// A fingerprint of a game file's bytes.
uint64_t LevelFingerprint(std::string_view bytes);
// None when there is no mark, when it cannot be read, or when it was found for other bytes than the game
// file's.
CheckMark ReadCheckMark(const std::string& savedGamePath);
// The mark for the game whose file held bytes when it was checked; false when it cannot be written.
bool WriteCheckMark(const std::string& savedGamePath, std::string_view bytes, CheckMark mark);
