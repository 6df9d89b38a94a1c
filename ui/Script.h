#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The screen script language (.scr): event keywords (codes above 900) and commands (1 to 13), each command
// with up to 50 arguments, quoted texts or numbers.
class Config;

struct ScriptArg {
    int32_t isString = 0;
    int32_t number = 0;
    std::string text;
};

struct ScriptCommand {
    int32_t event = 0;
    int32_t command = 0;
    std::vector<ScriptArg> args;  // at most 50
    int ArgCount() const { return static_cast<int>(args.size()); }
};

namespace script {
constexpr int kIfButtonUp = 901;
constexpr int kIfButtonDown = 902;
constexpr int kIfButtonFocus = 903;
constexpr int kIfCreate = 905;
constexpr int kIfInit = 906;
constexpr int kIfPaint = 907;
constexpr int kIfMouseDown = 908;
constexpr int kIfClose = 909;

constexpr int kInit = 1;
constexpr int kLoadBmp = 2;
constexpr int kDrawBmp = 3;
constexpr int kButtonBmp = 6;

constexpr int kMaxArgs = 50;
constexpr int kMaxArgText = 200;

int LookupKeyword(std::string_view word);
// Splits an argument text and appends the record.
void AddCommand(std::vector<ScriptCommand>& commands, int event, int command, std::string_view argText);
// Parses a whole script text (code page 1251 bytes, any length) into records.
std::vector<ScriptCommand> Parse(std::string_view text);
// Reads a script from scr.lib when open, else from the scr folder (with the data-disc prompt when missing).
// False when it is not available.
bool Load(const Config* config, const std::string& name, std::vector<ScriptCommand>& commands);
}  // namespace script
