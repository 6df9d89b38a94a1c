/*
 * Turns the text of an input script into a list of timed commands, or into one error message with
 * its place. Load reads the file and hands the text to Parse, which cuts it into lines, skips
 * blank ones and comments, and has ParseLine fill one ScriptCommand from each of the rest.
 * ParseLine takes words from a LineReader from left to right, so the order of its reads is the
 * grammar. Errors travel up as strings, with an empty string for success. The first error discards
 * the commands read so far; without one the list is sorted by time.
 */
#include "platform/HeadlessScript.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/Cp1251.h"
#include "platform/KeyMask.h"

namespace platform {
namespace {

struct KeyName {
    const char* name;
    uint32_t bit;
};
// The position of an entry becomes its one-bit keyId, so the table can hold at most 32 names.
// lshift and rshift get different ids but the same mask bit, which lets each be held and released
// by itself.
constexpr KeyName kKeys[] = {
    {"left", keymask::kLeft},    {"right", keymask::kRight},   {"up", keymask::kUp},
    {"down", keymask::kDown},    {"space", keymask::kSpace},   {"lshift", keymask::kShift},
    {"rshift", keymask::kShift}, {"escape", keymask::kEscape}, {"f1", keymask::kHelp},
};

// Splits a line into words while remembering where each starts, so that text arguments keep their spaces.
class LineReader {
  public:
    // Keeps only a view, so the line's text must outlive the reader.
    explicit LineReader(std::string_view line) : line_(line) {}

    bool AtEnd() {
        SkipSpaces();
        return pos_ >= line_.size();
    }
    std::string_view Word() {
        SkipSpaces();
        const size_t start = pos_;
        while (pos_ < line_.size() && !IsSpace(line_[pos_]))
            ++pos_;
        return line_.substr(start, pos_ - start);
    }
    // The rest of the line after one separating blank, trailing blanks removed.
    std::string_view Rest() {
        // Only one blank goes: in "type  ab" Word stops at the first, this step passes it and the
        // text is " ab".
        if (pos_ < line_.size() && IsSpace(line_[pos_]))
            ++pos_;
        std::string_view rest = line_.substr(std::min(pos_, line_.size()));
        while (!rest.empty() && IsSpace(rest.back()))
            rest.remove_suffix(1);
        pos_ = line_.size();
        return rest;
    }

  private:
    static bool IsSpace(char c) { return c == ' ' || c == '\t'; }
    void SkipSpaces() {
        while (pos_ < line_.size() && IsSpace(line_[pos_]))
            ++pos_;
    }
    std::string_view line_;
    size_t pos_ = 0;
};

// The whole word must be a decimal number from low to high, both included. "12x" fails because
// parsing stops before the end, "+5" because from_chars takes no plus sign, and a number too big
// for 64 bits through ec. value is only meaningful when the result is true.
bool ParseNumber(std::string_view word, int64_t low, int64_t high, int64_t& value) {
    if (word.empty())
        return false;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end && value >= low && value <= high;
}

// Parses one non-comment line; returns an error message or "".
std::string ParseLine(std::string_view line, ScriptCommand& command) {
    LineReader reader(line);
    if (reader.Word() != "at")
        return "expected 'at T command'";
    int64_t number = 0;
    const std::string_view time = reader.Word();
    if (time.empty())
        return "missing time";
    if (!ParseNumber(time, 0, UINT32_MAX, number))
        return "bad time '" + std::string(time) + "'";
    command.at = static_cast<uint32_t>(number);

    const std::string_view action = reader.Word();
    if (action.empty())
        return "missing command";

    // Sets out only on success; low and high must fit in int, or the cast would change the value.
    auto readNumber = [&](const char* what, int64_t low, int64_t high, int& out) -> std::string {
        const std::string_view word = reader.Word();
        if (word.empty())
            return std::string("missing ") + what;
        int64_t parsed = 0;
        if (!ParseNumber(word, low, high, parsed))
            return std::string("bad ") + what + " '" + std::string(word) + "'";
        out = static_cast<int>(parsed);
        return {};
    };
    auto readPoint = [&]() -> std::string {
        std::string error = readNumber("x", -32768, 32767, command.x);
        if (error.empty())
            error = readNumber("y", -32768, 32767, command.y);
        return error;
    };

    // Branches that end by reading numbers leave their message here and go on to the check for
    // leftover words; other failures return at once.
    std::string error;
    if (action == "move" || action == "down" || action == "up" || action == "click") {
        command.action = action == "move"   ? ScriptAction::Move
                         : action == "down" ? ScriptAction::Down
                         : action == "up"   ? ScriptAction::Up
                                            : ScriptAction::Click;
        error = readPoint();
    } else if (action == "char") {
        command.action = ScriptAction::Char;
        error = readNumber("character code", 0, 255, command.code);
    } else if (action == "type" || action == "shot" || action == "dump") {
        const bool typing = action == "type";
        command.action = typing             ? ScriptAction::Type
                         : action == "shot" ? ScriptAction::Shot
                                            : ScriptAction::Dump;
        const std::string_view rest = reader.Rest();
        if (rest.empty())
            return typing ? "missing text" : "missing file name";
        // Only typed text is converted, since characters are sent as single code page 1251 bytes;
        // file names keep the bytes of the script.
        command.text = typing ? Utf8ToCp1251(rest) : std::string(rest);
    } else if (action == "key") {
        command.action = ScriptAction::Key;
        const std::string_view name = reader.Word();
        if (name.empty())
            return "missing key name";
        const auto key = std::find_if(std::begin(kKeys), std::end(kKeys),
                                      [&](const KeyName& k) { return name == k.name; });
        if (key == std::end(kKeys))
            return "unknown key '" + std::string(name) + "'";
        command.keyBit = key->bit;
        // rshift is entry 6, so its keyId is 1 << 6 = 64; the backend gets the 6 back by counting
        // trailing zeros.
        command.keyId = 1u << (key - std::begin(kKeys));
        const std::string_view state = reader.Word();
        if (state == "down" || state == "up") {
            command.keyDown = state == "down";
        } else {
            return state.empty() ? "missing 'down' or 'up'"
                                 : "expected 'down' or 'up', not '" + std::string(state) + "'";
        }
    } else if (action == "answer") {
        command.action = ScriptAction::Answer;
        const std::string_view answer = reader.Word();
        if (answer == "retry") {
            command.answer = MessageAnswer::Retry;
        } else if (answer == "cancel") {
            command.answer = MessageAnswer::Cancel;
        } else if (answer == "ok") {
            command.answer = MessageAnswer::Ok;
        } else {
            return answer.empty() ? "missing answer" : "unknown answer '" + std::string(answer) + "'";
        }
    } else if (action == "activate") {
        command.action = ScriptAction::Activate;
        error = readNumber("activation", 0, 1, command.code);
    } else if (action == "pad") {
        command.action = ScriptAction::Pad;
        const std::string_view name = reader.Word();
        PadButton button{};
        if (name.empty())
            return "missing pad button";
        if (!PadButtonByName(name, button))
            return "unknown pad button '" + std::string(name) + "'";
        command.code = static_cast<int>(button);
        const std::string_view state = reader.Word();
        if (state != "down" && state != "up")
            return state.empty() ? "missing 'down' or 'up'"
                                 : "expected 'down' or 'up', not '" + std::string(state) + "'";
        command.keyDown = state == "down";
    } else if (action == "axis") {
        command.action = ScriptAction::Axis;
        const std::string_view name = reader.Word();
        PadAxis axis{};
        if (name.empty())
            return "missing axis name";
        if (!PadAxisByName(name, axis))
            return "unknown axis '" + std::string(name) + "'";
        command.code = static_cast<int>(axis);
        error = readNumber("axis value", -32768, 32767, command.axisValue);
    } else if (action == "close") {
        command.action = ScriptAction::Close;
    } else if (action == "quit") {
        command.action = ScriptAction::Quit;
    } else {
        return "unknown command '" + std::string(action) + "'";
    }
    // "at 0 click 10 20 30" fails with "unexpected '30'". An earlier error is kept, as it names
    // the first thing wrong.
    if (error.empty() && !reader.AtEnd())
        error = "unexpected '" + std::string(reader.Word()) + "'";
    return error;
}

// A # counts only as the first non-blank character, so "at 5 type #1" keeps its text.
bool IsBlankOrComment(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t");
    return first == std::string_view::npos || line[first] == '#';
}

std::string Shorten(std::string message) {
    constexpr size_t kLongest = 80;
    // Only a message that quotes a word from the script can get this long, so the added quote mark
    // closes the one cut off.
    if (message.size() > kLongest)
        message = message.substr(0, kLongest) + "...'";
    return message;
}

}  // namespace

HeadlessScript HeadlessScript::Parse(std::string_view text, const std::string& fileName) {
    HeadlessScript script;
    int lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a newline still counts; start then lands past the end and the loop
        // stops.
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank lines and comments are skipped, so the number matches the line in
        // the file.
        ++lineNumber;
        // With CRLF line ends the carriage return would otherwise stick to the last word, and
        // "quit" would be an unknown command.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (IsBlankOrComment(line))
            continue;
        ScriptCommand command;
        command.line = lineNumber;
        const std::string error = ParseLine(line, command);
        if (!error.empty()) {
            script.commands_.clear();
            script.errorLine_ = lineNumber;
            script.error_ = fileName + ":" + std::to_string(lineNumber) + ": " + Shorten(error);
            return script;
        }
        script.commands_.push_back(std::move(command));
    }
    // Lines may be written in any order of time, but the backend walks the list once from the
    // front and needs it sorted. A stable sort keeps commands of the same time as written, so a
    // down before an up stays before it.
    std::stable_sort(script.commands_.begin(), script.commands_.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.at < b.at; });
    return script;
}

HeadlessScript HeadlessScript::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        HeadlessScript script;
        script.errorLine_ = 0;
        script.error_ = path + ":0: cannot read the script";
        return script;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

}  // namespace platform
