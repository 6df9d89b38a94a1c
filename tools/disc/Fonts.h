#pragma once

#include <string>
#include <vector>

typedef struct _cairo_font_face cairo_font_face_t;

namespace disc {

// One font file, loaded through FreeType so that exactly that file is used: the first candidate path that
// loads.
class FontFace {
  public:
    explicit FontFace(const std::vector<std::string>& candidates);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool IsOk() const { return face_ != nullptr; }
    cairo_font_face_t* Face() const { return face_; }
    const std::string& Path() const { return path_; }

  private:
    cairo_font_face_t* face_ = nullptr;
    std::string path_;
};

// The two faces every picture uses: a friendly rounded one with Cyrillic, DejaVu Sans when it is missing.
struct Fonts {
    Fonts();
    bool IsOk() const { return bold.IsOk() && regular.IsOk(); }

    FontFace bold;
    FontFace regular;
};

}  // namespace disc
