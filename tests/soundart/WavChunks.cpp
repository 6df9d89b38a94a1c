/*
 * Walks a WAV image in memory chunk by chunk and gives back either its samples or the reason for
 * refusing it. A refusal leaves ok false, and ok turns true only after the data chunk has been
 * copied, so a caller has to test it before using the rest. The format must come before the data
 * because its block size is needed to check the data's length. The peak, seam and step figures are
 * worked out later from the interleaved samples.
 */
#include "soundart/WavChunks.h"

#include <algorithm>
#include <cstdlib>

namespace soundart {
namespace {

// Does no bounds check: the caller makes sure that four bytes are there. The top byte is made
// unsigned before the shift, so that values from 0x80 do not run into the sign bit of an int.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                                 static_cast<uint32_t>(b[at + 3]) << 24);
}

uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

bool Is(const std::vector<uint8_t>& b, size_t at, const char* id) {
    return std::equal(id, id + 4, b.begin() + static_cast<std::ptrdiff_t>(at));
}

WavInfo Refuse(const std::string& why) {
    WavInfo info;
    info.error = why;
    return info;
}

}  // namespace

int WavInfo::Peak() const {
    int peak = 0;
    for (int16_t s : samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return peak;
}

int WavInfo::SeamJump() const {
    int jump = 0;
    const size_t frames = Frames();
    for (int c = 0; frames > 0 && c < channels; ++c) {
        // Both samples widen to int before the subtraction, so -32768 against 32767 gives 65535
        // without wrapping.
        jump = std::max(jump, std::abs(samples[(frames - 1) * channels + c] - samples[c]));
    }
    return jump;
}

int WavInfo::OrdinaryStep() const {
    std::vector<int> steps;
    for (size_t i = channels; i < samples.size(); ++i) {
        steps.push_back(std::abs(samples[i] - samples[i - channels]));
    }
    if (steps.empty()) {
        return 0;
    }
    // The index stays below the count: 200 steps give 198, a single step gives 0. nth_element then
    // places that one value without sorting the rest.
    auto at = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100);
    std::nth_element(steps.begin(), at, steps.end());
    return *at;
}

WavInfo ReadWav(const std::vector<uint8_t>& b) {
    if (b.size() < 12 || !Is(b, 0, "RIFF") || !Is(b, 8, "WAVE")) {
        return Refuse("not a RIFF WAVE file");
    }
    // The sum is made in 64 bits, so a size near the 32-bit limit cannot wrap round and match a
    // small file.
    if (U32(b, 4) + 8ull != b.size()) {
        return Refuse("the RIFF size does not match the file");
    }
    WavInfo info;
    bool format = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint64_t size = U32(b, at + 4);
        const size_t body = at + 8;
        if (body + size > b.size()) {
            return Refuse("a chunk runs past the end of the file");
        }
        if (Is(b, at, "fmt ")) {
            if (size < 16) {
                return Refuse("the format chunk is short");
            }
            info.formatTag = U16(b, body);
            info.channels = U16(b, body + 2);
            info.rate = static_cast<int>(U32(b, body + 4));
            info.byteRate = static_cast<int>(U32(b, body + 8));
            info.blockAlign = U16(b, body + 12);
            info.bits = U16(b, body + 14);
            if (info.formatTag != 1) {
                return Refuse("not PCM");
            }
            // At least one channel and a matching block size also keep the division in the data
            // branch from being by zero.
            if (info.channels < 1 || info.bits != 16 || info.blockAlign != 2 * info.channels ||
                info.byteRate != info.rate * info.blockAlign) {
                return Refuse("the format fields disagree");
            }
            format = true;
        } else if (Is(b, at, "data")) {
            if (!format) {
                return Refuse("data before the format");
            }
            if (size % info.blockAlign != 0) {
                return Refuse("the data is not a whole number of frames");
            }
            info.samples.resize(size / 2);
            for (size_t i = 0; i < info.samples.size(); ++i) {
                info.samples[i] = static_cast<int16_t>(U16(b, body + 2 * i));
            }
            info.ok = true;
            return info;
        }
        // Steps over the uncounted pad byte of an odd body: a body at 44 with 5 bytes puts the
        // next chunk at 50.
        at = body + size + (size & 1);
    }
    return Refuse(format ? "no data chunk" : "no format chunk");
}

}  // namespace soundart
