#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

// Items filed by the columns of scene x that they cover, so that a query about a few columns looks only at
// the items near it instead of at all of them. An item that covers very many columns is kept apart and
// offered to every query; a query over very many columns is refused, and the caller looks at everything.
template <typename Item>
class ColumnIndex {
  public:
    static constexpr int64_t kColumnWidth = 128;
    static constexpr int64_t kWideColumns = 32;

    // The columns of the pixels left..right (both included).
    struct Span {
        int64_t first = 0;
        int64_t last = -1;
        bool wide = false;
        bool operator==(const Span&) const = default;
    };
    static Span SpanOf(int64_t left, int64_t right) {
        if (right < left)
            std::swap(left, right);
        Span span{Column(left), Column(right), false};
        span.wide = span.last - span.first >= kWideColumns;
        return span;
    }

    void Insert(const Item& item, const Span& span) {
        if (span.wide) {
            wide_.push_back(item);
            return;
        }
        for (int64_t column = span.first; column <= span.last; ++column)
            columns_[column].push_back(item);
    }

    void Remove(const Item& item, const Span& span) {
        if (span.wide) {
            Erase(wide_, item);
            return;
        }
        for (int64_t column = span.first; column <= span.last; ++column) {
            auto found = columns_.find(column);
            if (found == columns_.end())
                continue;
            Erase(found->second, item);
            if (found->second.empty())
                columns_.erase(found);
        }
    }

    // Appends every item filed in the columns of left..right, and the wide ones (an item may come more than
    // once); false, appending nothing, when the range covers too many columns to be worth it.
    bool Collect(int64_t left, int64_t right, std::vector<Item>& out) const {
        const Span span = SpanOf(left, right);
        if (span.wide)
            return false;
        out.insert(out.end(), wide_.begin(), wide_.end());
        for (int64_t column = span.first; column <= span.last; ++column) {
            auto found = columns_.find(column);
            if (found != columns_.end())
                out.insert(out.end(), found->second.begin(), found->second.end());
        }
        return true;
    }

    void Clear() {
        columns_.clear();
        wide_.clear();
    }

  private:
    static int64_t Column(int64_t x) {
        // Rounded down, so that the columns left of 0 are as wide as the others.
        return x >= 0 ? x / kColumnWidth : -((-x + kColumnWidth - 1) / kColumnWidth);
    }
    // The order inside a column does not matter: callers sort what they collect.
    static void Erase(std::vector<Item>& items, const Item& item) {
        auto found = std::find(items.begin(), items.end(), item);
        if (found == items.end())
            return;
        *found = items.back();
        items.pop_back();
    }

    std::unordered_map<int64_t, std::vector<Item>> columns_;
    std::vector<Item> wide_;
};
