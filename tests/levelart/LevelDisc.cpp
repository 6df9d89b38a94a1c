/*
 * Opens files of the built disc and decodes just enough of them for the tests to inspect.
 * Descriptions come from the scr folder as XML documents, pictures and movies from BMP as raw
 * bytes that are turned into top-down palette indices. Nothing here throws on a bad file by design
 * of its checks: an XML document comes back empty, and a picture or movie comes back with ok
 * false. Callers therefore test the result before using its pixels.
 */
#include "levelart/LevelDisc.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace levelart {

// The disc as the build draws and packs it (the test target depends on it), so the tests see what ships.
const std::filesystem::path& DiscFolder() {
    // The path is set once, but the check below runs on each call. It is an EXPECT because an
    // ASSERT cannot be used in a function that returns a value.
    static const std::filesystem::path folder = BW_DISC_DIR;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "scr" / "scene" / "Scenes.xml"))
        << "the data disc has not been drawn into " << folder;
    return folder;
}

// A file that cannot be opened gives an empty vector, which the size checks in LoadPicture and
// LoadMovie then turn down.
std::vector<uint8_t> ReadDiscFile(const std::string& discPath) {
    std::ifstream in(DiscFolder() / discPath, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool DiscFileExists(const std::string& discPath) {
    return std::filesystem::is_regular_file(DiscFolder() / discPath);
}

pugi::xml_document LoadXml(const std::string& name) {
    pugi::xml_document document;
    if (!document.load_file((DiscFolder() / "scr" / name).c_str())) {
        // A failed parse can leave part of the tree behind; clearing it keeps a broken file from
        // looking like a short one.
        document.reset();
    }
    return document;
}

bool Picture::IsClear(int x, int y) const {
    const uint8_t* c = palette[At(x, y)];
    return c[0] == 0 && c[1] == 0 && c[2] == 255;
}

Picture LoadPicture(const std::string& name) {
    Picture picture;
    std::vector<uint8_t> bytes = ReadDiscFile("BMP/" + name);
    // Reads a little-endian number without checking the range, so the size test below must come
    // before the first call.
    auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                     bytes[at + 3] << 24);
    };
    // The least size is 14 bytes of file header, 40 of info header and 256 palette entries of 4
    // bytes. Byte 28 holds the bits per pixel.
    if (bytes.size() < 54 + 1024 || bytes[0] != 'B' || bytes[1] != 'M' || bytes[28] != 8) {
        return picture;
    }
    picture.width = static_cast<int>(u32(18));
    picture.height = static_cast<int>(u32(22));
    // Stored rows are padded to a multiple of four bytes: width 5 takes 8, width 160 stays 160.
    const size_t stride = (static_cast<size_t>(picture.width) + 3) / 4 * 4;
    const size_t offset = u32(10);
    if (picture.width <= 0 || picture.height <= 0 || offset + stride * picture.height > bytes.size()) {
        return picture;
    }
    for (int i = 0; i < 256; ++i) {
        // The file stores blue, green, red; the palette here is red, green, blue.
        picture.palette[i][0] = bytes[54 + 4 * i + 2];
        picture.palette[i][1] = bytes[54 + 4 * i + 1];
        picture.palette[i][2] = bytes[54 + 4 * i];
    }
    picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        // Rows are stored bottom-up, so with height 3 the top row y 0 is read from stored row 2.
        const uint8_t* row = bytes.data() + offset + stride * (picture.height - 1 - y);
        std::copy(row, row + picture.width, picture.pixels.begin() + static_cast<size_t>(y) * picture.width);
    }
    picture.ok = true;
    return picture;
}

MovieHead LoadMovie(const std::string& name) {
    MovieHead movie;
    std::vector<uint8_t> bytes = ReadDiscFile("BMP/" + name);
    auto u16 = [&](size_t at) { return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8); };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    if (bytes.size() < 24 + 40 + 1024) {
        return movie;
    }
    const uint32_t pixelBytes = u32(2), frameData = u32(12), frameTable = u32(20);
    movie.frameCount = static_cast<int>(u16(8));
    Picture& p = movie.first;
    p.width = static_cast<int>(u32(24 + 4));
    p.height = static_cast<int>(u32(24 + 8));
    const size_t stride = (static_cast<size_t>(p.width) + 3) / 4 * 4;
    // The 16 bytes after frameTable must exist, because the first entry is read from there below.
    if (movie.frameCount < 1 || p.width <= 0 || p.height <= 0 || stride * p.height != pixelBytes ||
        frameTable + 16 > bytes.size()) {
        return movie;
    }
    for (int i = 0; i < 256; ++i) {
        for (int c = 0; c < 3; ++c) {
            p.palette[i][c] = bytes[24 + 40 + 4 * i + 2 - c];
        }
    }
    // The first frame's code paints every pixel: fill tokens (count, value) and literal runs.
    std::vector<uint8_t> stored(pixelBytes, 1);
    // The first table entry gives the code's offset from frameData and then its length.
    const size_t start = frameData + u32(frameTable), end = start + u32(frameTable + 4);
    size_t at = start, pixel = 0;
    while (at + 1 < end && end <= bytes.size()) {
        // A fill token is a 16-bit count, low byte first, and a value: bytes 10 01 07 in hex paint
        // 16 + 256 = 272 pixels with 7.
        if (bytes[at + 1] <= 0xF0) {
            size_t count = bytes[at] + 256u * bytes[at + 1];
            for (size_t k = 0; k < count && pixel < stored.size(); ++k) {
                stored[pixel++] = bytes[at + 2];
            }
            at += 3;
        } else {
            // In a literal run the first pixel stands before the marker and the rest after it: 05
            // F3 06 07 gives n = 3, pixels 5, 6, 7, and a step of 4 bytes.
            size_t n = bytes[at + 1] - 0xF0u;
            for (size_t k = 0; k < n && pixel < stored.size(); ++k) {
                stored[pixel++] = k == 0 ? bytes[at] : bytes[at + 1 + k];
            }
            at += n + 1;
        }
    }
    p.pixels.resize(static_cast<size_t>(p.width) * p.height);
    for (int y = 0; y < p.height; ++y) {
        const uint8_t* row = stored.data() + stride * (p.height - 1 - y);
        std::copy(row, row + p.width, p.pixels.begin() + static_cast<size_t>(y) * p.width);
    }
    // True only if the tokens filled the whole frame, row padding included.
    p.ok = pixel == stored.size();
    return movie;
}

std::vector<pugi::xml_node> Elements(const pugi::xml_document& document, const char* element) {
    std::vector<pugi::xml_node> found;
    // The leading slashes find the element at any depth. The nodes returned point into the
    // document, so it must outlive them.
    for (const pugi::xpath_node& node : document.select_nodes((std::string("//") + element).c_str())) {
        found.push_back(node.node());
    }
    return found;
}

}  // namespace levelart
