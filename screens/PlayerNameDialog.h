#pragma once

#include <memory>
#include <string>

#include "ui/ScriptWindow.h"

class BitmapFont;

// Asks for the player's name after a record run. The name is typed with the bitmap font's glyphs and
// drawn with a caret; confirm answers the parent with Notify(5, kind, name), cancel with Notify(4, kind, "").
// An empty field shows the greyed name hint, and confirm does nothing until a character is typed.
class PlayerNameDialog : public ScriptWindow {
  public:
    static constexpr int kConfirmButton = 3000;
    static constexpr int kCancelButton = 3001;
    static constexpr int kYesCode = 5;
    static constexpr int kNoCode = 4;
    static constexpr int kNameX = 60;
    static constexpr int kNameY = 152;
    static constexpr int kDrawWidth = 300;
    // A name this wide or wider takes no further characters.
    static constexpr int kTypingWidth = 200;

    PlayerNameDialog(DDWindow* parent, const char* scriptName, const std::string& defaultName, int kind);
    ~PlayerNameDialog() override;

    void Draw() override;
    bool OnChar(int charCode) override;
    void Notify(int code, int value, std::string text) override;

    int Kind() const { return kind_; }
    const std::string& Name() const { return name_; }

  private:
    void Type(int charCode);
    void UpdateConfirmButton();

    int kind_;
    std::unique_ptr<BitmapFont> font_;
    std::string name_;
};
