/*
 * Draws and measures one line of text with glyphs cut from a single bitmap. The constructor reads
 * the glyph rectangles and the bitmap once, and the other methods only look them up. If the
 * description does not load, there is no bitmap and no glyph, so drawing does nothing and widths
 * are 0. DrawHint builds on DrawText: it draws the text normally, then fades the pixels that
 * changed.
 */
#include "ui/BitmapFont.h"

#include <algorithm>

#include "graphics/Bitmap.h"
#include "graphics/Surface.h"
#include "graphics/SurfaceSnapshot.h"
#include "platform/Backend.h"
#include "resources/XmlDoc.h"

namespace {

// Milliseconds: the caret shows during the first 100 of each 400. At 1250 the remainder is 50 and
// it is visible; at 1350 it is 150 and it is hidden.
constexpr uint32_t kCaretPeriod = 400;
constexpr uint32_t kCaretVisible = 100;
// How far a hint fades into its background, out of 256.
constexpr int kHintFade = 150;

// Plain char may be signed or unsigned depending on the platform, so the cast fixes it: byte 0xC0
// becomes -64, and the description must list it under that code. No character can reach
// kCaretCode, which lies outside -128 to 127.
int GlyphCode(char c) {
    return static_cast<signed char>(c);
}

bool CaretPhaseVisible(uint32_t now) {
    return now % kCaretPeriod < kCaretVisible;
}

}  // namespace

BitmapFont::BitmapFont(platform::Backend& platform, const Config* config) : platform_(platform) {
    XmlDoc document("shrift2.xml", true, config);
    if (!document.IsLoaded())
        return;
    bitmap_ = std::make_unique<Bitmap>(XmlDoc::Attribute(document.Root(), "dib"), config);
    for (const XmlNode& item : document.ElementsByTagName("item")) {
        const int x = XmlDoc::AttributeInt(item, "x");
        const int y = XmlDoc::AttributeInt(item, "y");
        const int w = XmlDoc::AttributeInt(item, "w");
        const int h = XmlDoc::AttributeInt(item, "h");
        // When a code occurs twice, the later item replaces the earlier one.
        glyphs_[XmlDoc::AttributeInt(item, "code")] = RectAt(x, y, w, h);
    }
}

// Defined here because the header only declares Bitmap, and unique_ptr needs the full type to
// delete it.
BitmapFont::~BitmapFont() = default;

// out may be null for a plain test, and is left untouched when the glyph is not found.
bool BitmapFont::HasGlyph(int code, Rect* out) const {
    auto found = glyphs_.find(code);
    if (found == glyphs_.end())
        return false;
    if (out != nullptr)
        *out = found->second;
    return true;
}

void BitmapFont::DrawGlyph(Surface& target, int x, int y, const Rect& glyph) const {
    const Rect destination = RectAt(x, y, glyph.Width(), glyph.Height());
    target.Blit(destination, bitmap_.get(), glyph.left, glyph.top, 0, false);
}

void BitmapFont::DrawText(Surface* target, int x, int y, const std::string& text, int maxWidth,
                          bool caret) const {
    if (target == nullptr || bitmap_ == nullptr || !bitmap_->IsLoaded())
        return;
    // Glyph sizes are kept to the file coordinate range, so the pen is kept in 64 bits for long texts.
    int64_t pen = 0;
    Rect glyph;
    for (char c : text) {
        // The limit is tested before a glyph is drawn, so the last one may stick out past it. With
        // maxWidth 20 and glyphs 8 wide, those at 0, 8 and 16 are drawn and the text ends at 24.
        if (pen > maxWidth)
            break;
        // A character without a glyph is skipped and takes no room; TextWidth does the same, so
        // both agree.
        if (!HasGlyph(GlyphCode(c), &glyph))
            continue;
        DrawGlyph(*target, ClampFileCoordinate(x + pen), y, glyph);
        pen += glyph.Width();
    }
    if (caret && HasGlyph(kCaretCode, &glyph) && CaretPhaseVisible(platform_.Milliseconds()))
        DrawGlyph(*target, ClampFileCoordinate(x + pen), y, glyph);
}

int BitmapFont::TextWidth(const std::string& text, bool withCaret) const {
    int64_t width = 0;
    Rect glyph;
    for (char c : text) {
        if (HasGlyph(GlyphCode(c), &glyph))
            width += glyph.Width();
    }
    // The caret's width counts whether or not it is in its visible phase, so a measured width does
    // not change as it blinks.
    if (withCaret && HasGlyph(kCaretCode, &glyph))
        width += glyph.Width();
    return ClampFileCoordinate(width);
}

int BitmapFont::LineHeight() const {
    int height = 0;
    for (const auto& [code, glyph] : glyphs_)
        height = std::max(height, glyph.Height());
    return height;
}

void BitmapFont::DrawHint(Surface* target, int x, int y, const std::string& hint, int maxWidth,
                          bool caret) const {
    if (target == nullptr || bitmap_ == nullptr || !bitmap_->IsLoaded())
        return;
    Rect glyph;
    // Room for the caret is kept even when it is not drawn, so the hint does not shift sideways as
    // the caret blinks.
    const int caretWidth = HasGlyph(kCaretCode, &glyph) ? glyph.Width() : 0;
    const int left = x + caretWidth;
    // Must be taken before the text is drawn, as the fade works from what lay there. The extra
    // LineHeight() on the right is for the last glyph, which may pass maxWidth.
    const SurfaceSnapshot under(*target, Rect{left, y, left + maxWidth + LineHeight(), y + LineHeight()});
    DrawText(target, left, y, hint, maxWidth, false);
    under.FadeChanges(*target, kHintFade);
    // Drawn after the fade so that the caret keeps its full colour; the empty text puts it exactly
    // at x.
    if (caret)
        DrawText(target, x, y, std::string(), maxWidth, true);
}
