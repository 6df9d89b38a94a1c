/*
 * Packs a folder into an archive, lists its entries, and unpacks it again. Pack gathers relative
 * paths, turns each into an entry name, loads the contents and hands the whole list to
 * WriteLibArchive; List and Extract open the same format through LibArchive. Paths and messages
 * are UTF-8 while names in the archive are code page 1251, so names are converted at each
 * crossing. The work stops at the first failure, with the reason left in error.
 */
#include "tools/lib/LibPacker.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "formats/LibArchive.h"
#include "platform/Cp1251.h"

namespace fs = std::filesystem;

namespace libtool {
namespace {

// The game's file layer takes code page 1251 paths; the command line gives UTF-8 ones.
std::string GamePath(const std::string& utf8Path) {
    return platform::Utf8ToCp1251(utf8Path);
}

// Starts with one empty part, so n separators give n + 1 parts: "a\b" gives "a" and "b", while
// "\a" gives "" and "a". IsSafeEntryName relies on these empty parts to notice a leading, doubled
// or trailing separator.
std::vector<std::string> SplitEntryName(const std::string& name) {
    std::vector<std::string> parts(1);
    for (char c : name) {
        if (c == '\\' || c == '/') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

// An empty file is a success with no bytes; false means that the file could not be opened or the
// stream broke.
bool ReadFileBytes(const fs::path& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// A failed open needs no check of its own: writing to a stream that did not open leaves it failed,
// and the last line reports that.
bool WriteFileBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Compares the files themselves, not the spelling of their paths. When the archive does not exist
// yet the call fails and answers false, so nothing is skipped.
bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code ignored;
    return fs::equivalent(a, b, ignored);
}

bool CollectFiles(const fs::path& root, const fs::path& archive, std::vector<std::string>& relative,
                  std::string& error) {
    std::error_code failure;
    fs::recursive_directory_iterator it(root, failure), end;
    for (; !failure && it != end; it.increment(failure)) {
        // The archive may lie inside the folder being packed, left there by an earlier run;
        // without this test it would be packed into its own successor.
        if (!it->is_regular_file() || SameFile(it->path(), archive))
            continue;
        relative.push_back(it->path().lexically_relative(root).generic_string());
    }
    // A failed increment ends the loop as well, so the error has to be looked at here to tell a
    // broken walk from a finished one.
    if (failure) {
        error = "cannot read folder " + root.string() + ": " + failure.message();
        return false;
    }
    // Directory order is up to the file system; sorting makes the order of the entries depend on
    // the names alone.
    std::sort(relative.begin(), relative.end());
    return true;
}

}  // namespace

std::string EntryNameFor(const std::string& relativeUtf8Path, std::string& error) {
    std::string name = platform::Utf8ToCp1251(relativeUtf8Path);
    // Converting back must give the same text, otherwise some character was lost on the way and
    // the entry could not be found under its real name. This has to come before the slashes are
    // replaced, or each path with a subfolder would fail the comparison.
    if (platform::Cp1251ToUtf8(name) != relativeUtf8Path) {
        error = relativeUtf8Path + ": the name has characters outside code page 1251";
        return "";
    }
    std::replace(name.begin(), name.end(), '/', '\\');
    // The length is counted after conversion, where a Cyrillic letter takes one byte instead of
    // the two it has in UTF-8. A name of exactly kNameBytes is already too long.
    if (name.size() >= static_cast<size_t>(LibArchive::kNameBytes)) {
        error = relativeUtf8Path + ": the name has 100 or more bytes";
        return "";
    }
    return name;
}

bool IsSafeEntryName(const std::string& entryName) {
    if (entryName.empty())
        return false;
    if (entryName.size() >= 2 && entryName[1] == ':')
        return false;  // a drive letter
    // Both separators split, so "a/../b" is refused just like "a\..\b". A name such as "a..b"
    // passes, because only a whole part equal to ".." counts.
    for (const std::string& part : SplitEntryName(entryName)) {
        if (part.empty() || part == "." || part == "..")
            return false;
    }
    return true;
}

bool Pack(const std::string& archivePath, const std::string& folder, std::string& error) {
    const fs::path root(folder);
    std::error_code failure;
    if (!fs::is_directory(root, failure)) {
        error = folder + " is not a folder";
        return false;
    }
    std::vector<std::string> relative;
    if (!CollectFiles(root, fs::path(archivePath), relative, error))
        return false;

    // All names are converted and all contents loaded before the archive is opened for writing, so
    // a bad name or an unreadable file leaves an existing archive as it was. The price is that the
    // whole folder is held in memory.
    std::vector<LibEntry> entries;
    entries.reserve(relative.size());
    for (const std::string& path : relative) {
        LibEntry entry;
        entry.name = EntryNameFor(path, error);
        if (entry.name.empty())
            return false;
        if (!ReadFileBytes(root / path, entry.data)) {
            error = "cannot read " + (root / path).string();
            return false;
        }
        entries.push_back(std::move(entry));
    }
    if (!WriteLibArchive(GamePath(archivePath), entries)) {
        error = "cannot write " + archivePath;
        return false;
    }
    return true;
}

bool List(const std::string& archivePath, std::ostream& out, std::string& error) {
    LibArchive archive(GamePath(archivePath));
    if (!archive.IsOk()) {
        error = archivePath + " is not a readable archive";
        return false;
    }
    for (int i = 0; i < archive.Count(); ++i) {
        out << platform::Cp1251ToUtf8(archive.NameOf(i)) << '\t' << archive.OffsetOf(i) << '\t'
            << archive.SizeOf(i) << '\n';
    }
    return true;
}

bool Extract(const std::string& archivePath, const std::string& folder, std::string& error) {
    LibArchive archive(GamePath(archivePath));
    if (!archive.IsOk()) {
        error = archivePath + " is not a readable archive";
        return false;
    }
    // A separate pass over all names, so that a refused name late in the archive stops the work
    // before the first file is written.
    for (int i = 0; i < archive.Count(); ++i) {
        if (!IsSafeEntryName(archive.NameOf(i))) {
            error = "refusing entry name " + platform::Cp1251ToUtf8(archive.NameOf(i));
            return false;
        }
    }
    for (int i = 0; i < archive.Count(); ++i) {
        // The name is split first and each part converted after, so the path is built with this
        // system's own separator.
        fs::path target(folder);
        for (const std::string& part : SplitEntryName(archive.NameOf(i)))
            target /= platform::Cp1251ToUtf8(part);
        auto data = archive.Read(i, false);
        if (!data) {
            error = "cannot read entry " + platform::Cp1251ToUtf8(archive.NameOf(i));
            return false;
        }
        std::error_code failure;
        // Folders that already exist are no failure, so entries sharing a folder need no special
        // case. If a later entry fails, the files written before it stay on disk.
        fs::create_directories(target.parent_path(), failure);
        if (failure || !WriteFileBytes(target, *data)) {
            error = "cannot write " + target.string();
            return false;
        }
    }
    return true;
}

}  // namespace libtool
