#include "tools/disc/Fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace disc {
namespace {

// FreeType stays initialised for the life of the process: cairo may keep faces cached until exit.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) {
            made = nullptr;
        }
        return made;
    }();
    return library;
}

const cairo_user_data_key_t kFaceKey{};

void DoneFace(void* face) {
    FT_Done_Face(static_cast<FT_Face>(face));
}

}  // namespace

FontFace::FontFace(const std::vector<std::string>& candidates) {
    if (Library() == nullptr) {
        return;
    }
    for (const std::string& path : candidates) {
        FT_Face ftFace = nullptr;
        if (FT_New_Face(Library(), path.c_str(), 0, &ftFace) != 0) {
            continue;
        }
        face_ = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
        // The FreeType face lives as long as cairo's face, however long cairo keeps it.
        if (cairo_font_face_set_user_data(face_, &kFaceKey, ftFace, DoneFace) != CAIRO_STATUS_SUCCESS) {
            cairo_font_face_destroy(face_);
            FT_Done_Face(ftFace);
            face_ = nullptr;
            continue;
        }
        path_ = path;
        return;
    }
}

FontFace::~FontFace() {
    if (face_ != nullptr) {
        cairo_font_face_destroy(face_);
    }
}

Fonts::Fonts()
    : bold({"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}),
      regular({"/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf",
               "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {}

}  // namespace disc
