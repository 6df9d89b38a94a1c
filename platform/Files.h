#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Turns a game path (backslashes, any letter case, code page 1251) into a path of this system: backslashes
// become slashes, the text becomes UTF-8, and when the path does not exist as written each component is
// looked up case-insensitively.
std::string NativePath(const std::string& gamePath);

// A read-only or write-only file; closed with the object.
class File {
  public:
    File() = default;
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;

    // gamePath goes through NativePath.
    static File OpenRead(const std::string& gamePath);
    static File OpenWrite(const std::string& gamePath);

    bool IsOpen() const { return file_ != nullptr; }
    // Bytes actually read or written.
    size_t Read(void* buffer, size_t bytes);
    size_t Write(const void* buffer, size_t bytes);
    // Returns the position reached, -1 on failure.
    int64_t Seek(int64_t position);
    int64_t Tell() const;
    int64_t Length() const;

  private:
    std::FILE* file_ = nullptr;
};

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& gamePath);
// Writes a new file beside the target and renames it over the target, so a failed write keeps the old file.
bool WriteFileAtomically(const std::string& gamePath, const void* data, size_t bytes);
bool FileExists(const std::string& gamePath);
bool MakeDirectory(const std::string& gamePath);
// Names (not paths) of the files in a folder matching a pattern such as "*.cci" (case-insensitive),
// converted to code page 1251, in a stable order.
std::vector<std::string> ListDirectory(const std::string& gameFolder, const std::string& pattern);
std::string CurrentDirectory();
// The folder of the running program (native, UTF-8), empty when the system does not say.
std::string ProgramFolder();

// The per-user folders of the freedesktop conventions for a program: $XDG_DATA_HOME/NAME and
// $XDG_CONFIG_HOME/NAME, with ~/.local/share and ~/.config when unset or not absolute. Native, UTF-8,
// without a trailing slash; empty when not even HOME is known.
struct XdgFolders {
    std::string data;
    std::string config;
};
XdgFolders XdgFoldersFor(const std::string& program);

// Private-profile style reading of one key of an .ini file; defaultValue when the file or key is missing.
std::string ReadIniString(const std::string& gamePath, const std::string& section, const std::string& key,
                          const std::string& defaultValue);

// Debugger output: standard error.
void DebugOutput(const std::string& text);

}  // namespace platform
