#pragma once

#include <cstdint>

#include "ui/ScriptWindow.h"

class HudImages;

// The tallies of a finished run.
struct RunResults {
    int32_t seconds = 0;
    int32_t score = 0;
    int32_t medals = 0;
    // Quarter hearts left.
    int32_t energy = 0;
};

// Shown after a finished level, before the name entry or the way back: the run's time, points, medals and
// hearts left, in the HUD's digits and hearts, written into the card's four rows. Its one button (or Enter,
// Space or Escape) answers the parent once with Notify(5, kind, "") and closes the card.
class ResultsCard : public ScriptWindow {
  public:
    static constexpr int kNextButton = 3000;
    static constexpr int kYesCode = 5;
    // The middle of the first row, the step between rows and where the numbers start, from the card's corner.
    static constexpr int kFirstRowY = 140;
    static constexpr int kRowStep = 56;
    static constexpr int kValueX = 120;

    ResultsCard(DDWindow* parent, const char* scriptName, const RunResults& results, const HudImages& images,
                int kind);

    void Draw() override;
    bool OnChar(int charCode) override;
    void Notify(int code, int value, std::string text) override;

    int Kind() const { return kind_; }
    const RunResults& Results() const { return results_; }

  private:
    void DrawHearts(Surface& target, int32_t x, int32_t middle) const;

    RunResults results_;
    const HudImages& images_;
    int kind_;
};
