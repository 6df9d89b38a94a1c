/*
 * Shares loaded pictures by file name through a linear list with use counts; each successful
 * Acquire needs one Release, and the last one deletes the picture.
 */
#include <algorithm>

#include "graphics/Bitmap.h"

BitmapCache::~BitmapCache() {
    for (auto& entry : entries_)
        delete entry.second.first;
}

Bitmap* BitmapCache::Acquire(const std::string& fileName) {
    for (auto& entry : entries_) {
        if (entry.first == fileName) {
            ++entry.second.second;
            return entry.second.first;
        }
    }
    auto* bitmap = new Bitmap(fileName, config_);
    // A failed load leaves no entry, so the next Acquire of that name tries again.
    if (!bitmap->IsLoaded()) {
        delete bitmap;
        return nullptr;
    }
    entries_.push_back({fileName, {bitmap, 1}});
    return bitmap;
}

void BitmapCache::Release(Bitmap* bitmap) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [bitmap](const auto& entry) { return entry.second.first == bitmap; });
    if (it == entries_.end())
        return;
    // After two Acquires the count is 2: the first Release stops at 1, the second reaches 0.
    if (--it->second.second > 0)
        return;
    delete it->second.first;
    entries_.erase(it);
}

int BitmapCache::Size() const {
    return static_cast<int>(entries_.size());
}
