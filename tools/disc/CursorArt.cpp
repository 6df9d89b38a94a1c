/*
 * Draws the mouse pointer pictures as vector shapes and writes each one out as its own bitmap. A
 * table pairs an output name with a paint function, and one loop gives each function a fresh
 * canvas, then hands the result to the picture writer. The painters share a dark ink colour and
 * layer their shapes from back to front, so the order of calls inside a painter decides what hides
 * what.
 */
#include <cmath>

#include "tools/disc/Art.h"
#include "tools/disc/Paint.h"

namespace disc {
namespace {

constexpr int kSize = 32;

// Adding a pointer takes one more row in kCursors; paint must fit its drawing into a kSize square.
struct CursorPicture {
    const char* file;
    void (*paint)(cairo_t*);
};

const Colour kInk = Hex(0x1e1410);

void PaintArrow(cairo_t* cr) {
    cairo_move_to(cr, 2, 2);
    cairo_line_to(cr, 2, 25);
    cairo_line_to(cr, 8, 20);
    cairo_line_to(cr, 12.5, 29);
    cairo_line_to(cr, 17, 27);
    cairo_line_to(cr, 12.5, 18.5);
    cairo_line_to(cr, 20, 18);
    cairo_close_path(cr);
    SetVerticalGradient(cr, 2, 29, {{0, Hex(0xffffff)}, {1, Hex(0xffe48a)}});
    // The path is kept for the stroke below, which is centred on the edge: 1.1 of its 2.2 pixels
    // fall outside the shape.
    cairo_fill_preserve(cr);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
}

// Hand shapes: a palm with fingers as round-capped strokes, drawn outline first.
void PaintFingers(cairo_t* cr, const double (*fingers)[4], int count, double width) {
    // All segments are stroked in ink before any gets its skin colour, so one finger's outline
    // can't cut across its neighbour. The ink is 3.5 wider, which leaves a 1.75 pixel rim on
    // either side.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < count; ++i) {
            cairo_move_to(cr, fingers[i][0], fingers[i][1]);
            cairo_line_to(cr, fingers[i][2], fingers[i][3]);
        }
        SetColour(cr, pass == 0 ? kInk : Hex(0xffd9b0));
        cairo_set_line_width(cr, pass == 0 ? width + 3.5 : width);
        cairo_stroke(cr);
    }
}

void PaintPalm(cairo_t* cr, double x, double y, double w, double h) {
    RoundedRectPath(cr, x, y, w, h, 6);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 3.5);
    // Stroked before the fill, which then covers the inner half of the line. The 1.75 pixels left
    // outside match the rim of the fingers.
    cairo_stroke_preserve(cr);
    SetVerticalGradient(cr, y, y + h, {{0, Hex(0xffe4c4)}, {1, Hex(0xf2b98a)}});
    cairo_fill(cr);
}

void PaintOpenHand(cairo_t* cr) {
    const double fingers[][4] = {
        {9, 16, 9, 6}, {14, 15, 14, 3}, {19, 15, 19, 4}, {24, 16, 24, 8}, {7, 22, 3, 16}};
    PaintFingers(cr, fingers, 5, 4.2);
    PaintPalm(cr, 6, 14, 21, 15);
    // Draws the four fingers again to cover the palm's outline where they join it. The thumb must
    // stay the last row, since a count of 4 leaves it behind the palm.
    PaintFingers(cr, fingers, 4, 4.2);
}

void PaintGrabbingHand(cairo_t* cr) {
    const double knuckles[][4] = {{9, 13, 9, 12}, {14, 12, 14, 11}, {19, 12, 19, 11}, {24, 13, 24, 12}};
    const double thumb[][4] = {{8, 21, 5, 18}};
    PaintFingers(cr, thumb, 1, 4.2);
    PaintPalm(cr, 6, 12, 21, 16);
    PaintFingers(cr, knuckles, 4, 5);
    // Creases of the curled fingers.
    for (double x : {11.5, 16.5, 21.5}) {
        // Each crease lies midway between two knuckles, such as 11.5 between 9 and 14.
        cairo_move_to(cr, x, 11);
        cairo_line_to(cr, x, 15);
    }
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void PaintHourglass(cairo_t* cr) {
    // Glass.
    cairo_move_to(cr, 8, 5);
    cairo_line_to(cr, 24, 5);
    cairo_curve_to(cr, 24, 12, 18, 14, 17, 16);
    cairo_curve_to(cr, 18, 18, 24, 20, 24, 27);
    cairo_line_to(cr, 8, 27);
    cairo_curve_to(cr, 8, 20, 14, 18, 15, 16);
    cairo_curve_to(cr, 14, 14, 8, 12, 8, 5);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0xdff4ff), kInk, 2);
    // Sand: a little left on top, a heap below.
    cairo_move_to(cr, 11, 10);
    cairo_line_to(cr, 21, 10);
    cairo_line_to(cr, 16, 15);
    cairo_close_path(cr);
    // A second subpath, so the single fill below colours both the upper sand and the heap.
    cairo_move_to(cr, 10, 26);
    cairo_curve_to(cr, 12, 21, 20, 21, 22, 26);
    cairo_close_path(cr);
    SetColour(cr, Hex(0xf0b030));
    cairo_fill(cr);
    cairo_move_to(cr, 16, 15);
    cairo_line_to(cr, 16, 23);
    SetColour(cr, Hex(0xf0b030));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Wooden caps.
    for (double y : {2.0, 26.0}) {
        // Painted last to hide the glass's flat ends at y 5 and 27 under caps that span 2 to 6 and
        // 26 to 30.
        RoundedRectPath(cr, 5, y, 22, 4, 2);
        FillAndOutline(cr, Hex(0xb0703a), kInk, 1.6);
    }
}

// Delete mode: the arrow with a red cross beside its tip.
void PaintDeleteArrow(cairo_t* cr) {
    PaintArrow(cr);
    // With its outline the disc reaches x 31.5 (23 + 7.5 + 1), just inside the 32 pixel canvas.
    cairo_arc(cr, 23, 9, 7.5, 0, 2 * M_PI);
    FillAndOutline(cr, Hex(0xf0503c), kInk, 2);
    cairo_move_to(cr, 20, 6);
    cairo_line_to(cr, 26, 12);
    cairo_move_to(cr, 26, 6);
    cairo_line_to(cr, 20, 12);
    SetColour(cr, Hex(0xffffff));
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
}

const CursorPicture kCursors[] = {
    {"int/cur_arrow.bmp", PaintArrow},        {"int/cur_take.bmp", PaintGrabbingHand},
    {"int/cur_hand.bmp", PaintOpenHand},      {"int/cur_wait.bmp", PaintHourglass},
    {"int/cur_delete.bmp", PaintDeleteArrow},
};

}  // namespace

// Hot spots and file names stand in cursors.xml (data/scr); the pictures are drawn here.
bool BuildCursors(Art& art) {
    for (const CursorPicture& cursor : kCursors) {
        Canvas canvas(kSize, kSize);
        cursor.paint(canvas.Cr());
        QuantizeOptions options;
        // No dithering, as scattered pixels would show as specks in so small a picture.
        options.dithering = 0;
        if (!art.out.Picture(cursor.file, canvas, options)) {
            return false;
        }
    }
    return true;
}

}  // namespace disc
