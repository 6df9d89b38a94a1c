/*
 * Runs the built program through the shell in a temporary folder and turns the files left there
 * into values a test can compare. The constructor writes the settings a run needs first. Later
 * runs share the folder, so they overwrite the script and captured streams, while other files
 * carry over. Failed reads come back as empty values or -1 instead of exceptions.
 */
#include "flows/FlowRunner.h"

#include <png.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

// An item without digits counts as 0, so "5,,-3" gives 5, 0, -3 and later positions do not shift.
std::vector<int> Numbers(const std::string& list) {
    std::vector<int> numbers;
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ','))
        numbers.push_back(std::atoi(item.c_str()));
    return numbers;
}

}  // namespace

FlowRunner::FlowRunner(const std::string& dataFolder) {
    std::string folder = dataFolder;
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    dir_.Write("cci.ini", "[Param]\nMoot=" + folder + "\n");
}

FlowRunner::Result FlowRunner::Run(const std::string& script, const std::string& options,
                                   const std::string& environment) {
    // The script must be written first, and the cd makes relative names in it land in this folder.
    // LC_ALL and LC_MESSAGES are unset because they outrank LANG; environment follows LANG, so its
    // own LANG wins. Options and environment are unquoted, so the shell splits them into words.
    dir_.Write("flow.txt", script);
    // The system's locale would choose the language: the flows run in Russian unless they ask otherwise.
    const std::string command =
        "cd '" + dir_.Path().string() + "' && env -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 " + environment +
        " '" BW_PROGRAM "' --headless --script flow.txt " + options + " 2> errors.txt > /dev/null";
    const int status = std::system(command.c_str());
    Result result;
    // The status from system is encoded; -1 marks a shell that did not exit normally.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.errors = ReadText(dir_.Path() / "errors.txt");
    return result;
}

FlowRunner::Result FlowRunner::RunProgram(const std::string& arguments) {
    const std::string command =
        "cd '" + dir_.Path().string() + "' && '" BW_PROGRAM "' " + arguments + " 2> errors.txt > output.txt";
    const int status = std::system(command.c_str());
    Result result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The :: is needed: inside the class, the member of the same name hides the free function.
    result.errors = ::ReadText(dir_.Path() / "errors.txt");
    result.output = ::ReadText(dir_.Path() / "output.txt");
    return result;
}

std::string FlowRunner::ReadText(const std::string& name) const {
    return ::ReadText(dir_.Path() / name);
}

std::string FlowRunner::ShotPath(const std::string& name) const {
    return (dir_.Path() / name).string();
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

nlohmann::json FlowRunner::ReadDump(const std::string& name) const {
    // ShotPath already includes the folder; joining an absolute path to it again yields that path
    // unchanged.
    nlohmann::json state =
        nlohmann::json::parse(ReadText(ShotPath(name)), nullptr, /*allow_exceptions=*/false);
    return state.is_discarded() ? nlohmann::json() : state;
}

FlowRunner::Shot FlowRunner::ReadShot(const std::string& name) const {
    return ReadPicture(ShotPath(name));
}

FlowRunner::Shot ReadPicture(const std::filesystem::path& path) {
    FlowRunner::Shot shot;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return shot;
    // The format must be set before the size is computed: it fixes three bytes per pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        png_image_free(&image);
        return shot;
    }
    shot.width = static_cast<int>(image.width);
    shot.height = static_cast<int>(image.height);
    shot.rgb.resize(static_cast<size_t>(shot.width) * shot.height);
    // Bytes 0x12, 0x34, 0x56 become 0x123456.
    for (size_t i = 0; i < shot.rgb.size(); ++i)
        shot.rgb[i] = (uint32_t{bytes[3 * i]} << 16) | (uint32_t{bytes[3 * i + 1]} << 8) | bytes[3 * i + 2];
    return shot;
}

int CountDifferences(const FlowRunner::Shot& a, const FlowRunner::Shot& b, Rect area) {
    // A count of -1 keeps unreadable or unequal shots apart from identical ones, which give 0.
    if (!a.IsOk() || !b.IsOk() || a.width != b.width || a.height != b.height)
        return -1;
    int count = 0;
    // The area is clipped to the picture; right and bottom are exclusive.
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, a.height); ++y) {
        for (int x = std::max(area.left, 0); x < std::min(area.right, a.width); ++x)
            count += a.At(x, y) != b.At(x, y) ? 1 : 0;
    }
    return count;
}

// An unread shot has zero size, so it counts 0.
int CountLit(const FlowRunner::Shot& shot, Rect area) {
    int count = 0;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, shot.height); ++y) {
        for (int x = std::max(area.left, 0); x < std::min(area.right, shot.width); ++x)
            count += shot.At(x, y) != 0 ? 1 : 0;
    }
    return count;
}

ScreenLayout::ScreenLayout(const std::filesystem::path& script, Point origin) : origin_(origin) {
    const std::string text = ReadText(script);
    const std::regex init(R"(INIT\(([-0-9, ]+)\))");
    std::smatch match;
    // The first INIT is applied before the buttons, whose places build on it.
    if (std::regex_search(text, match, init)) {
        const auto numbers = Numbers(match[1]);
        if (numbers.size() >= 2)
            origin_ = Point{origin.x + numbers[0], origin.y + numbers[1]};
    }
    const std::regex button(R"(BUTTONBMP\(([-0-9, ]+)\))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), button); it != std::sregex_iterator();
         ++it) {
        const auto n = Numbers((*it)[1]);
        // With origin 10,20, "0,304,100,50,80,30" stores id 304 as 110,70 to 190,100, centre
        // 150,85. A repeated id keeps the last rectangle.
        if (n.size() >= 6)
            buttons_[n[1]] =
                Rect{origin_.x + n[2], origin_.y + n[3], origin_.x + n[2] + n[4], origin_.y + n[3] + n[5]};
    }
}

Point ScreenLayout::Centre(int id) const {
    const auto it = buttons_.find(id);
    // An unknown id gives -1,-1; Has tells beforehand.
    if (it == buttons_.end())
        return Point{-1, -1};
    return Point{(it->second.left + it->second.right) / 2, (it->second.top + it->second.bottom) / 2};
}
