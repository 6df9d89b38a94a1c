#pragma once

#include <memory>
#include <string>
#include <vector>

#include "resources/ScoreTable.h"
#include "ui/ScriptWindow.h"

class BitmapFont;

// The table of results read from "score.dat": eleven rows of rank, name, scene and score, paged by ten.
// Its parent is disabled while it is open.
class ScoreTableScreen : public ScriptWindow {
  public:
    static constexpr int kCloseButton = 301;
    static constexpr int kPreviousPage = 302;
    static constexpr int kNextPage = 303;
    static constexpr int kCloseButton2 = 304;
    static constexpr int kRowsShown = 11;
    static constexpr int kPageStep = 10;

    ScoreTableScreen(DDWindow* parent, const std::string& scriptName);
    ~ScoreTableScreen() override;

    void Draw() override;
    void Notify(int code, int value, std::string text) override;
    bool OnChar(int charCode) override;

    void UpdateScrollButtons();
    int TopIndex() const { return topIndex_; }
    const std::vector<ScoreEntry>& Entries() const { return table_.Entries(); }

  private:
    void DrawRow(int row, int index);

    std::unique_ptr<BitmapFont> font_;
    ScoreTable table_;
    int topIndex_ = 0;
};
