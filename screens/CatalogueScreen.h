#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "ui/ScriptWindow.h"

class Bitmap;
class BitmapFont;

// One item of a catalogue file: what a pick reports, its caption, its icon and whether it is mirrored.
struct CatalogueEntry {
    std::string name;
    std::string title;
    std::string icon;
    bool flip = false;
    // What the item does, one line ("desc"; empty in catalogues without it).
    std::string description;
};

// "select.scr": the items of an XML catalogue as pages of six icons. The player picks one (and may mirror
// it when the mirror button is shown); OK reports Notify(okCode, flip, name) to the parent, cancel
// Notify(cancelCode, 0, ""). The parent is disabled while the screen is open.
class CatalogueScreen : public ScriptWindow {
  public:
    static constexpr int kCancelButton = 301;
    static constexpr int kNextPageButton = 302;
    static constexpr int kPreviousPageButton = 303;
    static constexpr int kOkButton = 304;
    static constexpr int kMirrorButton = 305;
    static constexpr int kCells = 6;
    static constexpr int kCellWidth = 200;
    static constexpr int kCellHeight = 150;

    CatalogueScreen(DDWindow* parent, const std::string& catalogueName, int okCode, int cancelCode,
                    bool mirrorButton);
    ~CatalogueScreen() override;

    bool LoadCatalogue(const std::string& name);
    void LoadPageIcons();
    void UpdateButtons();

    void Draw() override;
    bool OnMouseDown(Point p) override;
    bool OnChar(int charCode) override;
    void Notify(int code, int value, std::string text) override;

    const std::vector<CatalogueEntry>& Entries() const { return entries_; }
    int TopIndex() const { return topIndex_; }
    int Selected() const { return selected_; }
    bool HasIcon(int cell) const { return icons_[static_cast<size_t>(cell)] != nullptr; }
    // Top-left corner of cell k (0..5), window coordinates.
    static Point CellCorner(int cell);

  private:
    void DrawCell(int cell);
    void DrawCentred(const std::string& text, int left, int top, int width);
    void Cancel();
    void Confirm();
    void TurnPage(int step);

    int topIndex_ = 0;
    int selected_ = -1;
    std::array<std::unique_ptr<Bitmap>, kCells> icons_;
    std::unique_ptr<Bitmap> frameBitmap_;
    std::unique_ptr<Bitmap> markerBitmap_;
    int okCode_ = 0;
    int cancelCode_ = 0;
    std::vector<CatalogueEntry> entries_;
    std::unique_ptr<BitmapFont> font_;
    // A second press on the same item soon after the first chooses it.
    int lastPressed_ = -1;
    uint32_t lastPressMs_ = 0;
};
