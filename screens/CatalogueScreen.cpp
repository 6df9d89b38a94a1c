/*
 * Shows a catalogue's items six to a page and reports the player's choice to the parent window.
 * The constructor disables the parent, reads the entries and loads the first page's icons; turning
 * a page reloads the icons. Mouse presses choose an item, while Enter, Escape and a double press
 * are sent through Notify as if their buttons had been pressed, so the guards there cover every
 * way of answering. Cell numbers run from 0 to 5 on the page, whereas the selection is an index
 * into the whole catalogue and survives a page turn.
 */
#include "screens/CatalogueScreen.h"

#include <algorithm>

#include "graphics/Bitmap.h"
#include "graphics/CursorSet.h"
#include "platform/Backend.h"
#include "resources/Config.h"
#include "resources/XmlDoc.h"
#include "screens/ItemText.h"
#include "ui/BitmapFont.h"
#include "ui/Button.h"
#include "ui/GameContext.h"

namespace {

constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kTakeCursor = 1;
// Two rows of three. Cells of 200 by 150 leave gaps of 25 across and 40 down, so they do not
// overlap and a press can hit one cell at most.
constexpr Point kCellCorners[CatalogueScreen::kCells] = {{30, 45},  {255, 45},  {480, 45},
                                                         {30, 235}, {255, 235}, {480, 235}};
// Where the frames lie around a cell's corner.
constexpr Point kFrameOffset{-7, -8};
constexpr Point kMarkerOffset{-14, -16};
// The item's name in the lower part of its cell, the chosen item's description above the cells.
constexpr int kNameFromBottom = 30;
constexpr Point kDescriptionAt{30, 8};
// Reaches from 30 to 680, the right edge of the third column (480 + 200).
constexpr int kDescriptionWidth = 650;
constexpr uint32_t kDoubleClickMs = 450;

Rect Whole(const Bitmap& bitmap, Point at) {
    return Rect{at.x, at.y, at.x + bitmap.Width(), at.y + bitmap.Height()};
}

}  // namespace

CatalogueScreen::CatalogueScreen(DDWindow* parent, const std::string& catalogueName, int okCode,
                                 int cancelCode, bool mirrorButton)
    : ScriptWindow("select.scr", parent),
      okCode_(okCode),
      cancelCode_(cancelCode),
      font_(std::make_unique<BitmapFont>(Context().Platform(), &Context().GetConfig())) {
    if (parent != nullptr)
        parent->SetEnabled(false);
    SetEnabled(true);
    frameBitmap_ = std::make_unique<Bitmap>("int/f_sel_ramka.bmp", &Context().GetConfig());
    markerBitmap_ = std::make_unique<Bitmap>("int/f_sel_sel.bmp", &Context().GetConfig());
    markerBitmap_->SetTransparentColour(0, 0, 255);
    if (!mirrorButton)
        ShowChild(kMirrorButton, false);
    // The order matters: the icons are chosen from the loaded entries, and the buttons depend on
    // how many there are. A catalogue that fails to load leaves an empty page on which only
    // cancelling gives an answer.
    LoadCatalogue(catalogueName);
    LoadPageIcons();
    UpdateButtons();
}

CatalogueScreen::~CatalogueScreen() = default;

// Appends to the entries already held, so a second call adds its items after the first
// catalogue's.
bool CatalogueScreen::LoadCatalogue(const std::string& name) {
    XmlDoc document(name, true, &Context().GetConfig());
    if (!document.IsLoaded())
        return false;
    for (const XmlNode& item : document.ElementsByTagName("item")) {
        entries_.push_back(CatalogueEntry{
            XmlDoc::Attribute(item, "name"), ItemText(item, "title", ""), XmlDoc::Attribute(item, "icon"),
            XmlDoc::AttributeInt(item, "flip") == 1, ItemText(item, "desc", ".desc")});
    }
    return true;
}

void CatalogueScreen::LoadPageIcons() {
    // The old icons go first, so cells past the end of a short last page stay empty instead of
    // keeping the previous page's pictures.
    for (auto& icon : icons_)
        icon.reset();
    const int count = static_cast<int>(entries_.size());
    for (int cell = 0; cell < kCells && topIndex_ + cell < count; ++cell) {
        auto icon = std::make_unique<Bitmap>(entries_[static_cast<size_t>(topIndex_ + cell)].icon,
                                             &Context().GetConfig());
        // An item whose icon fails to load leaves its cell empty, and an empty cell is neither
        // drawn nor open to a press.
        if (!icon->IsLoaded())
            continue;
        icon->SetTransparentColour(0, 0, 255);
        icons_[static_cast<size_t>(cell)] = std::move(icon);
    }
}

void CatalogueScreen::UpdateButtons() {
    const int count = static_cast<int>(entries_.size());
    SetButtonActive(kPreviousPageButton, topIndex_ != 0);
    // With 13 entries the pages start at 0, 6 and 12: at 6 one entry remains (13 - 6 - 6 = 1) and
    // the button is active, at 12 the result is -5 and it is not.
    SetButtonActive(kNextPageButton, count - topIndex_ - kCells > 0);
    SetButtonActive(kOkButton, selected_ != -1);
}

Point CatalogueScreen::CellCorner(int cell) {
    return kCellCorners[cell];
}

// The cell must have an icon, which Draw checks before calling.
void CatalogueScreen::DrawCell(int cell) {
    const Bitmap& icon = *icons_[static_cast<size_t>(cell)];
    const Point corner = kCellCorners[cell];
    // The selection becomes a page position here: item 8 on the page starting at 6 is cell 2. On
    // another page the difference falls outside 0 to 5 and no cell is marked.
    if (selected_ != -1 && selected_ - topIndex_ == cell) {
        DrawBitmap(Whole(*markerBitmap_, {corner.x + kMarkerOffset.x, corner.y + kMarkerOffset.y}),
                   markerBitmap_.get(), 0, 0, markerBitmap_->TransparentIndex(), false);
    } else {
        DrawBitmap(Whole(*frameBitmap_, {corner.x + kFrameOffset.x, corner.y + kFrameOffset.y}),
                   frameBitmap_.get(), 0, 0, frameBitmap_->TransparentIndex(), false);
    }
    // Centres the icon in its cell: one 120 wide starts (200 - 120) / 2 = 40 from the cell's left
    // edge.
    const Point at{corner.x + (kCellWidth - icon.Width()) / 2, corner.y + (kCellHeight - icon.Height()) / 2};
    const CatalogueEntry& entry = entries_[static_cast<size_t>(topIndex_ + cell)];
    DrawBitmap(Whole(icon, at), &icon, 0, 0, icon.TransparentIndex(), entry.flip);
    DrawCentred(entry.title, corner.x, corner.y + kCellHeight - kNameFromBottom, kCellWidth);
}

void CatalogueScreen::DrawCentred(const std::string& text, int left, int top, int width) {
    if (text.empty() || GetTarget() == nullptr)
        return;
    const Rect screen = GetScreenRect();
    // Capping the measured width keeps the margin from going negative, so text wider than its area
    // starts at the area's left edge.
    const int textWidth = std::min(font_->TextWidth(text, false), width);
    font_->DrawText(GetTarget(), screen.left + left + (width - textWidth) / 2, screen.top + top, text, width,
                    false);
}

void CatalogueScreen::Draw() {
    ScriptWindow::Draw();
    for (int cell = 0; cell < kCells; ++cell) {
        if (icons_[static_cast<size_t>(cell)] != nullptr)
            DrawCell(cell);
    }
    // The description follows the selection, not the page, so it stays visible after turning away
    // from the chosen item.
    if (selected_ >= 0 && selected_ < static_cast<int>(entries_.size())) {
        DrawCentred(entries_[static_cast<size_t>(selected_)].description, kDescriptionAt.x, kDescriptionAt.y,
                    kDescriptionWidth);
    }
}

bool CatalogueScreen::OnMouseDown(Point p) {
    for (int cell = 0; cell < kCells; ++cell) {
        const Point corner = kCellCorners[cell];
        const Rect area{corner.x, corner.y, corner.x + kCellWidth, corner.y + kCellHeight};
        if (icons_[static_cast<size_t>(cell)] == nullptr || !area.Contains(p))
            continue;
        Context().SelectCursor(kTakeCursor);
        Context().PlayClick1();
        const uint32_t now = Context().Platform().Milliseconds();
        // Compared with the catalogue index, so pressing the same cell on another page is not a
        // double press. The unsigned subtraction stays right when the millisecond counter wraps
        // round to 0.
        const bool again = lastPressed_ == topIndex_ + cell && now - lastPressMs_ < kDoubleClickMs;
        selected_ = topIndex_ + cell;
        lastPressed_ = selected_;
        lastPressMs_ = now;
        UpdateButtons();
        // Sent after the selection is updated, because the OK branch of Notify ignores a press
        // while nothing is selected and Confirm reads the selected entry.
        if (again)
            Notify(Button::kDown, kOkButton, "");
        return true;
    }
    return false;
}

bool CatalogueScreen::OnChar(int charCode) {
    if (charCode == kEnter)
        Notify(Button::kDown, kOkButton, "");
    else if (charCode == kEscape)
        Notify(Button::kDown, kCancelButton, "");
    // Reports every character as handled, including those that do nothing here.
    return true;
}

void CatalogueScreen::Cancel() {
    if (DDWindow* parent = Parent()) {
        // The parent is enabled before it is notified here, while Confirm notifies first; a
        // handler in the parent should not count on either state.
        parent->SetEnabled(true);
        parent->Notify(cancelCode_, 0, "");
    }
    Close();
}

void CatalogueScreen::Confirm() {
    // Needs a valid selection, since selected_ is used as an index unchecked; Notify tests for -1
    // before calling.
    const CatalogueEntry& entry = entries_[static_cast<size_t>(selected_)];
    if (DDWindow* parent = Parent()) {
        parent->Notify(okCode_, entry.flip ? 1 : 0, entry.name);
        parent->SetEnabled(true);
    }
    Close();
}

// Moves by whole pages, so the top index stays a multiple of 6, and a step past either end does
// nothing. The caller must run UpdateButtons afterwards, as Notify does.
void CatalogueScreen::TurnPage(int step) {
    const int count = static_cast<int>(entries_.size());
    if (step > 0 && topIndex_ + kCells < count) {
        topIndex_ += kCells;
        LoadPageIcons();
    } else if (step < 0 && topIndex_ > 0) {
        topIndex_ = std::max(topIndex_ - kCells, 0);
        LoadPageIcons();
    }
}

void CatalogueScreen::Notify(int code, int value, std::string) {
    if (code != Button::kDown)
        return;
    switch (value) {
        case kCancelButton:
            // A second report after the screen was answered would reach the parent twice.
            if (!IsClosing())
                Cancel();
            // The buttons are released even after Cancel or Confirm has called Close, so the
            // window object has to outlive that call.
            ReleaseButton(kCancelButton);
            break;
        case kNextPageButton:
        case kPreviousPageButton:
            TurnPage(value == kNextPageButton ? 1 : -1);
            ReleaseButton(value);
            UpdateButtons();
            break;
        case kOkButton:
            if (selected_ != -1 && !IsClosing())
                Confirm();
            ReleaseButton(kOkButton);
            break;
        case kMirrorButton:
            // Flips the stored entry itself, so the next Draw shows the icon mirrored and Confirm
            // reports the new state. Without a selection the press changes nothing.
            if (selected_ != -1)
                entries_[static_cast<size_t>(selected_)].flip =
                    !entries_[static_cast<size_t>(selected_)].flip;
            ReleaseButton(kMirrorButton);
            break;
        default:
            break;
    }
}
