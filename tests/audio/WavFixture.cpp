/*
 * Fills the ramp sample by sample, wrapping from 32767 back to 1.
 */
#include "WavFixture.h"

std::vector<uint8_t> Ramp16(uint32_t frames) {
    std::vector<int16_t> samples(frames);
    for (uint32_t i = 0; i < frames; ++i)
        samples[i] = static_cast<int16_t>(i % 32767 + 1);
    return Samples16(samples);
}
