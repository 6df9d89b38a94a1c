/*
 * Reads, updates, ranks and saves a table of results held as fixed-size little-endian records.
 * Reading and writing share the byte layout given by the offsets below, and Add clips new text to
 * what a record can hold. Add and a complete Read both end by sorting, and BestScore depends on
 * that order because it takes the front entry.
 */
#include "resources/ScoreTable.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/Cp1251.h"
#include "platform/Files.h"

namespace {

constexpr int kHeaderBytes = 8;
constexpr size_t kTextChars = 20;
constexpr size_t kNameOffset = 0;
constexpr size_t kSceneOffset = 21;
// The two 21-byte text fields end at 42 and two reserved bytes follow, so the score fills bytes 44
// to 47 of the 48-byte record.
constexpr size_t kScoreOffset = 44;

// Built from shifts, so the result does not depend on the machine's byte order: 2C 01 00 00 gives
// 44 + 256 = 300.
int32_t ReadInt32(const uint8_t* bytes) {
    const uint32_t value = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
    return static_cast<int32_t>(value);
}

void WriteInt32(uint8_t* bytes, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
}

// A text field: the characters before its 0 byte, never more than 20 even when the terminator is missing.
std::string ReadText(const uint8_t* field) {
    size_t length = 0;
    while (length < kTextChars && field[length] != 0)
        ++length;
    return std::string(reinterpret_cast<const char*>(field), length);
}

void WriteText(uint8_t* field, const std::string& text) {
    // Writes no terminator: the field must already be zeroed, and its 21st byte then ends a full
    // 20-character text.
    std::memcpy(field, text.data(), std::min(text.size(), kTextChars));
}

std::string Clip(const std::string& text) {
    return text.substr(0, std::min(text.size(), kTextChars));
}

}  // namespace

void ScoreTable::Read(const std::string& fileName) {
    entries_.clear();
    platform::File file = platform::File::OpenRead(fileName);
    if (!file.IsOpen())
        return;
    std::array<uint8_t, kHeaderBytes> header{};
    if (file.Read(header.data(), header.size()) != header.size())
        return;
    if (header[0] != 'B' || header[1] != 'P' || header[2] != 0)
        return;
    // A negative count makes the loop below run zero times, leaving the table empty.
    const int32_t count = ReadInt32(header.data() + 4);
    // Records are read one by one, so a damaged count costs no memory beyond the records present.
    std::array<uint8_t, kRecordBytes> record{};
    for (int32_t i = 0; i < count; ++i) {
        if (file.Read(record.data(), record.size()) != record.size())
            return;  // a truncated file keeps its complete records, unsorted
        entries_.push_back(ScoreEntry{ReadText(record.data() + kNameOffset),
                                      ReadText(record.data() + kSceneOffset),
                                      ReadInt32(record.data() + kScoreOffset)});
    }
    Sort();
}

bool ScoreTable::Write(const std::string& fileName) const {
    // The zero fill supplies the text terminators and the reserved bytes, which nothing below
    // writes.
    std::vector<uint8_t> bytes(kHeaderBytes + entries_.size() * kRecordBytes, 0);
    bytes[0] = 'B';
    bytes[1] = 'P';
    WriteInt32(bytes.data() + 4, static_cast<int32_t>(entries_.size()));
    uint8_t* record = bytes.data() + kHeaderBytes;
    for (const ScoreEntry& entry : entries_) {
        WriteText(record + kNameOffset, entry.name);
        WriteText(record + kSceneOffset, entry.scene);
        WriteInt32(record + kScoreOffset, entry.score);
        record += kRecordBytes;
    }
    return platform::WriteFileAtomically(fileName, bytes.data(), bytes.size());
}

bool ScoreTable::IsHighScore(int32_t score) const {
    // With 20 or more entries the score must beat the best one: against a best of 500, 500 fails
    // and 501 passes. With 19 entries even 0 passes.
    return score > BestScore() || entries_.size() < static_cast<size_t>(kHighScoreRows);
}

void ScoreTable::Add(const std::string& upperName, const std::string& scene, int32_t score) {
    // Kept as the file will keep them, so a name matches itself again after a write and a read.
    const std::string name = Clip(upperName);
    const std::string sceneName = Clip(scene);
    bool matched = false;
    for (ScoreEntry& entry : entries_) {
        // Only the stored name is raised to upper case here, so the caller has to pass its name in
        // upper case already.
        if (platform::ToUpper1251(entry.name) == name && entry.scene == sceneName) {
            // The new score replaces the old one even when it is lower.
            entry.score = score;
            matched = true;
        }
    }
    if (!matched)
        entries_.push_back(ScoreEntry{name, sceneName, score});
    Sort();
}

void ScoreTable::Sort() {
    // The strict comparison and the stable sort together keep equal scores in their earlier order.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const ScoreEntry& a, const ScoreEntry& b) { return a.score > b.score; });
}
