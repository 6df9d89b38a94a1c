/*
 * Converts text between code page 1251 and UTF-8 and raises code page 1251 letters to upper case.
 * Both conversions go through Unicode code points, one character at a time: bytes are looked up
 * and encoded one way, sequences decoded and looked up the other way. What has no counterpart is
 * left out without an error, so a caller that must notice a loss has to convert back and compare.
 * No state is kept between calls.
 */
#include "platform/Cp1251.h"

#include <array>
#include <cstdint>

namespace platform {
namespace {

// Code points of the bytes 0x80..0xBF; 0 marks the one undefined byte (0x98).
constexpr std::array<char32_t, 64> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // 0xB8
};

// The page has three parts: ASCII stands for itself, 0xC0..0xFF run in step with U+0410..U+044F,
// and the 64 bytes between need the table. So 0xE0 becomes 0x0410 + 0x20 = U+0430.
char32_t ByteToCodePoint(uint8_t byte) {
    if (byte < 0x80)
        return byte;
    if (byte >= 0xC0)
        return 0x0410 + (byte - 0xC0);
    return kUpperHalf[byte - 0x80];
}

// -1 when the code point has no byte.
int CodePointToByte(char32_t cp) {
    if (cp < 0x80)
        return static_cast<int>(cp);
    if (cp >= 0x0410 && cp <= 0x044F)
        return static_cast<int>(0xC0 + (cp - 0x0410));
    // The index gives the byte back: U+0401 stands at index 40, so it becomes 0x80 + 40 = 0xA8.
    // Skipping the zero entry means that 0x98 is never produced.
    for (size_t i = 0; i < kUpperHalf.size(); ++i) {
        if (kUpperHalf[i] != 0 && kUpperHalf[i] == cp)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

// Three bytes are enough because the largest code point ByteToCodePoint yields is U+2122. For
// example, U+0410 becomes 0xD0 0x90 and U+20AC becomes 0xE2 0x82 0xAC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[pos]; advances pos. Malformed input yields -1 and skips one byte.
int64_t DecodeUtf8(std::string_view text, size_t& pos) {
    const uint8_t lead = static_cast<uint8_t>(text[pos]);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        ++pos;
        return -1;
    }
    // A sequence cut off by the end of the text must be caught before the loop reads its following
    // bytes.
    if (pos + length > text.size()) {
        ++pos;
        return -1;
    }
    for (int i = 1; i < length; ++i) {
        const uint8_t next = static_cast<uint8_t>(text[pos + i]);
        // Only the lead byte is skipped, so a good character that begins inside the broken
        // sequence is still decoded on the next call.
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return -1;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    pos += length;
    return cp;
}

// Latin letters and the range 0xE0..0xFF lie 0x20 above their capitals, so 0xE0 becomes 0xC0. The
// remaining letters have no common distance and are paired one by one; bytes without a capital
// come back unchanged.
uint8_t UpperByte(uint8_t b) {
    if (b >= 'a' && b <= 'z')
        return b - 0x20;
    if (b >= 0xE0)
        return b - 0x20;
    switch (b) {
        case 0x90:
            return 0x80;  // ђ
        case 0x83:
            return 0x81;  // ѓ
        case 0x9A:
            return 0x8A;  // љ
        case 0x9C:
            return 0x8C;  // њ
        case 0x9D:
            return 0x8D;  // ќ
        case 0x9E:
            return 0x8E;  // ћ
        case 0x9F:
            return 0x8F;  // џ
        case 0xA2:
            return 0xA1;  // ў
        case 0xBC:
            return 0xA3;  // ј
        case 0xB4:
            return 0xA5;  // ґ
        case 0xB8:
            return 0xA8;  // ё
        case 0xBA:
            return 0xAA;  // є
        case 0xBF:
            return 0xAF;  // ї
        case 0xB3:
            return 0xB2;  // і
        case 0xBE:
            return 0xBD;  // ѕ
        default:
            return b;
    }
}

}  // namespace

std::string Cp1251ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char c : text) {
        const char32_t cp = ByteToCodePoint(static_cast<uint8_t>(c));
        // A zero code point from a nonzero byte marks the undefined 0x98, which is dropped; a real
        // NUL byte is kept.
        if (cp != 0 || c == '\0')
            AppendUtf8(out, cp);
    }
    return out;
}

std::string Utf8ToCp1251(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const int64_t cp = DecodeUtf8(text, pos);
        // DecodeUtf8 has already moved pos past the bad byte, so the loop still comes to an end.
        if (cp < 0)
            continue;
        const int byte = CodePointToByte(static_cast<char32_t>(cp));
        if (byte >= 0)
            out += static_cast<char>(byte);
    }
    return out;
}

// The cast to an unsigned byte matters where char is signed: a Cyrillic letter would otherwise be
// negative and miss the range tests.
char ToUpper1251(char c) {
    return static_cast<char>(UpperByte(static_cast<uint8_t>(c)));
}

std::string ToUpper1251(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = ToUpper1251(c);
    return out;
}

}  // namespace platform
