/*
 * Opens a packed archive, looks its entries up by name and copies their data out, and builds such
 * archives in memory. The constructor reads the whole directory into directory_ and sets ok_ last,
 * so after a failed open the lookups find nothing. Find turns a name into an index, Record turns
 * that into directory bytes, and Read fetches the data from file_. The position of file_ is shared
 * with users of File(), and Read moves it, so a streaming reader has to seek again afterwards.
 */
#include "formats/LibArchive.h"

#include <cstdio>
#include <cstring>
#include <limits>

namespace {

constexpr int kCountAt = 4;
constexpr int kDirectoryAt = 8;
constexpr int kRecordOffsetAt = 100;
constexpr int kRecordSizeAt = 104;
constexpr char kMagic[4] = {'B', 'L', 'I', 'B'};

uint32_t LoadU32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

void StoreU32(uint8_t* bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

// An early return leaves ok_ false, which makes Count give 0, Find give -1 and Record give null. A
// file that does not open is not reported, while a damaged one is.
LibArchive::LibArchive(const std::string& fileName, const std::string& folder) : path_(folder + fileName) {
    file_ = platform::File::OpenRead(path_);
    if (!file_.IsOpen())
        return;
    const int64_t length = file_.Length();
    length_ = length;
    uint8_t header[kHeaderBytes];
    if (length < kHeaderBytes || file_.Read(header, sizeof header) != sizeof header) {
        ReportDamage("its header is cut short");
        return;
    }

    // The stored number is unsigned, so a count of 0x80000000 or more turns negative here and is
    // refused below.
    const int32_t count = static_cast<int32_t>(LoadU32(header + kCountAt));
    const int64_t directoryAt = LoadU32(header + kDirectoryAt);
    if (count < 0) {
        ReportDamage("its entry count is negative");
        return;
    }
    // Checked before allocating: a damaged count must not make us reserve gigabytes.
    const int64_t directoryBytes = static_cast<int64_t>(count) * kRecordBytes;
    if (directoryAt + directoryBytes > length || file_.Seek(directoryAt) != directoryAt) {
        ReportDamage("its directory runs past the end of the file");
        return;
    }

    directory_.resize(static_cast<size_t>(directoryBytes));
    if (file_.Read(directory_.data(), directory_.size()) != directory_.size()) {
        ReportDamage("its directory cannot be read");
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t* name = directory_.data() + static_cast<size_t>(i) * kRecordBytes;
        // Find and NameOf treat a name as a C string, so without a zero inside its 100 bytes they
        // would read on into the offset and size fields.
        if (std::memchr(name, 0, kNameBytes) == nullptr) {
            ReportDamage("a name in its directory has no end");
            return;
        }
    }
    count_ = count;
    ok_ = true;
}

void LibArchive::ReportDamage(const std::string& reason, int index) const {
    std::string path = path_;
    for (char& c : path) {
        if (c == '\\')
            c = '/';
    }
    if (index < 0) {
        std::fprintf(stderr, "archive \"%s\" is damaged: %s\n", path.c_str(), reason.c_str());
    } else {
        std::fprintf(stderr, "archive \"%s\": entry \"%s\" is damaged: %s\n", path.c_str(),
                     NameOf(index).c_str(), reason.c_str());
    }
}

bool LibArchive::IsIntact(int index) const {
    const uint8_t* record = Record(index);
    if (record == nullptr)
        return false;
    // Both fields are widened to 64 bits, so their sum cannot wrap back under length_. In a
    // 1000-byte archive an entry of 100 bytes at offset 900 passes and one of 101 does not.
    const int64_t offset = LoadU32(record + kRecordOffsetAt);
    const int64_t size = LoadU32(record + kRecordSizeAt);
    if (offset + size <= length_)
        return true;
    ReportDamage("its " + std::to_string(size) + " bytes at offset " + std::to_string(offset) +
                     " run past the end of the archive (" + std::to_string(length_) + " bytes)",
                 index);
    return false;
}

int LibArchive::Count() const {
    return ok_ ? count_ : 0;
}

const uint8_t* LibArchive::Record(int index) const {
    if (!ok_ || index < 0 || index >= count_)
        return nullptr;
    return directory_.data() + static_cast<size_t>(index) * kRecordBytes;
}

int LibArchive::Find(const std::string& name) const {
    if (!ok_ || name.size() >= static_cast<size_t>(kNameBytes))
        return -1;
    // Only the sought name gets its slashes turned, so stored names must use backslashes to be
    // found.
    std::string sought = name;
    for (char& c : sought) {
        if (c == '/')
            c = '\\';
    }
    for (int i = 0; i < count_; ++i) {
        const char* stored = reinterpret_cast<const char*>(Record(i));
        if (std::strlen(stored) != sought.size())
            continue;
        bool equal = true;
        for (size_t k = 0; k < sought.size() && equal; ++k)
            equal = AsciiLower(stored[k]) == AsciiLower(sought[k]);
        // With duplicate names the first entry in the directory wins.
        if (equal)
            return i;
    }
    return -1;
}

std::optional<std::vector<uint8_t>> LibArchive::Read(int index, bool addTerminator) {
    const uint8_t* record = Record(index);
    if (record == nullptr)
        return std::nullopt;
    if (!IsIntact(index))
        return std::nullopt;
    const int64_t offset = LoadU32(record + kRecordOffsetAt);
    const int64_t size = LoadU32(record + kRecordSizeAt);
    // The buffer starts zeroed, so the extra byte is already the terminator: 5 bytes of data give
    // a vector of 6 ending in 0.
    std::vector<uint8_t> data(static_cast<size_t>(size) + (addTerminator ? 1 : 0), 0);
    if (file_.Seek(offset) != offset ||
        file_.Read(data.data(), static_cast<size_t>(size)) != static_cast<size_t>(size)) {
        ReportDamage("it cannot be read", index);
        return std::nullopt;
    }
    return data;
}

std::optional<std::vector<uint8_t>> LibArchive::ReadByName(const std::string& name, bool addTerminator) {
    // An unknown name becomes index -1, which Read answers with nothing and without a report.
    return Read(Find(name), addTerminator);
}

int64_t LibArchive::OffsetOf(int index) const {
    const uint8_t* record = Record(index);
    return record == nullptr ? -1 : static_cast<int64_t>(LoadU32(record + kRecordOffsetAt));
}

int64_t LibArchive::SizeOf(int index) const {
    const uint8_t* record = Record(index);
    return record == nullptr ? -1 : static_cast<int64_t>(LoadU32(record + kRecordSizeAt));
}

std::string LibArchive::NameOf(int index) const {
    const uint8_t* record = Record(index);
    return record == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(record));
}

std::optional<std::vector<uint8_t>> BuildLibArchive(const std::vector<LibEntry>& entries) {
    constexpr uint64_t kLimit = std::numeric_limits<uint32_t>::max();
    if (entries.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    uint64_t dataEnd = LibArchive::kHeaderBytes;
    for (const LibEntry& entry : entries) {
        if (entry.name.empty() || entry.name.size() >= static_cast<size_t>(LibArchive::kNameBytes)) {
            return std::nullopt;
        }
        // A zero inside the name would end it early when it is read back.
        if (entry.name.find('\0') != std::string::npos)
            return std::nullopt;
        // dataEnd is also the directory's offset, which has to fit a 32-bit field. Entries of 5
        // and 3 bytes give 16 + 8 = 24, entry offsets 16 and 21, and a file of 24 + 216 = 240
        // bytes.
        dataEnd += entry.data.size();
        if (dataEnd > kLimit)
            return std::nullopt;
    }

    // The zero fill supplies the end of each name and the last header word.
    std::vector<uint8_t> bytes(static_cast<size_t>(dataEnd) + entries.size() * LibArchive::kRecordBytes, 0);
    std::memcpy(bytes.data(), kMagic, sizeof kMagic);
    StoreU32(bytes.data() + kCountAt, static_cast<uint32_t>(entries.size()));
    StoreU32(bytes.data() + kDirectoryAt, static_cast<uint32_t>(dataEnd));

    size_t offset = LibArchive::kHeaderBytes;
    uint8_t* record = bytes.data() + dataEnd;
    for (const LibEntry& entry : entries) {
        // An empty vector may have a null data pointer, which memcpy must not be given even for 0
        // bytes.
        if (!entry.data.empty())
            std::memcpy(bytes.data() + offset, entry.data.data(), entry.data.size());
        std::memcpy(record, entry.name.data(), entry.name.size());
        StoreU32(record + kRecordOffsetAt, static_cast<uint32_t>(offset));
        StoreU32(record + kRecordSizeAt, static_cast<uint32_t>(entry.data.size()));
        offset += entry.data.size();
        record += LibArchive::kRecordBytes;
    }
    return bytes;
}

bool WriteLibArchive(const std::string& path, const std::vector<LibEntry>& entries) {
    auto bytes = BuildLibArchive(entries);
    // When building fails nothing is written, so an existing file at path stays as it was.
    return bytes && platform::WriteFileAtomically(path, bytes->data(), bytes->size());
}
