/*
 * Finds the program's own texts by id and language. The first lookup parses both built-in tables
 * into maps that last for the rest of the run, with each value unescaped and converted from UTF-8
 * to code page 1251.
 */
#include "resources/Texts.h"

#include <map>
#include <string_view>

#include "platform/Cp1251.h"

namespace {

using Table = std::map<std::string, std::string, std::less<>>;

// "\n" in a table stands for a line break.
std::string Unescaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Only the pair of backslash and n is replaced; a backslash before another character, or
        // at the very end, stays as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

Table Parse(std::string_view text) {
    Table table;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        const size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string_view::npos)
            continue;
        const std::string value = Unescaped(line.substr(tab + 1));
        // emplace keeps the entry already there, so the first line wins when an id is repeated.
        table.emplace(std::string(line.substr(0, tab)), platform::Utf8ToCp1251(value));
    }
    return table;
}

const Table& TableOf(Language language) {
    static const Table russian = Parse(texts_detail::kRussianTable);
    static const Table english = Parse(texts_detail::kEnglishTable);
    return language == Language::English ? english : russian;
}

}  // namespace

const std::string& Text(const std::string& id, Language language) {
    const Table& table = TableOf(language);
    const auto found = table.find(id);
    if (found != table.end())
        return found->second;
    // The function returns a reference, so an unknown id needs a copy that outlives the call.
    // Nodes of a std::map stay in place as it grows, which keeps references given out earlier
    // valid.
    static std::map<std::string, std::string> unknown;
    return unknown.emplace(id, id).first->second;
}

const std::string& Text(const std::string& id) {
    return Text(id, CurrentLanguage());
}
