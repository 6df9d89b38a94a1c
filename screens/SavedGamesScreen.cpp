#include "screens/SavedGamesScreen.h"

#include <algorithm>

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

namespace {

constexpr int kBackspace = 8;
constexpr int kEscape = 27;
constexpr Point kNameField{160, 96};
constexpr Point kFirstRow{125, 156};
constexpr int kRowHeight = 30;
constexpr int kRowWidth = 480;
// Pale yellow, as the surface takes colours: blue in the high byte, red in the low one.
constexpr uint32_t kChosenRowColour = 0x8AE0FF;
constexpr size_t kExtensionLength = 4;  // ".cci"

// The glyph code of a typed character: the font keys its glyphs by the byte as a signed value.
int GlyphCode(int charCode) {
    return static_cast<signed char>(static_cast<char>(charCode));
}

}  // namespace

SavedGamesScreen::SavedGamesScreen(DDWindow* parent, const std::string& scriptName,
                                   const std::string& defaultName, bool saveMode)
    : ScriptWindow(scriptName, parent), font_(std::make_unique<BitmapFont>()), saveMode_(saveMode) {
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

void SavedGamesScreen::ListExamples() {
    XmlDoc catalogue(kExamplesCatalogue, true);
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

std::string SavedGamesScreen::RowText(int index) const {
    const size_t games = names_.size();
    if (index < static_cast<int>(games))
        return names_[static_cast<size_t>(index)];
    return examples_[static_cast<size_t>(index) - games].title;
}

bool SavedGamesScreen::ChosenIsExample() const {
    return chosen_ >= static_cast<int>(names_.size()) && chosen_ < RowCount();
}

void SavedGamesScreen::UpdateVersionButton() {
    const bool game = chosen_ >= 0 && !ChosenIsExample() && name_ == RowText(chosen_);
    const std::string path = game ? SavedGamePath(name_) : std::string();
    SetButtonActive(kPreviousVersionButton,
                    !path.empty() && platform::FileExists(SavedGameVersionPath(path, 1)));
}

SavedGamesScreen::~SavedGamesScreen() = default;

// Only names that lead back to their own file are listed: a file whose name the save mapping would change
// (one made outside the game) could be neither loaded nor overwritten by that name.
void SavedGamesScreen::ListSavedGames() {
    if (TheConfig == nullptr)
        return;
    for (const std::string& file : platform::ListDirectory(TheConfig->GamesFolder(), "*.cci")) {
        if (file.size() <= kExtensionLength)
            continue;
        const std::string name = platform::ToUpper1251(file.substr(0, file.size() - kExtensionLength));
        if (SavedGameFileName(name) != name)
            continue;
        if (std::find(names_.begin(), names_.end(), name) == names_.end())
            names_.push_back(name);
    }
}

void SavedGamesScreen::UpdateScrollButtons() {
    const int count = RowCount();
    SetButtonActive(kPageUpButton, topIndex_ != 0);
    SetButtonActive(kPageDownButton, count - topIndex_ - kRowsShown > 0);
}

// In save mode a name that maps to no file name (only dots, spaces or control characters) cannot be saved.
void SavedGamesScreen::UpdateOkButton() {
    const bool usable = saveMode_ ? !SavedGameFileName(name_).empty() : !name_.empty();
    SetButtonActive(kOkButton, usable);
}

int SavedGamesScreen::RowsShown() const {
    const int count = RowCount();
    return std::clamp(count - topIndex_, 0, kRowsShown);
}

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
    for (int row = 0; row < RowsShown(); ++row) {
        const Rect area = RowArea(row);
        if (topIndex_ + row == chosen_)
            target->Fill(area, kChosenRowColour);
        font_->DrawText(target, area.left, area.top, RowText(topIndex_ + row), kTextWidth, false);
    }
}

bool SavedGamesScreen::OnMouseDown(Point p) {
    const Rect screen = GetScreenRect();
    for (int row = 0; row < RowsShown(); ++row) {
        Rect area = RowArea(row);
        area.left -= screen.left;
        area.right -= screen.left;
        area.top -= screen.top;
        area.bottom -= screen.top;
        if (area.Contains(p)) {
            chosen_ = topIndex_ + row;
            name_ = RowText(chosen_);
            UpdateOkButton();
            UpdateVersionButton();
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
    if (name_.empty()) {
        UpdateOkButton();
        ReleaseButton(kOkButton);
        return;
    }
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
            if (!IsClosing())
                Report(saveMode_ ? kSaveCancelledCode : kLoadCancelledCode, "");
            Close();
            ReleaseButton(kCancelButton);
            break;
        case kPageUpButton:
            if (topIndex_ > 0)
                topIndex_ = std::max(topIndex_ - kRowsShown, 0);
            ReleaseButton(kPageUpButton);
            UpdateScrollButtons();
            break;
        case kPreviousVersionButton:
            if (chosen_ >= 0 && !ChosenIsExample())
                SwapWithPreviousVersion(SavedGamePath(name_));
            ReleaseButton(kPreviousVersionButton);
            UpdateVersionButton();
            break;
        case kPageDownButton:
            if (topIndex_ + kRowsShown < RowCount())
                topIndex_ += kRowsShown;
            ReleaseButton(kPageDownButton);
            UpdateScrollButtons();
            break;
        case kOkButton:
            if (!IsClosing())
                OnOk();
            else
                ReleaseButton(kOkButton);
            break;
        default:
            break;
    }
}
