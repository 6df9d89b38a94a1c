#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Files.h"

// Reader of the .lib archives (bmp.lib, scr.lib): a 16-byte header, plain entry data, and a directory of
// 108-byte records {name[100], offset, size}. The whole directory is checked against the file when opened.
class LibArchive {
  public:
    static constexpr int kHeaderBytes = 16;
    static constexpr int kRecordBytes = 108;
    static constexpr int kNameBytes = 100;

    // folder is put before the file name as it is (it ends in a separator), or nothing when empty.
    LibArchive(const std::string& fileName, const std::string& folder = "");

    bool IsOk() const { return ok_; }
    int Count() const;
    int Find(const std::string& name) const;
    std::optional<std::vector<uint8_t>> Read(int index, bool addTerminator);
    std::optional<std::vector<uint8_t>> ReadByName(const std::string& name, bool addTerminator);
    int64_t OffsetOf(int index) const;
    int64_t SizeOf(int index) const;
    std::string NameOf(int index) const;
    // True when the entry's data lies inside the file; otherwise false, after a line on standard error naming
    // the archive, the entry and why (so do Open and Read for the damage they find).
    bool IsIntact(int index) const;
    // The open file, for readers that stream an entry (movies). They seek to OffsetOf themselves.
    platform::File& File() { return file_; }

  private:
    // The directory record of an entry, or null when not ok or out of range.
    const uint8_t* Record(int index) const;
    // index -1: the archive itself.
    void ReportDamage(const std::string& reason, int index = -1) const;

    std::string path_;
    bool ok_ = false;
    int32_t count_ = 0;
    int64_t length_ = 0;
    platform::File file_;
    std::vector<uint8_t> directory_;
};

// Writes an archive in the same format; used by the packer tool and by tests.
struct LibEntry {
    std::string name;  // relative path with backslashes, at most 99 characters
    std::vector<uint8_t> data;
};
// The archive's bytes: header ("BLIB", count, directory offset, 0), the entries' data in order, then the
// directory. None when a name is empty, has 100 or more bytes, or the archive would pass 4 GiB.
std::optional<std::vector<uint8_t>> BuildLibArchive(const std::vector<LibEntry>& entries);
bool WriteLibArchive(const std::string& path, const std::vector<LibEntry>& entries);
