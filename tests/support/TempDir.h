#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A fresh temporary folder, removed with the object. With enter set it is also the current directory
// while the object lives (cci.ini, score.dat and GAMES are looked for there).
class TempDir {
  public:
    explicit TempDir(bool enter = false);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Path of a file inside, as a string ending without separator.
    std::string File(const std::string& relative) const;
    // The folder as a game path ending in a separator.
    std::string Folder() const;
    void Write(const std::string& relative, const std::string& bytes) const;
    void Write(const std::string& relative, const std::vector<uint8_t>& bytes) const;

  private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
    bool entered_ = false;
};
