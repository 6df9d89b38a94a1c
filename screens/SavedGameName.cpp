/*
 * Maps typed game names to files in the games folder and looks after those files: listing them,
 * swapping one with its older version and checking that one can be read. SavedGameFileName is the
 * centre: SavedGamePath builds on its result, and ListedSavedGames uses it to test the names found
 * on disc. Mapping a mapped name again changes nothing, which is what makes that test work. An
 * empty name or path stands for a refusal.
 */
#include "screens/SavedGameName.h"

#include <algorithm>
#include <cstdio>

#include "anim/LevelChecks.h"
#include "platform/Backend.h"
#include "platform/Cp1251.h"
#include "platform/Files.h"
#include "resources/Config.h"
#include "resources/LevelPicture.h"
#include "resources/Texts.h"
#include "resources/XmlDoc.h"

namespace {

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// The one byte of code page 1251 that stands for no character cannot be spelt as a file name.
bool HasUnicodeForm(char c) {
    const std::string one(1, c);
    return platform::Utf8ToCp1251(platform::Cp1251ToUtf8(one)) == one;
}

bool IsTrimmed(char c) {
    return c == ' ' || c == '.';
}

// Only the ends are trimmed: " .a. b. " gives "a. b". Text of nothing but spaces and dots gives an
// empty string, since last stops at first.
std::string Trim(const std::string& text) {
    size_t first = 0;
    while (first < text.size() && IsTrimmed(text[first]))
        ++first;
    size_t last = text.size();
    while (last > first && IsTrimmed(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

}  // namespace

std::string SavedGameFileName(const std::string& gameName) {
    std::string kept;
    for (char c : gameName) {
        if (IsControl(static_cast<unsigned char>(c)) || !HasUnicodeForm(c))
            continue;
        kept += (c == '/' || c == '\\') ? '_' : c;
    }
    std::string name = Trim(kept);
    // The cut can expose a new end: if character 60 is a lone space, the 60 characters kept are
    // trimmed again to 59.
    if (name.size() > kMaxSavedGameName)
        name = Trim(name.substr(0, kMaxSavedGameName));
    return name;
}

std::string SavedGamePath(const Config& config, const std::string& gameName) {
    const std::string name = SavedGameFileName(gameName);
    if (name.empty())
        return {};
    return config.GamesFolder() + name + ".cci";
}

std::vector<std::string> ListedSavedGames(const Config& config) {
    constexpr size_t kExtensionLength = 4;  // ".cci"
    std::vector<std::string> names;
    for (const std::string& file : platform::ListDirectory(config.GamesFolder(), "*.cci")) {
        // A file called just ".cci" has no name left to list.
        if (file.size() <= kExtensionLength)
            continue;
        const std::string name = platform::ToUpper1251(file.substr(0, file.size() - kExtensionLength));
        // Upper case can turn two files into one name, as with "a.cci" and "A.cci" on a file
        // system that tells them apart; the name is then listed once.
        if (SavedGameFileName(name) == name && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    return names;
}

std::string SavedGameVersionPath(const std::string& savedGamePath, int version) {
    return savedGamePath + "." + std::to_string(version);
}

namespace {

// Either file may be missing; the other then just takes its name.
bool SwapFiles(const std::string& first, const std::string& second) {
    const bool hasFirst = platform::FileExists(first);
    const bool hasSecond = platform::FileExists(second);
    if (!hasFirst && !hasSecond)
        return true;
    if (!hasSecond)
        return platform::RenameFile(first, second);
    if (!hasFirst)
        return platform::RenameFile(second, first);
    // A spare name holds the second file while the first one moves, since two files cannot trade
    // names in one rename. Each step runs only if the one before it succeeded.
    const std::string swap = first + ".swap";
    return platform::RenameFile(second, swap) && platform::RenameFile(first, second) &&
           platform::RenameFile(swap, first);
}

}  // namespace

// The pictures go along, so each version keeps the picture drawn when it was saved.
bool SwapWithPreviousVersion(const std::string& savedGamePath) {
    const std::string previous = SavedGameVersionPath(savedGamePath, 1);
    if (savedGamePath.empty() || !platform::FileExists(previous) || !platform::FileExists(savedGamePath))
        return false;
    if (!SwapFiles(savedGamePath, previous))
        return false;
    // Done only after the games have changed places. Pictures are optional, so the result does not
    // decide the answer.
    SwapFiles(LevelPicturePath(savedGamePath), LevelPicturePath(previous));
    return true;
}

std::string ConstructorFilePath(const Config& config, const std::string& fileName) {
    return config.GamesFolder() + fileName;
}

std::string AutosavePath(const Config& config) {
    return ConstructorFilePath(config, "unsaved.level");
}

bool SavedGameReadable(const std::string& path) {
    if (path.empty())
        return false;
    const auto bytes = platform::ReadWholeFile(path);
    if (!bytes)
        return false;
    XmlDoc document;
    if (!document.ParseBuffer(std::string(bytes->begin(), bytes->end()))) {
        std::fprintf(stderr, "saved game \"%s\" is damaged: %s\n", path.c_str(), document.Error().c_str());
        return false;
    }
    if (!document.Root())
        return false;
    // Well-formed XML is not enough: the level check may still give a reason to refuse, and an
    // empty reason means the level is accepted.
    const std::string refusal = level::Refusal(document);
    if (!refusal.empty()) {
        std::fprintf(stderr, "saved game \"%s\" refused: it %s\n", path.c_str(), refusal.c_str());
        return false;
    }
    return true;
}

void TellSavedGameProblem(platform::Backend& platform, const std::string& textId) {
    platform.ShowMessage(Text("msg.attention"), Text(textId), platform::MessageButtons::Ok);
}
