/*
 * Gives the game its file access on a POSIX system, including listings, INI values and the
 * standard folders. Game paths are in code page 1251, may use backslashes and may differ in case
 * from the names on disk; NativePath turns them into UTF-8 paths that exist where it can, and the
 * functions that take a game path go through it. File owns one stdio stream, and ReadWholeFile,
 * and through it ReadIniString, builds on that. WriteFileAtomically works on descriptors instead,
 * because it must control when data reaches the disk. Failures are reported by return values.
 */
#include "platform/Files.h"

#include <cstdlib>
#include <filesystem>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/Cp1251.h"

namespace platform {
namespace {

// The code page 1251 form of a file name; empty when the name has characters the game cannot write.
std::string GameName(const std::string& utf8Name) {
    // Utf8ToCp1251 drops what it cannot express, so only a name that survives the round trip
    // unchanged is usable; a shortened one would point to a different file or to none.
    std::string name = Utf8ToCp1251(utf8Name);
    return Cp1251ToUtf8(name) == utf8Name ? name : std::string();
}

bool Exists(const std::string& nativePath) {
    struct stat info;
    return ::stat(nativePath.c_str(), &info) == 0;
}

// stat follows symbolic links, so a link to a regular file passes while folders and devices do
// not.
bool IsRegularFile(const std::string& nativePath) {
    struct stat info;
    return ::stat(nativePath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Empty parts are kept so that joining with '/' gives the same path back: "/a//b" splits into "",
// "a", "", "b".
std::vector<std::string> SplitComponents(const std::string& path) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : path) {
        if (c == '/') {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.push_back(current);
    return parts;
}

// The entry of folder whose name matches wanted (code page 1251) ignoring case; empty when none does.
std::string FindIgnoringCase(const std::string& folder, const std::string& wanted) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return {};
    const std::string wantedUpper = ToUpper1251(wanted);
    std::string found;
    // The scan goes on after a match because readdir has no fixed order; stopping early could pick
    // a different file on another run.
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        const std::string gameName = GameName(name);
        if (!gameName.empty() && ToUpper1251(gameName) == wantedUpper) {
            // Prefer the smallest name so the choice is stable when several differ only by case.
            if (found.empty() || name < found)
                found = name;
        }
    }
    ::closedir(dir);
    return found;
}

// Builds the path part by part, looking in a folder only when the part does not exist as written.
// With "Data/hero.dat" on disk, "DATA/HERO.DAT" first resolves to "Data", and the second search
// then runs inside "Data/".
std::string ResolveIgnoringCase(const std::string& cp1251Path) {
    const std::vector<std::string> parts = SplitComponents(cp1251Path);
    std::string resolved;
    bool searching = true;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (i > 0)
            resolved += '/';
        // These parts are no names to search for. An empty first part is what keeps the leading
        // slash of an absolute path.
        if (part.empty() || part == "." || part == "..") {
            resolved += part;
            continue;
        }
        const std::string asWritten = Cp1251ToUtf8(part);
        if (searching && !Exists(resolved + asWritten)) {
            const std::string folder = resolved.empty() ? "." : resolved;
            const std::string match = FindIgnoringCase(folder, part);
            if (!match.empty()) {
                resolved += match;
                continue;
            }
            // Nothing can exist below a missing part, so the rest is copied as written. A path to
            // a new file thus still gets the real case of its existing folders.
            searching = false;
        }
        resolved += asWritten;
    }
    return resolved;
}

bool MatchesPattern(const char* pattern, const char* name) {
    // Iterative glob with backtracking to the last star.
    const char* star = nullptr;
    // While a star is pending, this marks where the name resumes if the text after the star fails
    // to match.
    const char* resume = nullptr;
    while (*name != '\0') {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern == '?' || (*pattern != '\0' && ToUpper1251(*pattern) == ToUpper1251(*name))) {
            ++pattern;
            ++name;
        } else if (star != nullptr) {
            // Lets the star swallow one more character and tries again. For "*.sav" and "a.b.sav",
            // the attempt at the first dot fails at 'b', and the one at the second dot succeeds.
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    // Stars left at the end match nothing at all. Any other leftover fails, so "*.*" needs a real
    // dot in the name.
    while (*pattern == '*')
        ++pattern;
    return *pattern == '\0';
}

std::string Trim(const std::string& text) {
    const char* spaces = " \t\r\n";
    const size_t first = text.find_first_not_of(spaces);
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(spaces);
    return text.substr(first, last - first + 1);
}

// The profile reader drops one pair of matching quotes around a value.
std::string Unquote(const std::string& value) {
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// A bare name lies in "." and "/name" in "/", so the result is never empty and can be opened as a
// folder.
std::string FolderOf(const std::string& nativePath) {
    const size_t slash = nativePath.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return nativePath.substr(0, slash);
}

// write may take only part of the data or be interrupted by a signal, so the loop continues from
// the cursor until everything is written or a real error occurs.
bool WriteAll(int fd, const void* data, size_t bytes) {
    const char* cursor = static_cast<const char*>(data);
    while (bytes > 0) {
        const ssize_t written = ::write(fd, cursor, bytes);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        cursor += written;
        bytes -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

// The exact spelling is tried first, which spares the folder scans in ResolveIgnoringCase. An
// empty path stays empty.
std::string NativePath(const std::string& gamePath) {
    std::string path = gamePath;
    std::replace(path.begin(), path.end(), '\\', '/');
    const std::string asWritten = Cp1251ToUtf8(path);
    if (path.empty() || Exists(asWritten))
        return asWritten;
    return ResolveIgnoringCase(path);
}

File::~File() {
    if (file_ != nullptr)
        std::fclose(file_);
}

// Clearing the source leaves one owner, so the stream is closed once.
File::File(File&& other) noexcept : file_(other.file_) {
    other.file_ = nullptr;
}

File& File::operator=(File&& other) noexcept {
    // Without this test, assigning a file to itself would close the stream and lose it.
    if (this != &other) {
        if (file_ != nullptr)
            std::fclose(file_);
        file_ = other.file_;
        other.file_ = nullptr;
    }
    return *this;
}

File File::OpenRead(const std::string& gamePath) {
    File file;
    const std::string native = NativePath(gamePath);
    // fopen can open a folder for reading on Linux, so the type is checked first. On failure the
    // returned File is simply not open.
    if (IsRegularFile(native))
        file.file_ = std::fopen(native.c_str(), "rb");
    return file;
}

File File::OpenWrite(const std::string& gamePath) {
    File file;
    // Truncates an existing file. Because the name is resolved ignoring case, writing "SAVE.DAT"
    // reuses an existing "save.dat" instead of making a second file.
    file.file_ = std::fopen(NativePath(gamePath).c_str(), "wb");
    return file;
}

size_t File::Read(void* buffer, size_t bytes) {
    if (file_ == nullptr || bytes == 0)
        return 0;
    return std::fread(buffer, 1, bytes, file_);
}

size_t File::Write(const void* buffer, size_t bytes) {
    if (file_ == nullptr || bytes == 0)
        return 0;
    return std::fwrite(buffer, 1, bytes, file_);
}

// Returns the new position, or -1 for a closed file, a negative position or a failed seek.
int64_t File::Seek(int64_t position) {
    if (file_ == nullptr || position < 0)
        return -1;
    if (::fseeko(file_, static_cast<off_t>(position), SEEK_SET) != 0)
        return -1;
    return Tell();
}

int64_t File::Tell() const {
    if (file_ == nullptr)
        return -1;
    return static_cast<int64_t>(::ftello(file_));
}

int64_t File::Length() const {
    if (file_ == nullptr)
        return -1;
    // fstat sees only what has reached the system, so bytes still in the stdio buffer must be
    // flushed to be counted.
    std::fflush(file_);
    struct stat info;
    if (::fstat(::fileno(file_), &info) != 0)
        return -1;
    return static_cast<int64_t>(info.st_size);
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& gamePath) {
    File file = File::OpenRead(gamePath);
    if (!file.IsOpen())
        return std::nullopt;
    const int64_t length = file.Length();
    if (length < 0)
        return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    // A short read counts as failure, so callers never get part of a file. An empty file gives an
    // empty vector, not nullopt.
    if (file.Read(bytes.data(), bytes.size()) != bytes.size())
        return std::nullopt;
    return bytes;
}

// Readers see either the old content or the complete new one: the data goes to a temporary file,
// is synced, and then takes the target's name by rename. On failure before the rename the old file
// stays as it was.
bool WriteFileAtomically(const std::string& gamePath, const void* data, size_t bytes) {
    const std::string target = NativePath(gamePath);
    struct stat info;
    // Renaming over a device or a pipe would replace it with a plain file, so only a regular file
    // or a free name is accepted.
    if (::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return false;
    const std::string folder = FolderOf(target);
    // The temporary file shares the target's folder because rename cannot cross file systems.
    // mkstemp replaces the X's in place, so temp then holds the real name.
    std::string temp = folder + "/.bw-write-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    ::fchmod(fd, 0644);
    // The sync has to come before the rename; otherwise a crash could leave the new name on a file
    // whose data never reached the disk.
    const bool written = WriteAll(fd, data, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself must reach the disk too.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    // The file is already in place by now, so a failure to open or sync the folder does not change
    // the result.
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

bool FileExists(const std::string& gamePath) {
    return IsRegularFile(NativePath(gamePath));
}

bool MakeDirectory(const std::string& gamePath) {
    std::string native = NativePath(gamePath);
    // Trailing slashes are removed, but a lone "/" is kept.
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    if (::mkdir(native.c_str(), 0755) == 0)
        return true;
    struct stat info;
    // errno is tested before stat is called, since stat may overwrite it. A folder that already
    // exists counts as success; a file of that name does not.
    return errno == EEXIST && ::stat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::vector<std::string> ListDirectory(const std::string& gameFolder, const std::string& pattern) {
    std::vector<std::string> names;
    const std::string native = NativePath(gameFolder);
    const std::string folder = native.empty()         ? std::string("./")
                               : native.back() == '/' ? native
                                                      : native + '/';
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = GameName(entry->d_name);
        // The type is checked under the native name from the disk, while the pattern and the
        // result use the code page 1251 form.
        if (!name.empty() && IsRegularFile(folder + entry->d_name) &&
            MatchesPattern(pattern.c_str(), name.c_str())) {
            names.push_back(name);
        }
    }
    ::closedir(dir);
    // Sorted by upper case, with the exact bytes breaking ties, so the order does not depend on
    // readdir.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string upperA = ToUpper1251(a), upperB = ToUpper1251(b);
        return upperA != upperB ? upperA < upperB : a < b;
    });
    return names;
}

std::string CurrentDirectory() {
    std::vector<char> buffer(PATH_MAX + 1);
    if (::getcwd(buffer.data(), buffer.size()) == nullptr)
        return {};
    return Utf8ToCp1251(buffer.data());
}

std::string ProgramFolder() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : program.parent_path().string();
}

XdgFolders XdgFoldersFor(const std::string& program) {
    // A variable that is unset or not an absolute path is passed over for the folder under HOME.
    // With HOME=/h and XDG_DATA_HOME=share, the data base is "/h/.local/share". Without an
    // absolute HOME either, the base is empty and that folder stays empty.
    auto base = [](const char* variable, const char* underHome) -> std::string {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] == '/')
            return value;
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] != '/')
            return {};
        return std::string(home) + underHome;
    };
    XdgFolders folders;
    const std::string data = base("XDG_DATA_HOME", "/.local/share");
    const std::string config = base("XDG_CONFIG_HOME", "/.config");
    if (!data.empty())
        folders.data = data + "/" + program;
    if (!config.empty())
        folders.config = config + "/" + program;
    return folders;
}

// Section and key are compared ignoring case, and the first matching key wins, even across
// repeated sections of the same name. The default is returned only when the file or the key is not
// found; a key with nothing after '=' gives an empty string.
std::string ReadIniString(const std::string& gamePath, const std::string& section, const std::string& key,
                          const std::string& defaultValue) {
    const std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(gamePath);
    if (!bytes)
        return defaultValue;
    const std::string wantedSection = ToUpper1251(section);
    const std::string wantedKey = ToUpper1251(key);
    const std::string text(bytes->begin(), bytes->end());
    bool inSection = false;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a newline ends at the end of the text; start then becomes size + 1,
        // which stops the loop.
        if (end == std::string::npos)
            end = text.size();
        // Trimming also removes the '\r' of files with Windows line ends.
        const std::string line = Trim(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            const size_t close = line.find(']');
            // For "[Game]" the bracket is at 5, so 4 characters are taken from position 1. Without
            // a closing bracket the rest of the line is the name.
            const std::string name =
                Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            inSection = ToUpper1251(name) == wantedSection;
            continue;
        }
        if (!inSection)
            continue;
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        if (ToUpper1251(Trim(line.substr(0, equals))) == wantedKey)
            return Unquote(Trim(line.substr(equals + 1)));
    }
    return defaultValue;
}

void DebugOutput(const std::string& text) {
    std::fputs(Cp1251ToUtf8(text).c_str(), stderr);
    std::fflush(stderr);
}

}  // namespace platform
