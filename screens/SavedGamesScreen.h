#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "resources/CheckMark.h"
#include "resources/LevelPicture.h"
#include "ui/ScriptWindow.h"

class Bitmap;
class BitmapFont;

// The list of saved games (the .cci files of the games folder), nine rows a page, from which the player
// picks a game to load, or picks or types a name to save under ("load.scr" or "save.scr"). It reads and
// writes no game itself: it reports the name to its parent, which is disabled while the list is open.
// Offered the name hint (a game never saved), the save field starts empty and shows the hint greyed.
// The chosen row's level is shown as the small picture drawn when it was saved, or, without one, as the
// icon of its scene.
class SavedGamesScreen : public ScriptWindow {
  public:
    static constexpr int kCancelButton = 301;
    static constexpr int kPageUpButton = 302;
    static constexpr int kPageDownButton = 303;
    static constexpr int kOkButton = 304;
    // Swaps the chosen game with the version it replaced when it was last saved over.
    static constexpr int kPreviousVersionButton = 305;
    static constexpr int kSaveCode = 11;
    static constexpr int kSaveCancelledCode = 12;
    static constexpr int kLoadCode = 13;
    static constexpr int kLoadCancelledCode = 14;
    // An example level was chosen: the text is its data file.
    static constexpr int kLoadExampleCode = 16;
    // The examples of the data disc, listed for loading after the player's own games.
    static constexpr const char* kExamplesCatalogue = "examples/Examples.xml";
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
    struct Example {
        std::string title;
        std::string file;
    };
    const std::vector<Example>& Examples() const { return examples_; }
    // The chosen row among all listed (games, then examples); -1 for none.
    int ChosenRow() const { return chosen_; }
    int TopIndex() const { return topIndex_; }
    bool SaveMode() const { return saveMode_; }
    // Screen rectangle of row k of the page (0..8).
    static Rect RowArea(int row);
    // Screen rectangle where the chosen level's picture (or its scene's icon) is shown; empty for none.
    Rect PreviewArea() const;
    // What the preview shows for the chosen row.
    const LevelPicture& ChosenPicture() const { return picture_; }
    // The level check's mark of each listed game, in the order of Names().
    const std::vector<CheckMark>& Marks() const { return marks_; }
    const Bitmap* ChosenSceneIcon() const { return sceneIcon_.get(); }

  private:
    void ListSavedGames();
    void ListExamples();
    int RowCount() const;
    std::string RowText(int index) const;
    bool ChosenIsExample() const;
    void UpdateVersionButton();
    void UpdateOkButton();
    void Report(int code, const std::string& text);
    void OnOk();
    int RowsShown() const;
    void ChoosePreview();
    // The scene number of the chosen row's level, 0 when it cannot be read.
    int ChosenSceneId() const;
    std::string SceneIconFile(int sceneId) const;
    void DrawPreview(Surface& target) const;
    // The tick or question mark at the right end of a game's row.
    void DrawMark(Surface& target, int index, const Rect& row) const;

    std::unique_ptr<BitmapFont> font_;
    std::string name_;
    std::vector<std::string> names_;
    std::vector<CheckMark> marks_;
    std::unique_ptr<Bitmap> markPictures_;
    std::vector<Example> examples_;
    int chosen_ = -1;
    int topIndex_ = 0;
    bool saveMode_ = false;
    LevelPicture picture_;
    std::unique_ptr<Bitmap> sceneIcon_;
};
