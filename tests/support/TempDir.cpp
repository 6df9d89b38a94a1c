/*
 * Makes a folder with a random name under the system's temporary directory, enters it if asked,
 * and deletes it with everything inside in the destructor.
 */
#include "support/TempDir.h"

#include <fstream>
#include <random>

TempDir::TempDir(bool enter) {
    std::random_device device;
    auto base = std::filesystem::temp_directory_path();
    // Draws another number while the name is already taken.
    do {
        path_ = base / ("bw-test-" + std::to_string(device()));
    } while (std::filesystem::exists(path_));
    std::filesystem::create_directories(path_);
    if (enter) {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
        entered_ = true;
    }
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The old directory is restored first, because Windows will not remove a folder that is
    // somebody's current one. Errors go into a code so that the destructor does not throw.
    if (entered_)
        std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::File(const std::string& relative) const {
    return (path_ / relative).string();
}

std::string TempDir::Folder() const {
    return path_.string() + "/";
}

void TempDir::Write(const std::string& relative, const std::string& bytes) const {
    auto target = path_ / relative;
    // Lets a test write to a nested path without making its folders first.
    std::filesystem::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TempDir::Write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    Write(relative, std::string(bytes.begin(), bytes.end()));
}
