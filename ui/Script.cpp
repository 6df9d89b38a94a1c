/*
 * Turns script text into a flat list of command records, each tagged with the event keyword read
 * last before it. Load fetches the bytes from the archive or the folder and hands them to Parse,
 * which cuts out each keyword and its bracketed text; LookupKeyword gives the code and AddCommand
 * splits the arguments. Nothing is kept between calls, and malformed input is dropped or cut short
 * rather than reported.
 */
#include "ui/Script.h"

#include <array>
#include <cstddef>
#include <limits>
#include <optional>

#include "formats/LibArchive.h"
#include "platform/Backend.h"
#include "platform/Files.h"
#include "resources/Config.h"

namespace script {
namespace {

struct Keyword {
    int code;
    const char* name;
};

constexpr int kKeywordLength = 20;

// Matched in this order; NOACTIVEBUTTON is listed twice on purpose.
constexpr std::array<Keyword, 22> kKeywords{{
    {901, "IFBUTTONUP"},    {902, "IFBUTTONDOWN"}, {903, "IFBUTTONFOCUS"},
    {905, "IFCREATE"},      {906, "IFINIT"},       {907, "IFPAINT"},
    {908, "IFMOUSEDOWN"},   {909, "IFCLOSE"},      {1, "INIT"},
    {2, "LOADBMP"},         {3, "DRAWBMP"},        {4, "PAINTRECT"},
    {5, "DRAWTEXT"},        {6, "BUTTONBMP"},      {7, "PRESSBUTTON"},
    {8, "RELEASEBUTTON"},   {9, "CREATEWINDOW"},   {10, "DESTROYWINDOW"},
    {11, "NOACTIVEBUTTON"}, {12, "ACTIVEBUTTON"},  {11, "NOACTIVEBUTTON"},
    {13, "SHOWBUTTON"},
}};

bool IsBlank(char c) {
    // As signed char, bytes from 0x80 up are negative, so Cyrillic letters between commands count
    // as blanks too.
    return static_cast<signed char>(c) <= 32;
}
bool EndsWord(char c) {
    // Unlike IsBlank this leaves out the space, which may therefore stand inside a keyword or an
    // argument text. Bytes from 0x80 up still end the word.
    return static_cast<signed char>(c) < 32;
}

char UpperLatin(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The names are compared as if zero-padded to 20 characters.
bool MatchesName(std::string_view word, const char* name) {
    // Only the word's own length is compared, so a shortened keyword takes the first table entry
    // that begins with it: DRAW gives 3 (DRAWBMP), not 5 (DRAWTEXT). Reordering the table can
    // change such matches.
    const size_t n = word.size() < kKeywordLength ? word.size() : kKeywordLength;
    const std::string_view padded(name);
    for (size_t i = 0; i < n; ++i) {
        const char expected = i < padded.size() ? padded[i] : '\0';
        if (UpperLatin(word[i]) != UpperLatin(expected))
            return false;
    }
    return true;
}

// Reads a leading number and ignores what follows it: "12px" gives 12, and text without digits
// gives 0.
int32_t ParseNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Clamped, so that a run of digits can never overflow.
    constexpr int64_t kLimit = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1;
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > kLimit)
            value = kLimit;
    }
    if (negative)
        value = -value;
    // The clamp sits one above the largest int32_t so that -2147483648 can be reached; a positive
    // value has to come down by one here before the cast.
    if (value > std::numeric_limits<int32_t>::max())
        value = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

void AppendArgument(std::vector<ScriptArg>& args, std::string_view taken, bool quoted) {
    // Empty arguments are not stored, so later ones move up: "1,,3" yields two arguments, 1 and 3.
    // Those past the fiftieth are dropped.
    if (taken.empty() || args.size() >= static_cast<size_t>(kMaxArgs))
        return;
    ScriptArg arg;
    if (quoted) {
        arg.isString = 1;
        arg.text = std::string(taken);
    } else {
        arg.number = ParseNumber(taken);
    }
    args.push_back(std::move(arg));
}

// Takes bytes from position up to the stop byte or the end, at most kMaxArgText of them.
std::string_view TakeUntil(std::string_view text, size_t& position, char stop) {
    const size_t start = position;
    // The stop byte itself stays unread for the caller to step over.
    while (position < text.size() && text[position] != stop && position - start < kMaxArgText)
        ++position;
    return text.substr(start, position - start);
}

// Read in blocks to the end: the length the file claims is never used to size anything.
std::vector<uint8_t> ReadToEnd(platform::File& file) {
    constexpr size_t kBlock = 64 * 1024;
    std::vector<uint8_t> bytes;
    while (true) {
        const size_t used = bytes.size();
        bytes.resize(used + kBlock);
        const size_t got = file.Read(bytes.data() + used, kBlock);
        bytes.resize(used + got);
        // A short read is not the end, only an empty one is; the resize above has already cut off
        // the unused block.
        if (got == 0)
            return bytes;
    }
}

// Asks for the data disc until the file opens; none when the player cancels, or at once without a Config.
std::optional<std::vector<uint8_t>> ReadFromFolder(const Config* config, const std::string& path) {
    while (true) {
        platform::File file = platform::File::OpenRead(path);
        if (file.IsOpen())
            return ReadToEnd(file);
        if (config == nullptr)
            return std::nullopt;
        platform::Backend& platform = config->Platform();
        // The system pointer is shown for the prompt and hidden again before the next try. After a
        // cancel it stays visible and the game is asked to quit.
        platform.SetSystemPointerVisible(true);
        if (!AskForDataDisc(*config)) {
            platform.RequestQuit();
            return std::nullopt;
        }
        platform.SetSystemPointerVisible(false);
    }
}

}  // namespace

int LookupKeyword(std::string_view word) {
    for (const Keyword& keyword : kKeywords) {
        if (MatchesName(word, keyword.name))
            return keyword.code;
    }
    // Zero means unknown, so no keyword may use it as its code.
    return 0;
}

void AddCommand(std::vector<ScriptCommand>& commands, int event, int command, std::string_view argText) {
    ScriptCommand record;
    record.event = event;
    record.command = command;
    size_t position = 0;
    while (position < argText.size()) {
        // A quote counts only as the first byte of an argument. With a space before it, as in 1,
        // "a", the second argument is read as a number and becomes 0.
        if (argText[position] == '"') {
            ++position;
            AppendArgument(record.args, TakeUntil(argText, position, '"'), true);
            if (position < argText.size())
                ++position;  // normally the closing quote
        } else {
            AppendArgument(record.args, TakeUntil(argText, position, ','), false);
        }
        if (position >= argText.size())
            break;
        // For "a.bmp",5 the closing quote was passed above and this skips the comma, leaving
        // position on the 5.
        ++position;  // the separator
    }
    commands.push_back(std::move(record));
}

// For example, IFINIT() INIT(0,0,640,480) yields one record with event 906, command 1 and four
// numbers. The event keyword makes no record of its own.
std::vector<ScriptCommand> Parse(std::string_view text) {
    std::vector<ScriptCommand> commands;
    // Commands ahead of the first event keyword keep event 0, which is no event code.
    int event = 0;
    size_t position = 0;
    while (position < text.size()) {
        while (position < text.size() && IsBlank(text[position]))
            ++position;
        if (position >= text.size())
            break;

        // A keyword of any length is only looked at, never copied: no name is longer than 14 characters, so
        // an overlong keyword matches nothing and is dropped like any unknown one.
        const size_t keywordStart = position;
        // A space before the bracket becomes part of the keyword, so "LOADBMP (" is looked up with
        // its trailing space and matches nothing.
        while (position < text.size() && text[position] != '(' && !EndsWord(text[position]))
            ++position;
        const std::string_view keyword = text.substr(keywordStart, position - keywordStart);
        // The scan resumes at the byte that ended the word. EndsWord accepts only bytes that
        // IsBlank accepts as well, so the next round skips it and the loop moves on.
        if (position >= text.size() || text[position] != '(')
            continue;

        ++position;
        const size_t argStart = position;
        // The first closing bracket ends the text even inside quotes, as does a control byte, a
        // byte from 0x80 up or the length limit. The command is still recorded with what was
        // taken, and the rest is scanned as further keywords.
        while (position < text.size() && text[position] != ')' && !EndsWord(text[position]) &&
               position - argStart < kMaxArgText)
            ++position;
        const std::string_view argText = text.substr(argStart, position - argStart);
        if (position < text.size() && text[position] == ')')
            ++position;

        const int code = LookupKeyword(keyword);
        if (code > 900) {
            event = code;
        } else if (code != 0) {
            AddCommand(commands, event, code, argText);
        }
    }
    return commands;
}

bool Load(const Config* config, const std::string& name, std::vector<ScriptCommand>& commands) {
    LibArchive* archive = config != nullptr ? config->ScrArchive() : nullptr;
    std::optional<std::vector<uint8_t>> bytes;
    // The sources are not combined: with the archive open, neither the folder nor the disc prompt
    // is tried.
    if (archive != nullptr && archive->IsOk()) {
        bytes = archive->ReadByName(name, false);  // the text ends with the entry
    } else {
        bytes = ReadFromFolder(config, (config != nullptr ? config->ScrFolder() : std::string()) + name);
    }
    if (!bytes)
        return false;
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // Records are added after those already in the list, and a failed load leaves it untouched.
    // They hold copies of their texts, so the bytes may go when this returns.
    for (ScriptCommand& command : Parse(text))
        commands.push_back(std::move(command));
    return true;
}

}  // namespace script
