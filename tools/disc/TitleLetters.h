#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace disc {

class FontFace;

// The game's name in big playful letters: each letter its own colour, tilted and outlined. `drop` (one per
// letter, may be shorter) lifts letters by that many pixels and `squash` flattens them on landing, for the
// intro's bouncing letters.
// Where the title picture has the game's name; the intro's letters land there.
constexpr double kTitleCentreX = 395;
constexpr double kTitleBaseline = 180;
constexpr double kTitleSize = 100;

struct LetterMotion {
    double drop = 0;
    double squash = 0;
};

void PaintTitleLetters(cairo_t* cr, const FontFace& face, const std::string& utf8, double cx, double baseline,
                       double size, const std::vector<LetterMotion>& motion = {});

// Splits a UTF-8 text into its characters.
std::vector<std::string> Utf8Characters(const std::string& utf8);
// Capital letters of Latin and Cyrillic text.
std::string Utf8Upper(const std::string& utf8);

}  // namespace disc
