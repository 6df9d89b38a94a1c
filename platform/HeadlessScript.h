#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Backend.h"
#include "platform/Pad.h"

namespace platform {

enum class ScriptAction {
    Move,
    Down,
    Up,
    Click,
    Char,
    Type,
    Key,
    Shot,
    Answer,
    Activate,
    Quit,
    Dump,
    Pad,
    Axis,
    Close
};

// One line of a headless script: "at T <action> ...".
struct ScriptCommand {
    uint32_t at = 0;
    ScriptAction action = ScriptAction::Quit;
    int line = 0;
    int x = 0;
    int y = 0;
    // Char: the byte; Activate: 0 or 1; Pad: the button; Axis: the axis.
    int code = 0;
    // Type: code page 1251 characters; Shot and Dump: the file to write.
    std::string text;
    // Key: the keymask bit and the key's own bit among the held keys.
    uint32_t keyBit = 0;
    uint32_t keyId = 0;
    bool keyDown = false;
    // Axis: its new position, -32768..32767.
    int axisValue = 0;
    MessageAnswer answer = MessageAnswer::Cancel;
};

// The commands of a headless run, ordered by time (lines of the same time in file order).
class HeadlessScript {
  public:
    static HeadlessScript Parse(std::string_view text, const std::string& fileName);
    static HeadlessScript Load(const std::string& path);

    bool IsOk() const { return error_.empty(); }
    // "FILE:LINE: message"; empty when the script is fine.
    const std::string& Error() const { return error_; }
    int ErrorLine() const { return errorLine_; }
    const std::vector<ScriptCommand>& Commands() const { return commands_; }

  private:
    std::vector<ScriptCommand> commands_;
    std::string error_;
    int errorLine_ = 0;
};

}  // namespace platform
