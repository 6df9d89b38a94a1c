#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/Geometry.h"

class Bitmap;
class Config;
class Surface;

namespace platform {
class Backend;
}

// One-line text from glyph rectangles of one bitmap, described by "shrift2.xml". Characters are looked up
// by their byte as a signed 8-bit value; code 1000 is the caret.
class BitmapFont {
  public:
    static constexpr int kCaretCode = 1000;

    // The caret blinks by the platform's clock; without a Config the font's names are plain paths.
    BitmapFont(platform::Backend& platform, const Config* config);
    ~BitmapFont();

    bool HasGlyph(int code, Rect* out) const;
    void DrawText(Surface* target, int x, int y, const std::string& text, int maxWidth, bool caret) const;
    int TextWidth(const std::string& text, bool withCaret) const;
    // An empty field's hint: the text greyed (half faded into what lies under it), the caret before it.
    void DrawHint(Surface* target, int x, int y, const std::string& hint, int maxWidth, bool caret) const;

  private:
    platform::Backend& platform_;
    int LineHeight() const;
    void DrawGlyph(Surface& target, int x, int y, const Rect& glyph) const;

    std::unique_ptr<Bitmap> bitmap_;
    std::map<int, Rect> glyphs_;
};
