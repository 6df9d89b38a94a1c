/*
 * Loads lines of id, tab and text into a map and looks the texts up by id, noting each id it
 * lacks.
 */
#include "tools/disc/TextTable.h"

#include <fstream>

namespace disc {
namespace {

std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

bool TextTable::Load(const std::string& path) {
    std::ifstream in(path);
    ok_ = static_cast<bool>(in);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos) {
            continue;
        }
        // Only the first tab splits the line, and a later line with the same id replaces the
        // earlier text.
        texts_[line.substr(0, tab)] = Unescape(line.substr(tab + 1));
    }
    return ok_;
}

const std::string& TextTable::Get(const std::string& id) const {
    auto found = texts_.find(id);
    if (found != texts_.end()) {
        return found->second;
    }
    // The set keeps one copy of the id and never moves it, so the returned reference outlives the
    // caller's string.
    return *missing_.insert(id).first;
}

}  // namespace disc
