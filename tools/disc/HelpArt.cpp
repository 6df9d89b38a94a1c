// The help page: the keys and controller buttons of play, each with a small picture of its move, and the
// constructor's tools.
#include <cmath>
#include <vector>

#include "tools/disc/Art.h"
#include "tools/disc/Paint.h"
#include "tools/disc/Scenery.h"
#include "tools/disc/Widgets.h"

namespace disc {
namespace {

// Paints the 800 by 600 help page, then the strip with three looks of its close button, each on
// its own canvas handed to art.out. BuildHelpScreen lays out the left half from the Rows() table:
// a row's caps, pad buttons, little picture and words share one centre line, cy.
// PaintConstructorColumn fills the right half. The cap and button painters take a left edge and
// return the width they used, which lets PaintCaps string them together. Column positions are
// fixed numbers, so a longer label or an extra row means moving its neighbours by hand.
constexpr int kHelpW = 800;
constexpr int kHelpH = 600;
// Row centres lie at kRowTop + 20 + 50 * i, so the eight rows run from 116 to 466 and stay clear
// of the note at 514.
constexpr double kRowTop = 96;
constexpr double kRowStep = 50;

enum class Move { Walk, Run, Jump, Salto, Strike, Crouch, Pause, Confirm };

// One row of the play table: key caps, then the controller's buttons, then the picture and the words.
struct ControlRow {
    std::vector<const char*> keys;  // key cap labels, UTF-8; "+" draws a plus between caps
    std::vector<const char*> pad;   // controller buttons: "A", "B", "X", "RT", "Start", "Back", "DPAD"
    Move move;
    const char* textId;
};

// Built once, on the first call. The reference stays valid until exit, and the pointers inside it
// are to string literals, so nothing needs freeing.
const std::vector<ControlRow>& Rows() {
    static const std::vector<ControlRow> rows = {
        {{"←", "→"}, {"DPAD"}, Move::Walk, "help.walk"},
        {{"Shift", "+", "→"}, {"B", "RT"}, Move::Run, "help.run"},
        {{"↑"}, {"A"}, Move::Jump, "help.jump"},
        {{"Shift", "+", "↑"}, {"B", "+", "A"}, Move::Salto, "help.salto"},
        {{"Space"}, {"X"}, Move::Strike, "help.strike"},
        {{"↓"}, {"DPAD"}, Move::Crouch, "help.crouch"},
        {{"Esc"}, {"Start", "Back"}, Move::Pause, "help.pause"},
        {{"Enter"}, {"A"}, Move::Confirm, "help.enter"},
    };
    return rows;
}

// Equal top and bottom colours give the text one flat colour. The style keeps a pointer into
// fonts, so it must not outlive them.
TextStyle Style(const Fonts& fonts, double size, uint32_t colour) {
    TextStyle style;
    style.face = &fonts.bold;
    style.size = size;
    style.top = style.bottom = Hex(colour);
    return style;
}

// A raised key cap sized to its label; returns its width.
double PaintKeyCap(cairo_t* cr, const Fonts& fonts, double x, double cy, const std::string& label) {
    const TextStyle text = Style(fonts, 17, 0x3a2a1a);
    // The floor of 38 keeps one-character caps a uniform size: a label 12 wide would give 32 and
    // becomes 38, while one 50 wide gives 70.
    const double w = std::max(38.0, TextWidth(cr, text, label) + 20);
    const double h = 36;
    // The grey shape goes down first and 4 lower, from cy - 14 to cy + 22. The face then covers cy
    // - 18 to cy + 16, leaving a strip of grey 6 high as the side of the key. The label sits at cy
    // - 1, the middle of the face.
    RoundedRectPath(cr, x, cy - h / 2 + 4, w, h, 7);
    SetColour(cr, Hex(0x9a9080));
    cairo_fill(cr);
    CartoonRoundedRect(cr, x, cy - h / 2, w, h - 2, 7, Hex(0xf4f0e6), InkColour(), 2);
    DrawTextCentred(cr, text, label, x + w / 2, cy - 1);
    return w;
}

// A round controller button in the usual colours, a pill for Start and Back, a cross for the D-pad.
double PaintPadButton(cairo_t* cr, const Fonts& fonts, double x, double cy, const std::string& name) {
    const Colour ink = InkColour();
    if (name == "DPAD") {
        const double arm = 11;
        cairo_new_path(cr);
        for (int i = 0; i < 2; ++i) {
            if (i == 0)
                cairo_rectangle(cr, x + 16 - 6, cy - 16, 12, 32);
            else
                cairo_rectangle(cr, x, cy - 6 + 0 * arm, 32, 12);
        }
        // The two bars overlap in the middle of a single path. The winding rule fills that
        // overlap; an even-odd rule would leave a hole there.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        FillAndOutline(cr, Hex(0x505a66), ink, 2);
        return 32;
    }
    if (name == "Start" || name == "Back" || name == "RT") {
        const TextStyle text = Style(fonts, 13, 0xffffff);
        const double w = TextWidth(cr, text, name) + 18;
        CartoonRoundedRect(cr, x, cy - 12, w, 24, 12, Hex(0x505a66), ink, 2);
        DrawTextCentred(cr, text, name, x + w / 2, cy);
        return w;
    }
    // Any name not matched here or above gets the yellow, so a new button works without a colour
    // of its own.
    const uint32_t colour = name == "A"   ? 0x4cc23a
                            : name == "B" ? 0xf0503c
                            : name == "X" ? 0x3a9cf0
                                          : 0xffc23a;
    EllipsePath(cr, x + 16, cy, 15, 15);
    FillAndOutline(cr, Hex(colour), ink, 2);
    DrawTextCentred(cr, Style(fonts, 17, 0xffffff), name, x + 16, cy);
    return 32;
}

void PaintPlus(cairo_t* cr, const Fonts& fonts, double x, double cy) {
    DrawTextCentred(cr, Style(fonts, 20, 0x5a3418), "+", x + 8, cy);
}

// A little round figure doing the move, in a box 54 wide centred on (cx, cy).
void PaintMovePicture(cairo_t* cr, Move move, double cx, double cy) {
    const Colour ink = InkColour();
    const Colour body = Hex(0xff9a2a);
    double fx = cx;
    double fy = cy + 4;
    // The feet follow from fy: a standing body ends at cy + 16, near the ground line at cy + 20, a
    // jumping one at cy + 8, and a crouching one, with its smaller radius, at cy + 19.
    if (move == Move::Jump || move == Move::Salto)
        fy -= 8;
    if (move == Move::Crouch)
        fy += 6;
    // Ground line.
    cairo_move_to(cr, cx - 26, cy + 20);
    cairo_line_to(cr, cx + 26, cy + 20);
    SetColour(cr, Hex(0x4ea83a));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Motion marks.
    SetColour(cr, Hex(0x5a3418));
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Marks are stroked before the figure so that the body covers them where they meet. Pause and
    // Confirm are plain symbols and return early, without a figure.
    switch (move) {
        case Move::Walk:
        case Move::Run:
            for (int i = 0; i < (move == Move::Run ? 3 : 1); ++i) {
                cairo_move_to(cr, cx - 24, fy - 6 + i * 6);
                cairo_line_to(cr, cx - 14, fy - 6 + i * 6);
            }
            cairo_stroke(cr);
            break;
        case Move::Jump:
            cairo_move_to(cr, cx - 10, cy + 16);
            cairo_line_to(cr, cx - 10, cy + 2);
            cairo_move_to(cr, cx + 10, cy + 16);
            cairo_line_to(cr, cx + 10, cy + 2);
            cairo_stroke(cr);
            break;
        case Move::Salto:
            // The arc spans 1.4 pi, about 250 degrees, so a gap is left and it reads as a turn
            // instead of a ring. The ground line's stroke has already cleared the path, so no
            // stray line leads into the arc.
            cairo_arc(cr, fx, fy, 17, M_PI * 0.9, M_PI * 2.3);
            cairo_stroke(cr);
            break;
        case Move::Strike:
            for (int i = 0; i < 5; ++i) {
                // Five rays fan out at -0.8, -0.4, 0, 0.4 and 0.8 radians in front of the body.
                const double a = -0.8 + i * 0.4;
                cairo_move_to(cr, fx + 14 + 3 * std::cos(a), fy + 8 * std::sin(a));
                cairo_line_to(cr, fx + 22 + 6 * std::cos(a), fy + 12 * std::sin(a));
            }
            cairo_stroke(cr);
            break;
        case Move::Crouch:
            cairo_move_to(cr, cx + 18, cy - 14);
            cairo_line_to(cr, cx + 18, cy - 2);
            cairo_line_to(cr, cx + 14, cy - 6);
            cairo_stroke(cr);
            break;
        case Move::Pause:
            cairo_rectangle(cr, cx - 9, cy - 12, 6, 22);
            cairo_rectangle(cr, cx + 3, cy - 12, 6, 22);
            SetColour(cr, Hex(0x3a9cf0));
            FillAndOutline(cr, Hex(0x3a9cf0), ink, 2);
            return;
        case Move::Confirm:
            cairo_move_to(cr, cx - 12, cy);
            cairo_line_to(cr, cx - 3, cy + 10);
            cairo_line_to(cr, cx + 13, cy - 10);
            SetColour(cr, Hex(0x4cc23a));
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
            return;
    }
    // The figure: a round body with eyes.
    const double ry = move == Move::Crouch ? 9 : 12;
    EllipsePath(cr, fx, fy, 11, ry);
    FillAndOutline(cr, body, ink, 2);
    EllipsePath(cr, fx + 4, fy - 3, 2, 2.5);
    SetColour(cr, ink);
    cairo_fill(cr);
}

// Paints caps from left to right and returns where the next one would start, trailing gap
// included. A cap advances x by its width plus 6 and a plus by 18: with a first cap 60 wide at x =
// 30, the plus goes at 96 and the next cap at 114. Nothing wraps, so keys have from 30 to 178, and
// pad buttons from 178 to the picture's edge near 291.
double PaintCaps(cairo_t* cr, const Fonts& fonts, double x, double cy, const std::vector<const char*>& caps,
                 bool pad) {
    for (const char* cap : caps) {
        // Converting to std::string compares the text; comparing the pointers would not.
        if (std::string(cap) == "+") {
            PaintPlus(cr, fonts, x, cy);
            x += 18;
            continue;
        }
        x += (pad ? PaintPadButton(cr, fonts, x, cy, cap) : PaintKeyCap(cr, fonts, x, cy, cap)) + 6;
    }
    return x;
}

// The constructor's tools: the menu words as little tags with what each is for.
void PaintConstructorColumn(cairo_t* cr, const Art& art, double x, double top) {
    const TextStyle heading = Style(art.fonts, 21, 0x8a4a1e);
    DrawTextLeft(cr, heading, art.texts.Get("help.constructor"), x, top);
    const char* const tools[][2] = {
        {"mi.scene", "help.tool_scene"}, {"mi.barrier", "help.tool_barrier"},
        {"mi.bonus", "help.tool_bonus"}, {"mi.enemy", "help.tool_enemy"},
        {"mi.mine", "help.tool_mine"},   {"mi.delete", "help.tool_delete"},
        {"mi.play", "help.tool_play"},   {"mi.save", "help.tool_save"},
        {"mi.check", "help.tool_check"},
    };
    const TextStyle tag = Style(art.fonts, 15, 0xffffff);
    const TextStyle words = Style(art.fonts, 14, 0x3a2a1a);
    // Nine tools 42 apart put the last at 466 when top is 92, level with the last row of the play
    // table.
    double y = top + 38;
    for (const auto& tool : tools) {
        const std::string name = art.texts.Get(tool[0]);
        const double w = std::max(70.0, TextWidth(cr, tag, name) + 16);
        CartoonRoundedRect(cr, x, y - 12, w, 24, 10, Hex(0x3a9cf0), InkColour(), 2);
        DrawTextCentred(cr, tag, name, x + w / 2, y);
        // The words start at x + w + 8 and may be 250 - w wide, so they end by x + 258 whatever
        // the tag's width. With x = 528 that is 786, inside the page.
        std::vector<std::string> lines = WrapText(cr, words, art.texts.Get(tool[1]), 250 - w);
        for (size_t i = 0; i < lines.size() && i < 2; ++i)
            DrawTextLeft(cr, words, lines[i], x + w + 8,
                         y + (static_cast<double>(i) - (lines.size() - 1) / 2.0) * 16);
        y += 42;
    }
}

}  // namespace

// Returns false as soon as a picture cannot be written; if the page fails, the button strip is not
// attempted. The panel is painted first because everything else lies on top of it.
bool BuildHelpScreen(Art& art) {
    Canvas canvas(kHelpW, kHelpH);
    cairo_t* cr = canvas.Cr();
    PaintPanel(cr, 0, 0, kHelpW, kHelpH, 28);
    PaintRibbon(cr, art.fonts, kHelpW / 2.0, 40, 360, art.texts.Get("help.title"));

    const TextStyle words = Style(art.fonts, 16, 0x3a2a1a);
    const TextStyle heading = Style(art.fonts, 15, 0x8a4a1e);
    DrawTextLeft(cr, heading, art.texts.Get("help.keys"), 30, 88);
    DrawTextLeft(cr, heading, art.texts.Get("help.pad"), 178, 88);
    for (size_t i = 0; i < Rows().size(); ++i) {
        const ControlRow& row = Rows()[i];
        const double cy = kRowTop + 20 + kRowStep * static_cast<double>(i);
        PaintCaps(cr, art.fonts, 30, cy, row.keys, false);
        PaintCaps(cr, art.fonts, 178, cy, row.pad, true);
        PaintMovePicture(cr, row.move, 318, cy);
        // Words start at 352 and wrap at 150, ending by 502, just short of the dividing rule at
        // 512.
        std::vector<std::string> lines = WrapText(cr, words, art.texts.Get(row.textId), 150);
        for (size_t l = 0; l < lines.size() && l < 2; ++l)
            DrawTextLeft(cr, words, lines[l], 352,
                         cy + (static_cast<double>(l) - (lines.size() - 1) / 2.0) * 17);
    }
    // A thin rule between the two halves.
    cairo_move_to(cr, 512, 80);
    cairo_line_to(cr, 512, 500);
    SetColour(cr, Hex(0xc8a878));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    PaintConstructorColumn(cr, art, 528, 92);
    const TextStyle note = Style(art.fonts, 15, 0x5a3418);
    DrawTextCentred(cr, note, art.texts.Get("help.window"), kHelpW / 2.0, 514);
    if (!art.out.Picture("int/help.bmp", canvas, QuantizeOptions{}))
        return false;

    // One column of 170 for each state, in the order of the states array: up, down, hover.
    Canvas sheet(3 * 170, 58);
    ButtonLook look;
    look.body = Hex(0xff9a2a);
    look.captionSize = 25;
    const ButtonState states[] = {ButtonState::Up, ButtonState::Down, ButtonState::Hover};
    for (int column = 0; column < 3; ++column)
        PaintButton(sheet.Cr(), art.fonts, column * 170, 0, 170, 58, art.texts.Get("common.close"), look,
                    states[column]);
    QuantizeOptions buttons;
    buttons.dithering = 0.5f;
    return art.out.Picture("int/help_btn.bmp", sheet, buttons);
}

}  // namespace disc
