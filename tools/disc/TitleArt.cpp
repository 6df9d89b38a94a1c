/*
 * Paints the title background and the sheet of menu buttons, and hands both pictures to the disc
 * writer. The background is built from back to front: meadow, signboard, then the letters of the
 * name. The sheet gets one row for each entry of the menu table and one column for each button
 * state, so the order of the table is the layout of the sheet. If the background cannot be
 * written, the sheet is not drawn.
 */
#include <array>

#include "tools/disc/Art.h"
#include "tools/disc/Paint.h"
#include "tools/disc/Scenery.h"
#include "tools/disc/TitleLetters.h"
#include "tools/disc/Widgets.h"

namespace disc {
namespace {

// Menu button layout; title.scr places the buttons at these rectangles and cuts them from the sheet by row.
constexpr int kButtonW = 230;
constexpr int kButtonH = 64;

struct MenuButton {
    const char* textId;
    uint32_t colour;
};

// Sheet rows, in the order title.scr uses: 903, 902, 904 (left column), 901, 905, 906 (right column), then
// 907 (help) centred below.
constexpr std::array<MenuButton, 7> kMenu = {{{"title.new", 0x4cc23a},
                                              {"title.load", 0x3a9cf0},
                                              {"title.records", 0xb46ae8},
                                              {"title.sound", 0xff9a2a},
                                              {"title.about", 0x2ab8b0},
                                              {"title.exit", 0xf0503c},
                                              {"title.help", 0xe8b020}}};

void PaintSignboard(cairo_t* cr, double x, double y, double w, double h, double groundY) {
    Colour ink = InkColour();
    for (double px : {x + 40, x + w - 60}) {
        // The posts start 20 pixels above the panel's bottom edge and are painted first, so the
        // panel hides their tops. With BuildTitle's values they run from 516 to 566, 6 past the
        // ground line at 560.
        cairo_rectangle(cr, px, y + h - 20, 20, groundY - (y + h - 20) + 6);
        SetVerticalGradient(cr, y, groundY, {{0, Hex(0xa0622e)}, {1, Hex(0x7a4520)}});
        cairo_fill_preserve(cr);
        SetColour(cr, ink);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    PaintPanel(cr, x, y, w, h, 22);
}

}  // namespace

bool BuildTitle(Art& art) {
    Canvas canvas(800, 600);
    cairo_t* cr = canvas.Cr();
    MeadowLook look;
    look.heroScale = 1.05;
    PaintMeadow(cr, look);
    PaintSignboard(cr, 140, 236, 520, 300, 560);
    PaintTitleLetters(cr, art.fonts.bold, Utf8Upper(art.texts.Get("title.name")), kTitleCentreX,
                      kTitleBaseline, kTitleSize);
    if (!art.out.Picture("int/title.bmp", canvas, QuantizeOptions{})) {
        return false;
    }

    // Seven rows of 64 and three columns of 230 give a sheet of 690 by 448 pixels.
    Canvas sheet(3 * kButtonW, static_cast<int>(kMenu.size()) * kButtonH);
    for (size_t row = 0; row < kMenu.size(); ++row) {
        ButtonLook look;
        look.body = Hex(kMenu[row].colour);
        look.captionSize = 27;
        const std::string& caption = art.texts.Get(kMenu[row].textId);
        // The order here fixes the columns: Up at x 0, Down at 230, Hover at 460.
        const ButtonState states[] = {ButtonState::Up, ButtonState::Down, ButtonState::Hover};
        for (int column = 0; column < 3; ++column) {
            PaintButton(sheet.Cr(), art.fonts, column * kButtonW, row * kButtonH, kButtonW, kButtonH, caption,
                        look, states[column]);
        }
    }
    QuantizeOptions buttons;
    buttons.dithering = 0.5f;
    return art.out.Picture("int/title_btn.bmp", sheet, buttons);
}

}  // namespace disc
