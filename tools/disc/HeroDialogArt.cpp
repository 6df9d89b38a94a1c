// The hero selection with its two portraits, and the player-name dialog.
#include <cmath>

#include "tools/disc/FontArt.h"
#include "tools/disc/HeroArt.h"
#include "tools/disc/Scenery.h"
#include "tools/disc/Widgets.h"

namespace disc {
namespace {

constexpr int kSelectionW = 424, kSelectionH = 320;
constexpr int kPortraitW = 195, kPortraitH = 175;
constexpr int kPortraitY = 33;
constexpr int kPortraitX[2] = {17, 211};  // hero 1 ("hero_alt.xml"), hero 2 ("hero.xml")
constexpr int kNameW = 420, kNameH = 270;

// One portrait at (x, y): the hero standing on a meadow; lit with a sunburst and a golden frame when chosen.
void PaintPortrait(cairo_t* cr, double x, double y, const FigureLook& look, bool facingLeft, bool lit) {
    cairo_save(cr);
    RoundedRectPath(cr, x + 3, y + 3, kPortraitW - 6, kPortraitH - 6, 14);
    cairo_clip_preserve(cr);
    SetVerticalGradient(cr, y, y + kPortraitH,
                        lit ? std::vector<std::pair<double, Colour>>{{0, Hex(0xfff2b0)}, {1, Hex(0xffc860)}}
                            : std::vector<std::pair<double, Colour>>{{0, Hex(0xcfe4f4)}, {1, Hex(0xa8c8e0)}});
    cairo_fill(cr);
    const double cx = x + kPortraitW / 2.0, cy = y + kPortraitH * 0.45;
    if (lit) {
        for (int i = 0; i < 16; ++i) {
            double a = i * M_PI / 8;
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + 200 * std::cos(a - 0.09), cy + 200 * std::sin(a - 0.09));
            cairo_line_to(cr, cx + 200 * std::cos(a + 0.09), cy + 200 * std::sin(a + 0.09));
            cairo_close_path(cr);
        }
        SetColour(cr, Hex(0xffffff, 0.45));
        cairo_fill(cr);
    }
    // The meadow.
    cairo_move_to(cr, x, y + kPortraitH - 30);
    cairo_curve_to(cr, x + 60, y + kPortraitH - 42, x + 130, y + kPortraitH - 22, x + kPortraitW,
                   y + kPortraitH - 34);
    cairo_line_to(cr, x + kPortraitW, y + kPortraitH);
    cairo_line_to(cr, x, y + kPortraitH);
    cairo_close_path(cr);
    SetColour(cr, lit ? Hex(0x6ccc3a) : Hex(0x86b87a));
    cairo_fill(cr);
    // The hero, turned toward the middle of the dialog.
    Pose pose;
    pose.hip[0] = -0.06;
    pose.hip[1] = 0.1;
    pose.shoulder[0] = lit ? 3.0 : -0.15;  // the chosen one waves
    pose.elbow[0] = lit ? -0.3 : 0.35;
    pose.shoulder[1] = 0.2;
    pose.face = lit ? Face::Grin : Face::Smile;
    pose.hipHeight = StandingHipHeight(look, pose);
    cairo_save(cr);
    cairo_translate(cr, cx, y + kPortraitH - 20);
    cairo_scale(cr, 1.05, 1.05);
    if (facingLeft) {
        cairo_scale(cr, -1, 1);
    }
    PaintFigure(cr, look, pose);
    cairo_restore(cr);
    if (!lit) {
        // A soft veil keeps the other hero visible but quiet.
        cairo_rectangle(cr, x, y, kPortraitW, kPortraitH);
        SetColour(cr, Hex(0xffffff, 0.25));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    RoundedRectPath(cr, x + 3, y + 3, kPortraitW - 6, kPortraitH - 6, 14);
    SetColour(cr, lit ? Hex(0xf0a818) : Hex(0x8a6a4a));
    cairo_set_line_width(cr, lit ? 6 : 3);
    cairo_stroke(cr);
}

bool BuildSelection(Art& art) {
    const FigureLook looks[2] = {GirlLook(), BoyLook()};
    Canvas canvas(kSelectionW, kSelectionH);
    cairo_t* cr = canvas.Cr();
    PaintPanel(cr, 0, 0, kSelectionW, kSelectionH, 24);
    for (int hero = 0; hero < 2; ++hero) {
        PaintPortrait(cr, kPortraitX[hero], kPortraitY, looks[hero], hero == 1, false);
    }
    TextStyle title;
    title.face = &art.fonts.bold;
    title.size = 24;
    title.top = Hex(0x4a2e18);
    title.bottom = Hex(0x2e1a0c);
    DrawTextCentred(cr, title, art.texts.Get("quest.hero"), kSelectionW / 2.0, 226);
    if (!art.out.Picture("int/q_hero.bmp", canvas, QuantizeOptions{})) {
        return false;
    }
    // The lit portraits are drawn whole over their places, so each is cut at exactly the area's size.
    for (int hero = 0; hero < 2; ++hero) {
        Canvas portrait(kPortraitW, kPortraitH);
        cairo_t* pc = portrait.Cr();
        cairo_set_source_rgb(pc, 1.0, 0.97, 0.89);
        cairo_paint(pc);
        cairo_translate(pc, -kPortraitX[hero], -kPortraitY);
        PaintPortrait(pc, kPortraitX[hero], kPortraitY, looks[hero], hero == 1, true);
        QuantizeOptions options;
        options.dithering = 0.5f;
        if (!art.out.Picture(hero == 0 ? "int/hero1.bmp" : "int/hero2.bmp", portrait, options)) {
            return false;
        }
    }
    return true;
}

bool BuildNameDialog(Art& art) {
    Canvas canvas(kNameW, kNameH);
    cairo_t* cr = canvas.Cr();
    PaintPanel(cr, 0, 0, kNameW, kNameH, 24);
    TextStyle title;
    title.face = &art.fonts.bold;
    title.size = 28;
    title.top = Hex(0xe8702a);
    title.bottom = Hex(0xb8401a);
    title.outline = Hex(0xffffff);
    title.outlineWidth = 3;
    DrawTextCentred(cr, title, art.texts.Get("quest.name_title"), kNameW / 2.0, 56);
    TextStyle prompt;
    prompt.face = &art.fonts.bold;
    prompt.size = 22;
    prompt.top = Hex(0x4a2e18);
    prompt.bottom = Hex(0x2e1a0c);
    DrawTextCentred(cr, prompt, art.texts.Get("quest.name_prompt"), kNameW / 2.0, 108);
    // The name field: a dark rim round a field of exactly the font's background, wider than the 300 pixels
    // the name may take from (60, 152).
    RoundedRectPath(cr, 46, 140, 328, 48, 10);
    SetColour(cr, InkColour());
    cairo_fill(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_rectangle(cr, 50, 144, 320, 40);
    cairo_set_source_rgb(cr, kFontBackground.red / 255.0, kFontBackground.green / 255.0,
                         kFontBackground.blue / 255.0);
    cairo_fill(cr);
    QuantizeOptions options;
    options.dithering = 0;
    options.fixedColours = {kFontBackground};
    return art.out.Picture("int/q_name.bmp", canvas, options);
}

}  // namespace

bool BuildHeroDialogs(Art& art) {
    return BuildSelection(art) && BuildNameDialog(art);
}

}  // namespace disc
