#pragma once

#include <cstdint>
#include <vector>

#include "TestPictures.h"
#include "graphics/AnmFormat.h"

// .anm movies built in memory for the movie tests and benchmarks.
namespace testmovie {

struct MovieSpec {
    int32_t width = 8;
    int32_t height = 2;
    std::vector<std::vector<uint8_t>> frames;  // each frame's code
    std::vector<uint32_t> palette = testpic::IdentityPalette();
};

struct MovieLayout {
    uint32_t pictureHeaderBytes;
    uint32_t frameTableOffset;
    uint32_t frameDataOffset;
};

inline MovieLayout LayoutOf(const MovieSpec& spec) {
    const uint32_t pictureHeaderBytes = 40 + 4 * static_cast<uint32_t>(spec.palette.size());
    const uint32_t table = anm::kHeaderBytes + pictureHeaderBytes;
    return {pictureHeaderBytes, table,
            table + anm::kFrameEntryBytes * static_cast<uint32_t>(spec.frames.size())};
}

inline uint32_t StrideOf(int32_t width) {
    return (static_cast<uint32_t>(width) + 3) & ~3u;
}

// Header, picture header, frame table, frame data.
inline std::vector<uint8_t> Build(const MovieSpec& spec) {
    using testpic::Put16;
    using testpic::Put32;
    const MovieLayout layout = LayoutOf(spec);
    uint32_t dataBytes = 0;
    for (const auto& frame : spec.frames)
        dataBytes += static_cast<uint32_t>(frame.size());

    std::vector<uint8_t> out;
    Put16(out, 0);
    Put32(out, StrideOf(spec.width) * static_cast<uint32_t>(spec.height));
    Put16(out, 0);
    Put16(out, static_cast<uint32_t>(spec.frames.size()));
    Put16(out, layout.pictureHeaderBytes);
    Put32(out, layout.frameDataOffset);
    Put32(out, dataBytes);
    Put32(out, layout.frameTableOffset);

    testpic::BmpSpec picture;
    picture.width = spec.width;
    picture.height = spec.height;
    picture.coloursUsed = static_cast<uint32_t>(spec.palette.size());
    picture.palette = spec.palette;
    std::vector<uint8_t> info = testpic::InfoAndPixels(picture);  // no rows given: header and palette only
    out.insert(out.end(), info.begin(), info.end());

    uint32_t offset = 0;
    for (const auto& frame : spec.frames) {
        Put32(out, offset);
        Put32(out, static_cast<uint32_t>(frame.size()));
        Put32(out, 0);
        Put32(out, 0);
        offset += static_cast<uint32_t>(frame.size());
    }
    for (const auto& frame : spec.frames)
        out.insert(out.end(), frame.begin(), frame.end());
    return out;
}

inline void Fill(std::vector<uint8_t>& code, uint32_t count, uint8_t value) {
    code.push_back(static_cast<uint8_t>(count & 0xFF));
    code.push_back(static_cast<uint8_t>(count >> 8));
    code.push_back(value);
}

// 1 to 15 pixels.
inline void Literal(std::vector<uint8_t>& code, const uint8_t* pixels, size_t n) {
    code.push_back(pixels[0]);
    code.push_back(static_cast<uint8_t>(anm::kLiteralBase + n));
    code.insert(code.end(), pixels + 1, pixels + n);
}

// The code that turns the pixel area `before` into `after`: unchanged runs are skipped, runs of one value
// filled, the rest written literally. Pixel value 1 cannot be written (it marks an unchanged pixel).
inline std::vector<uint8_t> Encode(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after) {
    std::vector<uint8_t> code;
    size_t i = 0;
    const size_t n = after.size();
    while (i < n) {
        size_t run = 1;
        if (after[i] == before[i]) {
            while (i + run < n && after[i + run] == before[i + run] && run < anm::kMaxFillCount)
                ++run;
            Fill(code, static_cast<uint32_t>(run), anm::kUnchanged);
        } else {
            while (i + run < n && after[i + run] == after[i] && run < anm::kMaxFillCount)
                ++run;
            if (run >= 4) {
                Fill(code, static_cast<uint32_t>(run), after[i]);
            } else {
                run = 1;
                while (i + run < n && run < anm::kMaxLiteral && after[i + run] != before[i + run])
                    ++run;
                Literal(code, after.data() + i, run);
            }
        }
        i += run;
    }
    return code;
}

}  // namespace testmovie
