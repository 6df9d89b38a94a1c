#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Geometry.h"
#include "support/TempDir.h"

// A whole headless run of the built program in a fresh folder holding only a cci.ini that points to the
// data folder; its standard error, exit code and screenshots are read back.
class FlowRunner {
  public:
    explicit FlowRunner(const std::string& dataFolder);

    struct Result {
        int exitCode = -1;
        std::string errors;  // standard error, UTF-8
        std::string output;  // standard output of RunProgram
    };
    // environment: assignments such as "LANG=en_GB.UTF-8" for the program (Russian C.UTF-8 by default).
    Result Run(const std::string& script, const std::string& options = "",
               const std::string& environment = "");
    // The program with these arguments (not a headless run), in the run's folder.
    Result RunProgram(const std::string& arguments);
    std::string ReadText(const std::string& name) const;
    // A file in the run's current folder (score.dat, saved games).
    void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) const {
        dir_.Write(name, bytes);
    }

    // A shot the script took, by the name given in the script; empty when it was not written.
    struct Shot {
        int width = 0;
        int height = 0;
        std::vector<uint32_t> rgb;  // 0xRRGGBB
        bool IsOk() const { return !rgb.empty(); }
        uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
    };
    Shot ReadShot(const std::string& name) const;
    std::string ShotPath(const std::string& name) const;
    // A state the script dumped, by the name given in the script; null when it was not written or is no JSON.
    nlohmann::json ReadDump(const std::string& name) const;

  private:
    TempDir dir_;
};

// A PNG picture; not ok when it cannot be read.
FlowRunner::Shot ReadPicture(const std::filesystem::path& path);

// A whole file's bytes; empty when it cannot be read.
std::string ReadText(const std::filesystem::path& path);

// A headless script written in order, each command a given time after the one before.
class Timeline {
  public:
    explicit Timeline(int startMs) : ms_(startMs) {}
    Timeline& Do(const std::string& command, int after = 200) {
        text_ += "at " + std::to_string(ms_) + " " + command + "\n";
        ms_ += after;
        return *this;
    }
    Timeline& Click(Point p, int after = 200) { return Do(PointCommand("click", p), after); }
    Timeline& Mouse(const char* action, Point p, int after) { return Do(PointCommand(action, p), after); }
    // Press, move in steps, release.
    Timeline& Drag(Point from, Point to, int steps) {
        Mouse("down", from, 20);
        for (int i = 1; i <= steps; ++i)
            Mouse("move", Point{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps},
                  20);
        return Mouse("up", to, 200);
    }
    // Holds a key for ms milliseconds.
    Timeline& Hold(const std::string& key, int ms) {
        return Do("key " + key + " down", ms).Do("key " + key + " up", 100);
    }
    const std::string& Text() const { return text_; }

  private:
    static std::string PointCommand(const char* action, Point p) {
        return std::string(action) + " " + std::to_string(p.x) + " " + std::to_string(p.y);
    }
    int ms_;
    std::string text_;
};

// Pixels that differ between two shots inside area.
int CountDifferences(const FlowRunner::Shot& a, const FlowRunner::Shot& b, Rect area);
// Pixels that are not black.
int CountLit(const FlowRunner::Shot& shot, Rect area);

// Button places read from a screen script: its INIT position plus each BUTTONBMP rectangle, so the flows
// follow the disc's layout.
class ScreenLayout {
  public:
    // origin: where the screen's parent lies on the screen.
    ScreenLayout(const std::filesystem::path& script, Point origin = {0, 0});
    bool IsOk() const { return !buttons_.empty(); }
    Point Origin() const { return origin_; }
    Point Centre(int id) const;
    bool Has(int id) const { return buttons_.count(id) != 0; }

  private:
    Point origin_;
    std::map<int, Rect> buttons_;
};
