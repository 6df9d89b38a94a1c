#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The level content of the data disc drawn by the build.
namespace levelart {

const std::filesystem::path& DiscFolder();
// A file written by the builders, read whole; empty when missing.
std::vector<uint8_t> ReadDiscFile(const std::string& discPath);
bool DiscFileExists(const std::string& discPath);
// An XML file under scr/; the document is empty (no root) when it does not parse.
pugi::xml_document LoadXml(const std::string& name);

// An 8-bit picture read from BMP/.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;   // rows top-down
    uint8_t palette[256][3] = {};  // red, green, blue
    bool ok = false;

    uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    bool IsClear(int x, int y) const;  // the pixel's colour is pure blue
};
Picture LoadPicture(const std::string& name);

// An .anm movie from BMP/: its picture size, frame count, palette and the first frame decoded.
struct MovieHead {
    int frameCount = 0;
    Picture first;
};
MovieHead LoadMovie(const std::string& name);

// Attribute values of every element named `element` anywhere in the document.
std::vector<pugi::xml_node> Elements(const pugi::xml_document& document, const char* element);

}  // namespace levelart
