/*
 * Assembles WAV files as byte vectors, from the inside out: samples become a payload, payloads
 * become chunks, and the chunks are joined behind a RIFF header. Sizes and alignment are
 * consistent unless the caller overrides them, which is how the tests get broken files.
 */
#include "WavFixture.h"

namespace {

// Low byte first, as RIFF stores numbers: 0x1234 becomes 34 12. Bits above 16 are dropped.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

WavChunk FormatChunk(const PcmLayout& layout) {
    // Bytes in one frame: 2 channels * 16 bits / 8 = 4. An override also changes the byte rate
    // written below.
    const uint16_t align =
        layout.blockAlign.value_or(static_cast<uint16_t>(layout.channels * layout.bits / 8));
    WavChunk chunk{"fmt ", {}, std::nullopt};
    Put16(chunk.payload, layout.formatTag);
    Put16(chunk.payload, layout.channels);
    Put32(chunk.payload, layout.rate);
    Put32(chunk.payload, layout.rate * align);
    Put16(chunk.payload, align);
    Put16(chunk.payload, layout.bits);
    return chunk;
}

WavChunk DataChunk(std::vector<uint8_t> samples) {
    return WavChunk{"data", std::move(samples), std::nullopt};
}

std::vector<uint8_t> RiffWave(const std::vector<WavChunk>& chunks) {
    std::vector<uint8_t> body{'W', 'A', 'V', 'E'};
    for (const WavChunk& chunk : chunks) {
        body.insert(body.end(), chunk.id.begin(), chunk.id.end());
        Put32(body, chunk.declaredSize.value_or(static_cast<uint32_t>(chunk.payload.size())));
        body.insert(body.end(), chunk.payload.begin(), chunk.payload.end());
        // Chunks start at even offsets. The pad byte is left out of the chunk's own size but
        // counted in the RIFF size.
        if (chunk.payload.size() % 2 != 0)
            body.push_back(0);
    }
    std::vector<uint8_t> file{'R', 'I', 'F', 'F'};
    Put32(file, static_cast<uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

std::vector<uint8_t> SimpleWav(const PcmLayout& layout, const std::vector<uint8_t>& samples) {
    return RiffWave({FormatChunk(layout), DataChunk(samples)});
}

std::vector<uint8_t> Samples16(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> bytes;
    for (int16_t s : samples)
        Put16(bytes, static_cast<uint16_t>(s));
    return bytes;
}

std::vector<uint8_t> Ramp16(uint32_t frames) {
    std::vector<int16_t> samples(frames);
    for (uint32_t i = 0; i < frames; ++i)
        samples[i] = static_cast<int16_t>(i % 32767 + 1);
    return Samples16(samples);
}
