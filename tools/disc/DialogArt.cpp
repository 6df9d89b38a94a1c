/*
 * Paints the question dialogs, their answer buttons and the results card, and writes each as a
 * bitmap. Question panels come from a table of file, text id and badge, while buttons are painted
 * into sheets with a column for each button state. The badge and star helpers are shared by the
 * questions, the card and its icons. Captions and questions are looked up by id in the art's
 * texts, so the same code serves whatever texts are loaded. Every builder answers false when its
 * picture can't be written, and the first failure ends the run.
 */
#include <cmath>
#include <vector>

#include "tools/disc/Art.h"
#include "tools/disc/Paint.h"
#include "tools/disc/Scenery.h"
#include "tools/disc/Widgets.h"

namespace disc {
namespace {

// Every question dialog is a 400 x 260 panel; its script puts yes and no from q_btn.bmp at the bottom.
constexpr int kDialogW = 400;
constexpr int kDialogH = 260;
constexpr int kAnswerW = 140;
constexpr int kAnswerH = 60;
// Three answers side by side (quest_changes.SCR).
constexpr int kThreeAnswerW = 116;

// Picks both the disc's colour and the sign on it: green with a star, orange with a round arrow,
// or blue with a question mark.
enum class Badge { Question, Star, Retry };

struct Question {
    const char* file;
    const char* textId;
    Badge badge;
    // The level check's answers are longer: a smaller size keeps them to three lines.
    double textSize = 25;
};

// Rows that leave out the last value take the default text size of 25.
constexpr Question kQuestions[] = {
    {"int/q_pause.bmp", "quest.pause", Badge::Question},
    {"int/q_exit.bmp", "quest.exit", Badge::Question},
    {"int/q_exit2.bmp", "quest.exit2", Badge::Question},
    {"int/q_retry1.bmp", "quest.retry1", Badge::Star},
    {"int/q_retry2.bmp", "quest.retry2", Badge::Retry},
    {"int/q_del.bmp", "quest.del", Badge::Question},
    {"int/q_save.bmp", "quest.save", Badge::Question},
    {"int/q_changes.bmp", "quest.changes", Badge::Question},
    {"int/q_recover.bmp", "quest.recover", Badge::Retry},
    {"int/q_check_ok.bmp", "quest.check_ok", Badge::Star, 22},
    {"int/q_check_high.bmp", "quest.check_high", Badge::Retry, 22},
    {"int/q_check_wide.bmp", "quest.check_wide", Badge::Retry, 22},
    {"int/q_check_trap.bmp", "quest.check_trap", Badge::Retry, 22},
    {"int/q_check_nofinish.bmp", "quest.check_nofinish", Badge::Retry, 22},
    {"int/q_check_stuck.bmp", "quest.check_stuck", Badge::Retry, 22},
    {"int/q_check_unknown.bmp", "quest.check_unknown", Badge::Question, 22},
};

// Adds a closed five-pointed star to the path and leaves painting to the caller. Ten corners stand
// 36 degrees apart, even ones on the outer radius and odd ones on the inner. The first is at -90
// degrees, which points up because y grows downwards.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
    for (int i = 0; i < 10; ++i) {
        double a = -M_PI / 2 + i * M_PI / 5;
        double r = i % 2 == 0 ? outer : inner;
        if (i == 0) {
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        } else {
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

// Draws the disc first, then one sign over it; star and retry return early, and the question mark
// is what remains.
void PaintBadge(cairo_t* cr, const Fonts& fonts, double cx, double cy, Badge badge) {
    Colour ink = InkColour();
    const double r = 28;
    Colour body = badge == Badge::Star    ? Hex(0x4cc23a)
                  : badge == Badge::Retry ? Hex(0xff9a2a)
                                          : Hex(0x3a9cf0);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    // The light centre is moved up and left of the disc's middle, so the disc looks like a ball
    // lit from that corner.
    SetRadialGradient(cr, cx - 8, cy - 10, r * 1.4, {{0, Lighter(body, 0.4)}, {1, Darker(body, 0.1)}});
    cairo_fill_preserve(cr);
    SetColour(cr, ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (badge == Badge::Star) {
        // The star is set one pixel low because its shape is top-heavy: with radius 18 it reaches
        // 18 above its centre but only about 14.6 below.
        StarPath(cr, cx, cy + 1, 18, 8);
        FillAndOutline(cr, Hex(0xffe04a), ink, 2.5);
        return;
    }
    if (badge == Badge::Retry) {
        // Runs from -63 to 261 degrees, a sweep of 324, which leaves a 36 degree gap near the top
        // for the arrowhead.
        cairo_arc(cr, cx, cy, 13, -M_PI * 0.35, M_PI * 1.45);
        SetColour(cr, ink);
        cairo_set_line_width(cr, 8);
        // The same arc is stroked twice, 8 wide in ink and then 4 wide in white, which leaves a 2
        // pixel dark edge on both sides.
        cairo_stroke_preserve(cr);
        SetColour(cr, Hex(0xffffff));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        // The point where the arc starts, about 5.9 right of and 11.6 above the centre. The
        // arrowhead's corners are offsets from it, so a new radius or start angle must be changed
        // here as well.
        double ax = cx + 13 * std::cos(-M_PI * 0.35), ay = cy + 13 * std::sin(-M_PI * 0.35);
        cairo_move_to(cr, ax - 9, ay - 4);
        cairo_line_to(cr, ax + 4, ay - 8);
        cairo_line_to(cr, ax + 2, ay + 6);
        cairo_close_path(cr);
        FillAndOutline(cr, Hex(0xffffff), ink, 2);
        return;
    }
    TextStyle mark;
    mark.face = &fonts.bold;
    mark.size = 38;
    mark.top = mark.bottom = Hex(0xffffff);
    mark.outline = ink;
    mark.outlineWidth = 3;
    DrawTextCentred(cr, mark, "?", cx, cy);
}

// The panel goes down first, since badge and text lie on top of it. The lower part stays free for
// the buttons, which are separate pictures.
bool BuildQuestion(Art& art, const Question& question) {
    Canvas canvas(kDialogW, kDialogH);
    cairo_t* cr = canvas.Cr();
    PaintPanel(cr, 0, 0, kDialogW, kDialogH, 26);
    PaintBadge(cr, art.fonts, kDialogW / 2.0, 52, question.badge);
    TextStyle text;
    text.face = &art.fonts.bold;
    text.size = question.textSize;
    text.top = Hex(0x4a2e18);
    text.bottom = Hex(0x2e1a0c);
    // The last argument follows the text size: 31 for size 25 and 27.28 for size 22.
    DrawTextBlock(cr, text, art.texts.Get(question.textId), kDialogW / 2.0, 130, 340,
                  question.textSize * 1.24);
    return art.out.Picture(question.file, canvas, QuantizeOptions{});
}

// The colour is a plain 0xRRGGBB number that becomes a Colour through Hex when the sheet is
// painted.
struct Answer {
    const char* textId;
    uint32_t colour;
};

// One row per answer, columns up, down and hover.
bool BuildAnswerSheet(Art& art, const char* file, int w, double captionSize,
                      const std::vector<Answer>& answers) {
    // Two answers 140 wide give a sheet of 420 x 120, three answers 116 wide one of 348 x 180. An
    // empty list would make a sheet without height, so callers must pass at least one answer.
    Canvas sheet(3 * w, static_cast<int>(answers.size()) * kAnswerH);
    // The order here is the order of the columns, so it must stay up, down, hover.
    const ButtonState states[] = {ButtonState::Up, ButtonState::Down, ButtonState::Hover};
    for (size_t row = 0; row < answers.size(); ++row) {
        ButtonLook look;
        look.body = Hex(answers[row].colour);
        look.captionSize = captionSize;
        for (int column = 0; column < 3; ++column) {
            PaintButton(sheet.Cr(), art.fonts, column * w, static_cast<double>(row) * kAnswerH, w, kAnswerH,
                        art.texts.Get(answers[row].textId), look, states[column]);
        }
    }
    QuantizeOptions options;
    options.dithering = 0.5f;
    return art.out.Picture(file, sheet, options);
}

// The order of the answers fixes their rows in the sheet, so moving one moves its picture. Three
// buttons of the usual 140 would need 420 pixels, more than the 400 of the panel; at 116 they take
// 348.
bool BuildAnswerButtons(Art& art) {
    return BuildAnswerSheet(art, "int/q_btn.bmp", kAnswerW, 30,
                            {{"answer.yes", 0x4cc23a}, {"answer.no", 0xf0503c}}) &&
           BuildAnswerSheet(
               art, "int/q_btn3.bmp", kThreeAnswerW, 24,
               {{"answer.yes", 0x4cc23a}, {"answer.no", 0xf0503c}, {"answer.cancel", 0x3a9cf0}}) &&
           BuildAnswerSheet(art, "int/q_btn_check.bmp", kAnswerW, 22,
                            {{"answer.show", 0x4cc23a}, {"answer.ok", 0x3a9cf0}});
}

// The results card after a finished level: a title and four rows, each an icon in a recessed slot the
// game writes its number into (time, points, medals, hearts left). The game places the numbers at the
// rows' middles, 140 + 56 * row, from x 120.
constexpr int kCardW = 400;
// These must agree with the places where the game writes its numbers. The row middles come out at
// 140, 196, 252 and 308.
constexpr int kCardH = 420;
constexpr int kCardFirstRow = 140;
constexpr int kCardRowStep = 56;

void PaintClockIcon(cairo_t* cr, double cx, double cy) {
    cairo_arc(cr, cx, cy, 17, 0, 2 * M_PI);
    FillAndOutline(cr, Hex(0xffffff), InkColour(), 3);
    cairo_move_to(cr, cx, cy - 11);
    cairo_line_to(cr, cx, cy);
    cairo_line_to(cr, cx + 8, cy + 4);
    SetColour(cr, InkColour());
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void PaintCoinIcon(cairo_t* cr, double cx, double cy) {
    cairo_arc(cr, cx, cy, 17, 0, 2 * M_PI);
    FillAndOutline(cr, Hex(0xffc83a), InkColour(), 3);
    StarPath(cr, cx, cy + 1, 10, 4.5);
    FillAndOutline(cr, Hex(0xfff6b0), InkColour(), 1.5);
}

// The ribbon is drawn first so that the disc, which starts at cy - 7, hides its lower tip at cy -
// 2.
void PaintMedalIcon(cairo_t* cr, double cx, double cy) {
    cairo_move_to(cr, cx - 9, cy - 20);
    cairo_line_to(cr, cx, cy - 2);
    cairo_line_to(cr, cx + 9, cy - 20);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0x3a9cf0), InkColour(), 2);
    cairo_arc(cr, cx, cy + 6, 13, 0, 2 * M_PI);
    FillAndOutline(cr, Hex(0xffc83a), InkColour(), 2.5);
    StarPath(cr, cx, cy + 7, 8, 3.5);
    SetColour(cr, Hex(0xfff6b0));
    cairo_fill(cr);
}

// Starts at the bottom point, 12.6 below the centre, climbs the left side to the notch 6.3 above
// it and returns by the mirrored right side. Every offset scales with s.
void PaintHeartIcon(cairo_t* cr, double cx, double cy) {
    const double s = 14;
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.3, cy + s * 0.1, cx - s * 1.0, cy - s * 1.0, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 1.0, cy - s * 1.0, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0xf0304a), InkColour(), 3);
}

bool BuildResultsCard(Art& art) {
    Canvas canvas(kCardW, kCardH);
    cairo_t* cr = canvas.Cr();
    PaintPanel(cr, 0, 0, kCardW, kCardH, 26);
    PaintBadge(cr, art.fonts, kCardW / 2.0, 46, Badge::Star);
    TextStyle title;
    title.face = &art.fonts.bold;
    title.size = 26;
    title.top = Hex(0x4a2e18);
    title.bottom = Hex(0x2e1a0c);
    DrawTextCentred(cr, title, art.texts.Get("card.title"), kCardW / 2.0, 96);
    // Indexed by row, so the order must match the numbers the game writes: time, points, medals,
    // hearts.
    void (*icons[])(cairo_t*, double, double) = {PaintClockIcon, PaintCoinIcon, PaintMedalIcon,
                                                 PaintHeartIcon};
    for (int row = 0; row < 4; ++row) {
        const double cy = kCardFirstRow + kCardRowStep * row;
        // Each slot is 50 high in a step of 56, which leaves 6 pixels between slots: the first
        // covers 115 to 165, the second starts at 171. The icon at x 76 ends before x 120, where
        // the number begins.
        PaintRecess(cr, 40, cy - 25, kCardW - 80, 50, 12, Hex(0x6a4a30));
        icons[row](cr, 76, cy);
    }
    return art.out.Picture("int/q_results.bmp", canvas, QuantizeOptions{});
}

// The card's one button, up, down and hover side by side.
bool BuildNextButton(Art& art) {
    // One row of three states, 420 x 60, in the same column order as the answer sheets.
    Canvas sheet(3 * kAnswerW, kAnswerH);
    ButtonLook look;
    look.body = Hex(0x4cc23a);
    look.captionSize = 28;
    const ButtonState states[] = {ButtonState::Up, ButtonState::Down, ButtonState::Hover};
    for (int column = 0; column < 3; ++column)
        PaintButton(sheet.Cr(), art.fonts, column * kAnswerW, 0, kAnswerW, kAnswerH,
                    art.texts.Get("answer.next"), look, states[column]);
    QuantizeOptions options;
    options.dithering = 0.5f;
    return art.out.Picture("int/q_next.bmp", sheet, options);
}

}  // namespace

// The && chain stops at the first failure; pictures written before it stay on the disc.
bool BuildDialogs(Art& art) {
    for (const Question& question : kQuestions) {
        if (!BuildQuestion(art, question)) {
            return false;
        }
    }
    return BuildAnswerButtons(art) && BuildResultsCard(art) && BuildNextButton(art);
}

}  // namespace disc
