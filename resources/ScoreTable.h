#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The table of results kept in "score.dat": "BP", 0, a reserved byte, a signed count, then 48-byte records
// {name[21], scene[21], reserved[2], score}. Sorted by score, highest first, equal scores in file order.
struct ScoreEntry {
    std::string name;
    std::string scene;
    int32_t score = 0;
};

class ScoreTable {
  public:
    static constexpr int kRecordBytes = 48;
    static constexpr int kHighScoreRows = 20;

    // A missing or damaged file gives the complete entries read before the damage, or none.
    void Read(const std::string& fileName);
    // Written to a new file and renamed over the old one; false when it could not be written.
    bool Write(const std::string& fileName) const;

    bool IsHighScore(int32_t score) const;
    // Records score for the player on the scene (updating every entry of that name and scene), then sorts.
    void Add(const std::string& upperName, const std::string& scene, int32_t score);

    const std::vector<ScoreEntry>& Entries() const { return entries_; }
    int32_t BestScore() const { return entries_.empty() ? 0 : entries_.front().score; }

  private:
    void Sort();
    std::vector<ScoreEntry> entries_;
};
