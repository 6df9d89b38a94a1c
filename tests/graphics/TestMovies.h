#pragma once

#include <cstdint>
#include <vector>

#include "TestPictures.h"
#include "formats/Anm.h"

// .anm movies built in memory for the movie tests and benchmarks.
namespace testmovie {

struct MovieSpec {
    int32_t width = 8;
    int32_t height = 2;
    std::vector<std::vector<uint8_t>> frames;  // each frame's code
    std::vector<uint32_t> palette = testpic::IdentityPalette();
};

// Both offsets count from the start of the movie.
struct MovieLayout {
    uint32_t pictureHeaderBytes;
    uint32_t frameTableOffset;
    uint32_t frameDataOffset;
};

// With 256 palette entries the picture header takes 40 + 4 x 256 = 1064 bytes. The order of the
// parts here must match the order in which Build appends them.
inline MovieLayout LayoutOf(const MovieSpec& spec) {
    const uint32_t pictureHeaderBytes = 40 + 4 * static_cast<uint32_t>(spec.palette.size());
    const uint32_t table = anm::kHeaderBytes + pictureHeaderBytes;
    return {pictureHeaderBytes, table,
            table + anm::kFrameEntryBytes * static_cast<uint32_t>(spec.frames.size())};
}

// Rounds a row up to a multiple of four bytes: width 8 stays 8, width 9 becomes 12.
inline uint32_t StrideOf(int32_t width) {
    return (static_cast<uint32_t>(width) + 3) & ~3u;
}

// Header, picture header, frame table, frame data.
inline std::vector<uint8_t> Build(const MovieSpec& spec) {
    testpic::BmpSpec picture;
    picture.width = spec.width;
    picture.height = spec.height;
    picture.coloursUsed = static_cast<uint32_t>(spec.palette.size());
    picture.palette = spec.palette;
    // No rows given: the info header and palette only.
    return anm::Assemble(testpic::InfoAndPixels(picture),
                         StrideOf(spec.width) * static_cast<uint32_t>(spec.height), spec.frames);
}

// The count goes low byte first: 300 is written as 0x2C, 0x01, then the value.
inline void Fill(std::vector<uint8_t>& code, uint32_t count, uint8_t value) {
    code.push_back(static_cast<uint8_t>(count & 0xFF));
    code.push_back(static_cast<uint8_t>(count >> 8));
    code.push_back(value);
}

}  // namespace testmovie
