#pragma once

#include <map>
#include <set>
#include <string>

namespace disc {

// Every painted text, by id, in UTF-8: lines "id<TAB>text" of one table file, so another language is another
// table. In a text, "\n" starts a new line. Lines starting with # are comments.
class TextTable {
  public:
    bool Load(const std::string& path);
    bool IsOk() const { return ok_; }
    // The text of an id; an unknown id is remembered in Missing() and gives the id itself.
    const std::string& Get(const std::string& id) const;
    const std::set<std::string>& Missing() const { return missing_; }

  private:
    std::map<std::string, std::string> texts_;
    mutable std::set<std::string> missing_;
    bool ok_ = false;
};

}  // namespace disc
