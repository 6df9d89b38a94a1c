/*
 * Turns the program's arguments into a CommandLine, or into a refusal carrying the reason.
 * ParseCommandLine walks the arguments once, checking each option's own value as it goes, and
 * stops at the first error. Only when all are read does CheckCombination look for options that do
 * not belong together, so their order on the command line does not matter. Nothing is printed
 * here: the caller gets the error, usage and version as text and must look at ok before using the
 * other fields.
 */
#include "platform/CommandLine.h"

#include <charconv>

namespace platform {
namespace {

// Accepts plain decimal digits and nothing else: an empty text, a sign, a space or trailing
// letters make it fail. The number may have been stored in value even when it exceeds high, so
// value counts only after a true result.
bool ParseUnsigned(const std::string& text, uint64_t high, uint64_t& value) {
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use and still reports success, so "12x" is
    // caught only by ptr == end. A number too big for 64 bits comes back as an error in ec.
    return ec == std::errc() && ptr == end && value <= high;
}

// Starts from a fresh CommandLine, so options read before the error do not reach the caller as if
// they had been accepted.
CommandLine Refuse(std::string error) {
    CommandLine refused;
    refused.ok = false;
    refused.error = std::move(error);
    return refused;
}

// Returns the first conflict found, or an empty string when the options fit together. An option
// counts as given when its field differs from its default, so a new option needs a default that no
// accepted value equals, or it can go unnoticed here.
std::string CheckCombination(const CommandLine& line) {
    if (line.headless && line.scriptPath.empty())
        return "--headless needs --script FILE";
    if (!line.headless) {
        if (!line.scriptPath.empty())
            return "--script is for --headless runs";
        // The 16 must match the default of tickMs in CommandLine. An explicit --tick-ms 16 looks
        // like the default and is let through without --headless, while --max-ticks 0 is still
        // noticed because maxTicks is an optional.
        if (line.maxTicks || line.tickMs != 16)
            return "--tick-ms and --max-ticks are for --headless runs";
        if (!line.audioOutPath.empty())
            return "--audio-out is for --headless runs";
    }
    if (line.headless && (line.windowed || !line.recordPath.empty()))
        return "--windowed and --record need a screen";
    if (line.checkLevelPath.empty() && (line.budgetSeconds || line.budgetStates || !line.routePath.empty()))
        return "--budget-seconds, --budget-states and --route are for --check-level";
    // Options such as --script and --audio-out need no test here: without --headless they were
    // refused above, and with it this line refuses.
    if (!line.checkLevelPath.empty() && (line.headless || line.windowed || !line.recordPath.empty()))
        return "--check-level runs on its own";
    return {};
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Takes the argument after the option and moves i onto it, so the loop does not read it as
        // an option too. It is taken whatever it looks like: "--record --windowed" records to a
        // file named "--windowed". False means the option came last.
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size())
                return false;
            out = arguments[++i];
            return true;
        };
        std::string text;
        uint64_t number = 0;
        if (option == "--help" || option == "-h") {
            line.help = true;
        } else if (option == "--version") {
            line.version = true;
        } else if (option == "--windowed") {
            line.windowed = true;
        } else if (option == "--headless") {
            line.headless = true;
        } else if (option == "--record" || option == "--script" || option == "--audio-out") {
            // An empty name is refused because an empty path stands for "not given" in
            // CheckCombination.
            if (!value(text) || text.empty())
                return Refuse(option + " needs a file name");
            (option == "--record"   ? line.recordPath
             : option == "--script" ? line.scriptPath
                                    : line.audioOutPath) = text;
        } else if (option == "--check-level" || option == "--route") {
            if (!value(text) || text.empty())
                return Refuse(option + " needs a file name");
            (option == "--route" ? line.routePath : line.checkLevelPath) = text;
        } else if (option == "--budget-seconds") {
            // ParseUnsigned checks only the upper limit, so options that must be at least 1 test
            // for 0 themselves.
            if (!value(text) || !ParseUnsigned(text, 3600, number) || number == 0)
                return Refuse("--budget-seconds needs a number of seconds 1..3600");
            line.budgetSeconds = static_cast<double>(number);
        } else if (option == "--budget-states") {
            if (!value(text) || !ParseUnsigned(text, 10000000, number) || number == 0)
                return Refuse("--budget-states needs a number of places 1..10000000");
            line.budgetStates = static_cast<size_t>(number);
        } else if (option == "--lang") {
            if (!value(text) || (text != "ru" && text != "en"))
                return Refuse("--lang needs ru or en");
            line.language = text;
        } else if (option == "--seed") {
            // 0 is a valid seed; since the field is an optional, it stays distinct from no seed at
            // all.
            if (!value(text) || !ParseUnsigned(text, UINT32_MAX, number))
                return Refuse("--seed needs a number 0..4294967295");
            line.seed = static_cast<uint32_t>(number);
        } else if (option == "--tick-ms") {
            if (!value(text) || !ParseUnsigned(text, 60000, number) || number == 0)
                return Refuse("--tick-ms needs a number of milliseconds 1..60000");
            line.tickMs = static_cast<uint32_t>(number);
        } else if (option == "--max-ticks") {
            // The limit is the largest 64-bit value, so only the overflow check inside
            // ParseUnsigned can refuse a number as too big. 0 is accepted.
            if (!value(text) || !ParseUnsigned(text, UINT64_MAX, number))
                return Refuse("--max-ticks needs a number");
            line.maxTicks = number;
        } else {
            return Refuse("unknown option '" + option + "'");
        }
    }
    // Help and version skip the combination check, so "--help --headless" succeeds without a
    // script, and the caller has to handle these two flags before acting on the rest. An unknown
    // option is still refused, even after --help, because the loop reads every argument first.
    if (line.help || line.version)
        return line;
    const std::string combination = CheckCombination(line);
    return combination.empty() ? line : Refuse(combination);
}

// The limits and defaults are written out by hand, so a change to an option in ParseCommandLine or
// to a default in CommandLine has to be repeated here. Adjacent literals join into one string; a
// piece without a final newline continues on the same output line.
std::string UsageText() {
    return "Usage: brindlewick [--windowed] [--lang ru|en] [--record FILE] [--seed N]\n"
           "       brindlewick --headless --script FILE [--lang ru|en] [--seed N] [--tick-ms MS]\n"
           "                   [--max-ticks N] [--audio-out FILE]\n"
           "       brindlewick --check-level FILE.cci [--budget-seconds S] [--budget-states N] [--route "
           "FILE]\n"
           "\n"
           "  --windowed       play in an 800x600 window instead of full screen (Alt+Enter toggles)\n"
           "  --lang ru|en     the language of the game (default: the system's locale, else Russian)\n"
           "  --record FILE    write what the player does as a headless script\n"
           "  --headless       run without a window, driven by a script\n"
           "  --script FILE    the script of a headless run\n"
           "  --seed N         use N for every seeding of the random generator\n"
           "  --tick-ms MS     virtual milliseconds per tick of a headless run (default 16)\n"
           "  --max-ticks N    end a headless run after N ticks\n"
           "  --audio-out FILE write the sound a headless run mixed to a WAV file\n"
           "  --check-level FILE  play the saved level by the game's rules and print 'finishable in T s'\n"
           "                   (exit 0), 'not finishable: stuck at x=X (why)' (exit 1) or 'unknown' (exit "
           "3)\n"
           "  --budget-seconds S  how long the check may search (default 4)\n"
           "  --budget-states N   how many places of the Hero the check may try moves from (default 4000)\n"
           "  --route FILE     write the found route as a headless script that loads the saved game from\n"
           "                   the title and finishes it (for a file outside the games folder, only the\n"
           "                   route's keys, timed from the run's start)\n"
           "  --help           show this text\n"
           "  --version        show the version\n"
           "\n"
           "Without a cci.ini in the current folder the data disc is looked for beside the program and\n"
           "in the installed data folder. An installed game keeps saved games and scores in\n"
           "$XDG_DATA_HOME/brindlewick and its settings in $XDG_CONFIG_HOME/brindlewick.\n"
           "\n"
           "Headless script lines, one per line, T in virtual milliseconds ('#' starts a comment):\n"
           "  at T move X Y           move the mouse to X Y (800x600 screen coordinates)\n"
           "  at T down X Y           press the left mouse button at X Y\n"
           "  at T up X Y             release the left mouse button at X Y\n"
           "  at T click X Y          move, press, and release at the next tick\n"
           "  at T char CODE          type one code page 1251 character (13 Enter, 27 Escape, 8 Backspace)\n"
           "  at T type TEXT          type UTF-8 text, one character a tick\n"
           "  at T key NAME down|up   hold or release a key: left right up down space lshift rshift escape "
           "f1\n"
           "  at T answer ok|retry|cancel  the answer to the next message box\n"
           "  at T activate 0|1       the window loses (0) or regains (1) the foreground\n"
           "  at T shot FILE          write the screen as a PNG picture\n"
           "  at T dump FILE          write the game's state as JSON: the open screens, the level, the Hero\n"
           "                          and every placed object, in level coordinates\n"
           "  at T quit               end the run\n"
           "  at T pad BUTTON down|up hold or release a game controller button: a b x y back guide start\n"
           "                          leftstick rightstick leftshoulder rightshoulder dpup dpdown dpleft "
           "dpright\n"
           "  at T axis NAME VALUE    move a controller axis: leftx lefty rightx righty lefttrigger\n"
           "                          righttrigger, -32768..32767\n"
           "  at T close              the window's close request (its close button, Alt+F4)\n"
           "  at T press NAME         press and release a key the screens see, with modifiers joined by +:\n"
           "                          ctrl+z, ctrl+shift+z, delete, home, end, pageup, pagedown, left, "
           "right,\n"
           "                          up, down, f1..f12, tab, return, escape, backspace, space, a..z, 0..9\n"
           "  at T wheel N            turn the mouse wheel N notches at the mouse (positive: away from "
           "you)\n";
}

// Ends with a newline, as the usage text does, so both can be printed as they are.
std::string VersionText() {
    return "Brindlewick 0.1.0\n";
}

}  // namespace platform
