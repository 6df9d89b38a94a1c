/*
 * Shows a paged list of saved games, followed in load mode by example levels, with a name field, a
 * preview and a mark beside each saved game. Row indexes run through names_ first and then
 * examples_; chosen_ and topIndex_ use this joined numbering, while marks_ runs parallel to names_
 * alone. A click copies the row's text into name_, and OK answers the parent with that name or
 * with the example's file. The parent is disabled while the list is open and Report enables it
 * again, so a path that closes the list must report first.
 */
#include "screens/SavedGamesScreen.h"

#include <algorithm>

#include "graphics/Bitmap.h"
#include "graphics/Surface.h"
#include "platform/Cp1251.h"
#include "platform/Files.h"
#include "resources/Config.h"
#include "resources/XmlDoc.h"
#include "screens/ItemText.h"
#include "screens/NameHint.h"
#include "screens/QuestionDialog.h"
#include "screens/SavedGameName.h"
#include "ui/BitmapFont.h"
#include "ui/Button.h"
#include "ui/GameContext.h"

namespace {

constexpr int kBackspace = 8;
constexpr int kEscape = 27;
constexpr Point kNameField{160, 96};
constexpr Point kFirstRow{125, 156};
constexpr int kRowHeight = 30;
constexpr int kRowWidth = 480;
// Pale yellow, as the surface takes colours: blue in the high byte, red in the low one.
constexpr uint32_t kChosenRowColour = 0x8AE0FF;
// The chosen level's picture stands in the bottom right corner of the list, framed in the ink of the
// scene icons; the rows beside it end short of it.
constexpr Point kPreviewCorner{602, 432};
constexpr int kPreviewGap = 6;
constexpr int kFrameWidth = 3;
constexpr uint32_t kFrameColour = 0x3A2A1E;
constexpr const char* kScenesCatalogue = "scene/Scenes.xml";
// The tick and the question mark side by side, each kMarkSize square.
constexpr const char* kMarksPicture = "int/games_marks.bmp";
constexpr int kMarkSize = 24;
constexpr int kMarkGap = 4;

// Clips pixel by pixel, so a picture that lies partly outside the target is cut at its edges
// instead of writing past the pixel buffer. Both buffers are stored row by row.
void CopyPicture(Surface& target, const LevelPicture& picture, Point at) {
    for (int y = 0; y < picture.height; ++y) {
        const int row = at.y + y;
        if (row < 0 || row >= target.Height())
            continue;
        for (int x = 0; x < picture.width; ++x) {
            const int column = at.x + x;
            if (column >= 0 && column < target.Width())
                target.Pixels()[static_cast<size_t>(row) * target.Width() + column] =
                    picture.pixels[static_cast<size_t>(y) * picture.width + x];
        }
    }
}

// The glyph code of a typed character: the font keys its glyphs by the byte as a signed value.
int GlyphCode(int charCode) {
    // Byte 192, for example, becomes -64; bytes below 128 keep their value.
    return static_cast<signed char>(static_cast<char>(charCode));
}

}  // namespace

// Only save mode takes up the offered name. Load mode starts without one, so OK stays inactive
// until a row is chosen. The scroll buttons are updated after both lists are filled, because they
// depend on the full row count.
SavedGamesScreen::SavedGamesScreen(DDWindow* parent, const std::string& scriptName,
                                   const std::string& defaultName, bool saveMode)
    : ScriptWindow(scriptName, parent),
      font_(std::make_unique<BitmapFont>(Context().Platform(), &Context().GetConfig())),
      markPictures_(std::make_unique<Bitmap>(kMarksPicture, &Context().GetConfig())),
      saveMode_(saveMode) {
    if (markPictures_->IsLoaded())
        markPictures_->SetTransparentColour(0, 0, 255);
    if (parent != nullptr)
        parent->SetEnabled(false);
    SetEnabled(true);
    if (saveMode_)
        name_ = StartingName(defaultName);
    UpdateOkButton();
    ListSavedGames();
    if (!saveMode_)
        ListExamples();
    UpdateScrollButtons();
    UpdateVersionButton();
}

// Without the catalogue the list simply has no examples. An item that names no file is skipped,
// since the file is what OK hands to the parent.
void SavedGamesScreen::ListExamples() {
    XmlDoc catalogue(kExamplesCatalogue, true, &Context().GetConfig());
    if (!catalogue.IsLoaded())
        return;
    for (const XmlNode& item : catalogue.ElementsByTagName("item")) {
        const std::string file = XmlDoc::Attribute(item, "name");
        if (!file.empty())
            examples_.push_back(Example{ItemText(item, "title", ""), file});
    }
}

int SavedGamesScreen::RowCount() const {
    return static_cast<int>(names_.size() + examples_.size());
}

// The index must lie between 0 and RowCount() - 1, as it is not checked here. With three saved
// games, index 4 is examples_[1].
std::string SavedGamesScreen::RowText(int index) const {
    const size_t games = names_.size();
    if (index < static_cast<int>(games))
        return names_[static_cast<size_t>(index)];
    return examples_[static_cast<size_t>(index) - games].title;
}

// A negative chosen_ means that no row is chosen, and it fails the first test even when there are
// no saved games.
bool SavedGamesScreen::ChosenIsExample() const {
    return chosen_ >= static_cast<int>(names_.size()) && chosen_ < RowCount();
}

// Activates the button only if a saved game is chosen, its name still stands in the name field and
// a file for version 1 lies beside it. The path stays empty in the other cases, which also covers
// a refused name.
void SavedGamesScreen::UpdateVersionButton() {
    const bool game = chosen_ >= 0 && !ChosenIsExample() && name_ == RowText(chosen_);
    const std::string path = game ? SavedGamePath(Context().GetConfig(), name_) : std::string();
    SetButtonActive(kPreviousVersionButton,
                    !path.empty() && platform::FileExists(SavedGameVersionPath(path, 1)));
}

SavedGamesScreen::~SavedGamesScreen() = default;

// One mark is added for each name in the same order, so a saved game's row index also finds its
// mark. marks_ is not cleared first, so a second call would break that pairing.
void SavedGamesScreen::ListSavedGames() {
    const Config& config = Context().GetConfig();
    names_ = ListedSavedGames(config);
    for (const std::string& name : names_)
        marks_.push_back(ReadCheckMark(SavedGamePath(config, name)));
}

void SavedGamesScreen::UpdateScrollButtons() {
    const int count = RowCount();
    SetButtonActive(kPageUpButton, topIndex_ != 0);
    // Active only when at least one row lies beyond the page shown.
    SetButtonActive(kPageDownButton, count - topIndex_ - kRowsShown > 0);
}

// In save mode a name that maps to no file name (only dots, spaces or control characters) cannot be saved.
void SavedGamesScreen::UpdateOkButton() {
    const bool usable = saveMode_ ? !SavedGameFileName(name_).empty() : !name_.empty();
    SetButtonActive(kOkButton, usable);
}

// The last page may be shorter than kRowsShown, and an empty list gives 0. Draw and OnMouseDown
// both loop to this count, so only visible rows can be clicked.
int SavedGamesScreen::RowsShown() const {
    const int count = RowCount();
    return std::clamp(count - topIndex_, 0, kRowsShown);
}

// The preview grows up and left from its fixed bottom right corner: a picture of 120 by 90 gets
// left 482 and top 342. The level's own picture goes before the scene icon, and an empty rectangle
// tells Draw that the rows need not make room.
Rect SavedGamesScreen::PreviewArea() const {
    int width = 0;
    int height = 0;
    if (!picture_.IsEmpty()) {
        width = picture_.width;
        height = picture_.height;
    } else if (sceneIcon_ != nullptr) {
        width = sceneIcon_->Width();
        height = sceneIcon_->Height();
    }
    if (width <= 0 || height <= 0)
        return Rect{};
    return Rect{kPreviewCorner.x - width, kPreviewCorner.y - height, kPreviewCorner.x, kPreviewCorner.y};
}

// Needs a chosen row. The number is the "id" on the document's root; a file that cannot be read or
// parsed gives 0, which SceneIconFile takes as no scene.
int SavedGamesScreen::ChosenSceneId() const {
    if (ChosenIsExample()) {
        XmlDoc example(examples_[static_cast<size_t>(chosen_) - names_.size()].file, true,
                       &Context().GetConfig());
        return example.IsLoaded() ? XmlDoc::AttributeInt(example.Root(), "id") : 0;
    }
    const auto bytes = platform::ReadWholeFile(SavedGamePath(Context().GetConfig(), name_));
    XmlDoc game;
    if (!bytes || !game.ParseBuffer(std::string(bytes->begin(), bytes->end())))
        return 0;
    return XmlDoc::AttributeInt(game.Root(), "id");
}

// The catalogue names scene files, whose root carries the scene number that a level keeps.
std::string SavedGamesScreen::SceneIconFile(int sceneId) const {
    XmlDoc catalogue(kScenesCatalogue, true, &Context().GetConfig());
    if (sceneId == 0 || !catalogue.IsLoaded())
        return {};
    // Scene files are opened one after another until the number matches, so the cost grows with
    // the catalogue. ChoosePreview comes here only when the level has no picture of its own.
    for (const XmlNode& item : catalogue.ElementsByTagName("item")) {
        XmlDoc scene(XmlDoc::Attribute(item, "name"), true, &Context().GetConfig());
        if (scene.IsLoaded() && XmlDoc::AttributeInt(scene.Root(), "id") == sceneId)
            return XmlDoc::Attribute(item, "icon");
    }
    return {};
}

// The old preview is dropped first, so no early return can leave the picture of another row on
// show. A saved game tries its own picture and then falls back to the icon of its scene; an
// example goes straight to the icon.
void SavedGamesScreen::ChoosePreview() {
    picture_ = {};
    sceneIcon_.reset();
    if (chosen_ < 0)
        return;
    if (!ChosenIsExample()) {
        const std::string game = SavedGamePath(Context().GetConfig(), name_);
        picture_ = ReadLevelPicture(game);
        // A damaged picture shows nothing rather than pass for a level that has none.
        if (!picture_.IsEmpty() || platform::FileExists(LevelPicturePath(game)))
            return;
    }
    const std::string icon = SceneIconFile(ChosenSceneId());
    if (icon.empty())
        return;
    sceneIcon_ = std::make_unique<Bitmap>(icon, &Context().GetConfig());
    // An icon that fails to load is dropped, so a non-null sceneIcon_ is one that PreviewArea can
    // measure and DrawPreview can draw.
    if (!sceneIcon_->IsLoaded()) {
        sceneIcon_.reset();
        return;
    }
    sceneIcon_->SetTransparentColour(0, 0, 255);
}

// Not yet checked, not finishable or too hard to tell all show the question mark: only a tick promises a
// level that can be finished.
void SavedGamesScreen::DrawMark(Surface& target, int index, const Rect& row) const {
    // The index check also leaves out the examples, which have no marks.
    if (!markPictures_->IsLoaded() || index < 0 || index >= static_cast<int>(marks_.size()))
        return;
    const int column = marks_[static_cast<size_t>(index)] == CheckMark::Finishable ? 0 : 1;
    // The mark sits at the right end of the row, centred in its height: in a full row starting at
    // y = 156, x is 605 - 4 - 24 = 577 and y is 156 + (30 - 24) / 2 = 159.
    const int x = row.right - kMarkGap - kMarkSize;
    const int y = row.top + (row.Height() - kMarkSize) / 2;
    target.Blit(Rect{x, y, x + kMarkSize, y + kMarkSize}, markPictures_.get(), column * kMarkSize, 0,
                markPictures_->TransparentIndex(), false);
}

void SavedGamesScreen::DrawPreview(Surface& target) const {
    const Rect area = PreviewArea();
    if (!picture_.IsEmpty()) {
        // The frame is a filled rectangle 3 pixels larger on each side; the picture then covers
        // its middle, so the order matters.
        target.Fill(Rect{area.left - kFrameWidth, area.top - kFrameWidth, area.right + kFrameWidth,
                         area.bottom + kFrameWidth},
                    kFrameColour);
        CopyPicture(target, picture_, Point{area.left, area.top});
    } else if (sceneIcon_ != nullptr) {
        // The icon carries its own frame.
        target.Blit(area, sceneIcon_.get(), 0, 0, sceneIcon_->TransparentIndex(), false);
    }
}

// Gives screen coordinates, with row 0 as the first visible row whatever the page. Row 2 runs from
// y = 216 to 246.
Rect SavedGamesScreen::RowArea(int row) {
    const int top = kFirstRow.y + kRowHeight * row;
    return Rect{kFirstRow.x, top, kFirstRow.x + kRowWidth, top + kRowHeight};
}

void SavedGamesScreen::Draw() {
    ScriptWindow::Draw();
    Surface* target = GetTarget();
    if (target == nullptr)
        return;
    if (saveMode_ && name_.empty())
        font_->DrawHint(target, kNameField.x, kNameField.y, NameHint(), kTextWidth, true);
    else
        font_->DrawText(target, kNameField.x, kNameField.y, name_, kTextWidth, saveMode_);
    const Rect preview = PreviewArea();
    for (int row = 0; row < RowsShown(); ++row) {
        Rect area = RowArea(row);
        int textWidth = kTextWidth;
        // Rows that reach down to the preview's frame end short of it. With a picture of 120 by 90
        // the frame starts at y = 339: row 5 ends at 336 and stays whole, while a row 6 would end
        // at 366 and get the right edge 482 - 3 - 6 = 473.
        if (!preview.IsEmpty() && area.bottom > preview.top - kFrameWidth) {
            area.right = std::min(area.right, preview.left - kFrameWidth - kPreviewGap);
            textWidth = std::min(textWidth, area.Width() - kPreviewGap);
        }
        if (topIndex_ + row == chosen_)
            target->Fill(area, kChosenRowColour);
        const bool game = topIndex_ + row < static_cast<int>(names_.size());
        // Keeps 32 pixels free for the mark and a gap on both sides of it, so a long name does not
        // run under it.
        if (game)
            textWidth = std::min(textWidth, area.Width() - kMarkSize - 2 * kMarkGap);
        font_->DrawText(target, area.left, area.top, RowText(topIndex_ + row), textWidth, false);
        if (game)
            DrawMark(*target, topIndex_ + row, area);
    }
    DrawPreview(*target);
}

bool SavedGamesScreen::OnMouseDown(Point p) {
    const Rect screen = GetScreenRect();
    for (int row = 0; row < RowsShown(); ++row) {
        Rect area = RowArea(row);
        // The click arrives in window coordinates, so the row is moved by the window's screen
        // position before the test.
        area.left -= screen.left;
        area.right -= screen.left;
        area.top -= screen.top;
        area.bottom -= screen.top;
        if (area.Contains(p)) {
            chosen_ = topIndex_ + row;
            // Set before the updates below, which read name_ as well as chosen_.
            name_ = RowText(chosen_);
            UpdateOkButton();
            UpdateVersionButton();
            ChoosePreview();
            return true;
        }
    }
    return false;
}

bool SavedGamesScreen::OnChar(int charCode) {
    if (charCode == kEscape)
        Notify(Button::kDown, kCancelButton, "");
    if (!saveMode_)
        return false;
    if (charCode == kBackspace) {
        if (!name_.empty())
            name_.pop_back();
    } else if (charCode != kEscape && font_->HasGlyph(GlyphCode(charCode), nullptr) &&
               font_->TextWidth(name_, true) < kTextWidth) {
        name_ += static_cast<char>(charCode);
    }
    UpdateOkButton();
    return true;
}

// The parent hears the answer while still disabled and is enabled afterwards.
void SavedGamesScreen::Report(int code, const std::string& text) {
    DDWindow* parent = Parent();
    if (parent == nullptr)
        return;
    parent->Notify(code, 0, text);
    parent->SetEnabled(true);
}

void SavedGamesScreen::OnOk() {
    if (name_.empty()) {
        ReleaseButton(kOkButton);
        return;
    }
    // An example must be caught before the plain load below: name_ holds only its title, while the
    // parent needs its file.
    if (!saveMode_ && ChosenIsExample()) {
        Report(kLoadExampleCode, examples_[static_cast<size_t>(chosen_) - names_.size()].file);
        Close();
        ReleaseButton(kOkButton);
        return;
    }
    if (!saveMode_) {
        Report(kLoadCode, name_);
        Close();
        ReleaseButton(kOkButton);
        return;
    }
    // The name goes out as it will be on disc, so the overwrite check compares like with like.
    name_ = SavedGameFileName(platform::ToUpper1251(name_));
    // A name of nothing but dots or spaces, for instance, maps to an empty one and cannot be
    // saved.
    if (name_.empty()) {
        UpdateOkButton();
        ReleaseButton(kOkButton);
        return;
    }
    // The list waits, disabled, while the question is open; the answer comes back through Notify
    // with kOverwriteQuestion as its value. Nothing is reported until then.
    if (std::find(names_.begin(), names_.end(), name_) != names_.end()) {
        ReleaseButton(kOkButton);
        SetEnabled(false);
        new QuestionDialog(this, "quest_save.SCR", kOverwriteQuestion);
        return;
    }
    Report(kSaveCode, name_);
    Close();
    ReleaseButton(kOkButton);
}

void SavedGamesScreen::Notify(int code, int value, std::string) {
    // The player keeps the old game: the list takes input again, with the name still in the field
    // for editing.
    if (code == QuestionDialog::kNoCode) {
        SetEnabled(true);
        return;
    }
    if (code == QuestionDialog::kYesCode && value == kOverwriteQuestion) {
        // Enter answers yes twice; the second finds the list already closing.
        if (IsClosing())
            return;
        SetEnabled(true);
        Report(kSaveCode, name_);
        Close();
        return;
    }
    if (code != Button::kDown)
        return;
    switch (value) {
        case kCancelButton:
            // A list that is already closing has given its answer, so a late cancel sends no
            // second one.
            if (!IsClosing())
                Report(saveMode_ ? kSaveCancelledCode : kLoadCancelledCode, "");
            Close();
            ReleaseButton(kCancelButton);
            break;
        case kPageUpButton:
            // Stops at 0, so the first page is never passed.
            if (topIndex_ > 0)
                topIndex_ = std::max(topIndex_ - kRowsShown, 0);
            ReleaseButton(kPageUpButton);
            UpdateScrollButtons();
            break;
        case kPreviousVersionButton:
            // Examples have no older versions. The button is updated afterwards because the swap
            // changes files on disc.
            if (chosen_ >= 0 && !ChosenIsExample())
                SwapWithPreviousVersion(SavedGamePath(Context().GetConfig(), name_));
            ReleaseButton(kPreviousVersionButton);
            UpdateVersionButton();
            break;
        case kPageDownButton:
            // Moves by a whole page only if a row exists there, so the new page shows at least one
            // row.
            if (topIndex_ + kRowsShown < RowCount())
                topIndex_ += kRowsShown;
            ReleaseButton(kPageDownButton);
            UpdateScrollButtons();
            break;
        case kOkButton:
            // While closing, OK only releases the button, so the parent is not told twice.
            if (!IsClosing())
                OnOk();
            else
                ReleaseButton(kOkButton);
            break;
        default:
            break;
    }
}
