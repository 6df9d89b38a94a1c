#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "ui/ScriptWindow.h"

class BitmapFont;

// The list of saved games (the .cci files of the games folder), nine rows a page, from which the player
// picks a game to load, or picks or types a name to save under ("load.scr" or "save.scr"). It reads and
// writes no game itself: it reports the name to its parent, which is disabled while the list is open.
// Offered the name hint (a game never saved), the save field starts empty and shows the hint greyed.
class SavedGamesScreen : public ScriptWindow {
  public:
    static constexpr int kCancelButton = 301;
    static constexpr int kPageUpButton = 302;
    static constexpr int kPageDownButton = 303;
    static constexpr int kOkButton = 304;
    static constexpr int kSaveCode = 11;
    static constexpr int kSaveCancelledCode = 12;
    static constexpr int kLoadCode = 13;
    static constexpr int kLoadCancelledCode = 14;
    static constexpr int kOverwriteQuestion = 11;
    static constexpr int kRowsShown = 9;
    static constexpr int kTextWidth = 490;

    SavedGamesScreen(DDWindow* parent, const std::string& scriptName, const std::string& defaultName,
                     bool saveMode);
    ~SavedGamesScreen() override;

    void UpdateScrollButtons();

    void Draw() override;
    bool OnMouseDown(Point p) override;
    bool OnChar(int charCode) override;
    void Notify(int code, int value, std::string text) override;

    const std::string& Name() const { return name_; }
    const std::vector<std::string>& Names() const { return names_; }
    int TopIndex() const { return topIndex_; }
    bool SaveMode() const { return saveMode_; }
    // Screen rectangle of row k of the page (0..8).
    static Rect RowArea(int row);

  private:
    void ListSavedGames();
    void UpdateOkButton();
    void Report(int code, const std::string& text);
    void OnOk();
    int RowsShown() const;

    std::unique_ptr<BitmapFont> font_;
    std::string name_;
    std::vector<std::string> names_;
    int topIndex_ = 0;
    bool saveMode_ = false;
};
