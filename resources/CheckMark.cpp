/*
 * Ties a check's answer to the exact bytes it was computed from, as one line holding a word and a
 * hash. Writing hashes the bytes passed in, while reading hashes the game file again and wants the
 * whole line to match. Both share the name table and formatter, so changing either turns existing
 * marks into None.
 */
#include "resources/CheckMark.h"

#include <cstdio>
#include <vector>

#include "platform/Files.h"

namespace {

struct MarkName {
    CheckMark mark;
    const char* name;
};

constexpr MarkName kMarkNames[] = {{CheckMark::Finishable, "finishable"},
                                   {CheckMark::NotFinishable, "not-finishable"},
                                   {CheckMark::Unknown, "unknown"}};

// Zero-padded to sixteen digits, plus the terminator: 255 gives "00000000000000ff".
std::string FingerprintText(uint64_t fingerprint) {
    char text[17];
    std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(fingerprint));
    return text;
}

}  // namespace

std::string CheckMarkPath(const std::string& savedGamePath) {
    return savedGamePath + ".check";
}

uint64_t LevelFingerprint(std::string_view bytes) {
    uint64_t hash = 1469598103934665603ull;
    for (const char byte : bytes) {
        // The cast stops bytes from 0x80 up being sign-extended where char is signed, which would
        // change the hash between platforms.
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ull;
    }
    return hash;
}

CheckMark ReadCheckMark(const std::string& savedGamePath) {
    const auto mark = platform::ReadWholeFile(CheckMarkPath(savedGamePath));
    const auto game = platform::ReadWholeFile(savedGamePath);
    if (!mark || !game)
        return CheckMark::None;
    const std::string text(mark->begin(), mark->end());
    const std::string fingerprint = FingerprintText(
        LevelFingerprint(std::string_view(reinterpret_cast<const char*>(game->data()), game->size())));
    for (const MarkName& known : kMarkNames) {
        if (text == std::string(known.name) + " " + fingerprint + "\n")
            return known.mark;
    }
    return CheckMark::None;
}

bool WriteCheckMark(const std::string& savedGamePath, std::string_view bytes, CheckMark mark) {
    for (const MarkName& known : kMarkNames) {
        if (known.mark != mark)
            continue;
        const std::string text =
            std::string(known.name) + " " + FingerprintText(LevelFingerprint(bytes)) + "\n";
        return platform::WriteFileAtomically(CheckMarkPath(savedGamePath), text.data(), text.size());
    }
    // Reached for CheckMark::None, which has no table entry; nothing is written.
    return false;
}
