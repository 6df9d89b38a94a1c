/*
 * Pages through the stored results over a scripted window. The constructor loads the table once;
 * after that topIndex_, the index of the first row shown, decides the picture. Notify moves it by
 * a page and has UpdateScrollButtons match the two page buttons to the new place, and Draw paints
 * from it down. Escape passes through Notify as a press of the close button, so key and button
 * leave by the same path.
 */
#include "screens/ScoreTableScreen.h"

#include <algorithm>

#include "resources/Config.h"
#include "resources/Texts.h"
#include "ui/BitmapFont.h"
#include "ui/Button.h"
#include "ui/GameContext.h"

namespace {

constexpr int kEscape = 27;
constexpr int kFirstRowTop = 79;
constexpr int kRowHeight = 28;

// x counts from the window's left edge; DrawRow adds the window's place on the screen.
struct Column {
    int x;
    int width;
};
constexpr Column kRank{50, 40};
constexpr Column kName{83, 200};
constexpr Column kScene{305, 350};
constexpr Column kScore{590, 100};

// The table keeps a scene's name as the run recorded it, in Russian; the disc's own scenes are shown in the
// language of the game.
std::string SceneNameShown(const std::string& recorded) {
    // The match needs the whole Russian text, so a name that differs by one character falls
    // through and is shown as recorded.
    for (const char* id : {"scene.meadow", "scene.town", "scene.winter"}) {
        if (recorded == Text(id, Language::Russian))
            return Text(id);
    }
    return recorded;
}

}  // namespace

ScoreTableScreen::ScoreTableScreen(DDWindow* parent, const std::string& scriptName)
    : ScriptWindow(scriptName, parent),
      font_(std::make_unique<BitmapFont>(Context().Platform(), &Context().GetConfig())) {
    if (parent != nullptr)
        parent->SetEnabled(false);
    SetEnabled(true);
    table_.Read(Context().GetConfig().UserFile("score.dat"));
}

// Defined here because the header only declares BitmapFont, and unique_ptr needs the full type to
// delete it.
ScoreTableScreen::~ScoreTableScreen() = default;

void ScoreTableScreen::UpdateScrollButtons() {
    const int count = static_cast<int>(Entries().size());
    SetButtonActive(kPreviousPage, topIndex_ != 0);
    // The same test as in Notify: 10 entries give no next page, while 11 give one that starts at
    // index 10.
    SetButtonActive(kNextPage, count - topIndex_ - kPageStep > 0);
}

void ScoreTableScreen::DrawRow(int row, int index) {
    // The index is not checked here; Draw passes only those below the entry count.
    const ScoreEntry& entry = Entries()[static_cast<size_t>(index)];
    const Rect screen = GetScreenRect();
    const int y = screen.top + kFirstRowTop + kRowHeight * row;
    Surface* target = GetTarget();
    font_->DrawText(target, screen.left + kRank.x, y, std::to_string(index + 1), kRank.width, false);
    font_->DrawText(target, screen.left + kName.x, y, entry.name, kName.width, false);
    font_->DrawText(target, screen.left + kScene.x, y, SceneNameShown(entry.scene), kScene.width, false);
    font_->DrawText(target, screen.left + kScore.x, y, std::to_string(entry.score), kScore.width, false);
}

void ScoreTableScreen::Draw() {
    ScriptWindow::Draw();
    if (GetTarget() == nullptr)
        return;
    const int count = static_cast<int>(Entries().size());
    // A page shows one row more than it moves by, so the entry at index 10 closes the first page
    // and opens the second.
    for (int row = 0; row < kRowsShown && topIndex_ + row < count; ++row)
        DrawRow(row, topIndex_ + row);
}

void ScoreTableScreen::Notify(int code, int value, std::string) {
    if (code != Button::kDown)
        return;
    const int count = static_cast<int>(Entries().size());
    switch (value) {
        case kCloseButton:
        case kCloseButton2:
            // Undoes the constructor's disabling; without it the parent would stay disabled after
            // this window has gone.
            if (Parent() != nullptr)
                Parent()->SetEnabled(true);
            Close();
            ReleaseButton(value);
            break;
        case kPreviousPage:
            if (topIndex_ > 0)
                topIndex_ = std::max(topIndex_ - kPageStep, 0);
            ReleaseButton(value);
            UpdateScrollButtons();
            break;
        case kNextPage:
            // Moves only if an entry exists at the new top, so no page is empty: 25 entries give
            // tops 0, 10 and 20.
            if (topIndex_ + kPageStep < count)
                topIndex_ += kPageStep;
            ReleaseButton(value);
            UpdateScrollButtons();
            break;
        default:
            break;
    }
}

bool ScoreTableScreen::OnChar(int charCode) {
    if (charCode == kEscape)
        Notify(Button::kDown, kCloseButton, "");
    // Every key counts as handled, not just Escape.
    return true;
}
