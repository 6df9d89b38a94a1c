#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A small picture of a saved level, drawn when the player saves it and kept beside the game's file, so the
// saved-games list can show what each game looks like. The list treats a missing or damaged picture as none.
struct LevelPicture {
    static constexpr int kScale = 5;
    static constexpr int kWidth = 800 / kScale;
    static constexpr int kHeight = 600 / kScale;

    int width = 0;
    int height = 0;
    // 5:6:5 pixels, rows top-down.
    std::vector<uint16_t> pixels;

    bool IsEmpty() const { return pixels.empty(); }
};

// The picture of a saved game lies beside it as "<path>.png"; the list only shows files ending in ".cci".
std::string LevelPicturePath(const std::string& savedGamePath);
// Each pixel of the result is the average of a scale by scale block of the source (5:6:5, rows top-down);
// columns and rows left over at the right and bottom are dropped.
LevelPicture ShrinkPicture(const uint16_t* pixels, int width, int height, int scale);
// Written beside the saved game through a temporary file, so a failed write keeps the old picture.
bool WriteLevelPicture(const std::string& savedGamePath, const LevelPicture& picture);
// Empty when the file is missing, damaged or not of the saved size.
LevelPicture ReadLevelPicture(const std::string& savedGamePath);
