/*
 * Translates between a chord's text, such as "ctrl+shift+z", and the one int that holds its key
 * code and modifier bits. ParseChord peels modifier words off the front and hands the last word to
 * ParseKey, while ChordName builds the text back from the same two tables, so a key added to them
 * is both read and written. TypedCharacter needs no names and works from the int alone.
 */
#include "platform/KeyNames.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace keys {
namespace {

struct NamedKey {
    const char* name;
    int code;
};
constexpr NamedKey kNamedKeys[] = {
    {"left", kLeft},           {"right", kRight}, {"up", kUp},         {"down", kDown},
    {"home", kHome},           {"end", kEnd},     {"pageup", kPageUp}, {"pagedown", kPageDown},
    {"delete", kDelete},       {"tab", kTab},     {"return", kReturn}, {"escape", kEscape},
    {"backspace", kBackspace}, {"space", kSpace},
};

struct NamedModifier {
    const char* name;
    int bit;
};
// ChordName writes modifiers in this order, though ParseChord takes them in any order:
// "shift+ctrl+a" comes back as "ctrl+shift+a".
constexpr NamedModifier kModifiers[] = {{"ctrl", kCtrl}, {"shift", kShift}, {"alt", kAlt}};

int ParseKey(std::string_view name) {
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= 'a' && c <= 'z')
            return c - 'a' + 'A';
        if (c >= '0' && c <= '9')
            return c;
        return -1;
    }
    for (const NamedKey& key : kNamedKeys) {
        if (name == key.name)
            return key.code;
    }
    // "f5" gives kF1 + 4. The whole rest must be digits, so "f5x" fails, and the zero test keeps
    // out "f05", which would be a second spelling of the same key. A lone "f" was already taken as
    // the letter above.
    if (name.size() >= 2 && name[0] == 'f') {
        int number = 0;
        const char* end = name.data() + name.size();
        const auto [ptr, ec] = std::from_chars(name.data() + 1, end, number);
        if (ec == std::errc() && ptr == end && number >= 1 && number <= 12 && name[1] != '0')
            return kF1 + number - 1;
    }
    return -1;
}

}  // namespace

int ParseChord(std::string_view name) {
    int modifiers = 0;
    for (;;) {
        const size_t plus = name.find('+');
        if (plus == std::string_view::npos)
            break;
        const std::string_view word = name.substr(0, plus);
        const auto modifier = std::find_if(std::begin(kModifiers), std::end(kModifiers),
                                           [&](const NamedModifier& m) { return word == m.name; });
        // An unknown, empty or repeated modifier spoils the whole chord: "ctrl+ctrl+a" is refused
        // at its second word.
        if (modifier == std::end(kModifiers) || (modifiers & modifier->bit) != 0)
            return -1;
        modifiers |= modifier->bit;
        name.remove_prefix(plus + 1);
    }
    const int key = ParseKey(name);
    return key < 0 ? -1 : key | modifiers;
}

std::string ChordName(int chord) {
    const int code = Code(chord);
    std::string key;
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) {
        key = std::string(1, static_cast<char>(code >= 'A' ? code - 'A' + 'a' : code));
    } else if (code >= kF1 && code < kF1 + 12) {
        key = "f" + std::to_string(code - kF1 + 1);
    } else {
        for (const NamedKey& named : kNamedKeys) {
            if (named.code == code)
                key = named.name;
        }
    }
    // Without a key name there is no text at all, not even the modifiers, since ParseChord could
    // not read "ctrl+" back.
    if (key.empty())
        return {};
    std::string name;
    for (const NamedModifier& modifier : kModifiers) {
        if ((chord & modifier.bit) != 0)
            name += std::string(modifier.name) + "+";
    }
    return name + key;
}

int TypedCharacter(int chord) {
    const int code = Code(chord);
    const int modifiers = Modifiers(chord);
    if ((modifiers & (kCtrl | kAlt)) != 0)
        return 0;
    switch (code) {
        case kReturn:
            return 13;
        case kEscape:
            return 27;
        case kBackspace:
            return 8;
        case kSpace:
            return ' ';
        default:
            break;
    }
    if (code >= '0' && code <= '9')
        return code;
    if (code >= 'A' && code <= 'Z')
        return (modifiers & kShift) != 0 ? code : code - 'A' + 'a';
    return 0;
}

}  // namespace keys
