#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Geometry.h"

class Bitmap;
class Config;
class Surface;

// The drawn mouse cursor, described by cursors.xml: kinds 0 arrow, 1 take, 2 hand, 3 wait.
class CursorSet {
  public:
    // Without a Config the names are plain paths.
    CursorSet(const std::string& fileName, const Config* config);
    ~CursorSet();

    bool IsOk() const { return loaded_; }
    void Select(int kind);
    int SelectedKind() const { return selectedKind_; }
    void SetVisible(bool visible);
    bool IsVisible() const;
    // The cursor's hot spot at mouse.
    void Draw(Surface& surface, const Rect& clip, Point mouse);

  private:
    struct Entry {
        int kind;
        int hotX;
        int hotY;
        std::unique_ptr<Bitmap> bitmap;
    };
    std::vector<Entry> entries_;
    bool visible_ = true;
    int hotX_ = 0;
    int hotY_ = 0;
    // Not owned: points at a bitmap held in entries_, or is null when no picture is selected.
    Bitmap* current_ = nullptr;
    int selectedKind_ = -1;
    bool loaded_ = false;
};
