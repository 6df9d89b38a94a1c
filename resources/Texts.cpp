#include "resources/Texts.h"

#include <map>
#include <string_view>

#include "platform/Cp1251.h"

namespace {

using Table = std::map<std::string, std::string, std::less<>>;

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
        std::string value(line.substr(tab + 1));
        for (size_t at = value.find("\\n"); at != std::string::npos; at = value.find("\\n", at + 1))
            value.replace(at, 2, "\n");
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
    static std::map<std::string, std::string> unknown;
    return unknown.emplace(id, id).first->second;
}

const std::string& Text(const std::string& id) {
    return Text(id, CurrentLanguage());
}
