#pragma once

#include <ostream>
#include <string>

// The work of the brindlewick-lib tool. Paths are paths of this system (UTF-8); entry names inside the
// archive are code page 1251 with backslash separators. Each function answers false and sets error on
// failure.
namespace libtool {

// Packs every regular file below folder, sorted by relative path, into a new archive.
bool Pack(const std::string& archivePath, const std::string& folder, std::string& error);
// One line per entry: name, offset and size, separated by tabs.
bool List(const std::string& archivePath, std::ostream& out, std::string& error);
// Writes every entry below folder. Names that would leave the folder (absolute, "..") are refused before
// anything is written.
bool Extract(const std::string& archivePath, const std::string& folder, std::string& error);

// The entry name for a path relative to the packed folder, or "" when it cannot be one.
std::string EntryNameFor(const std::string& relativeUtf8Path, std::string& error);
// True when an entry name stays inside the folder it is extracted to.
bool IsSafeEntryName(const std::string& entryName);

}  // namespace libtool
