#pragma once

#include <string>

#include "ui/ScriptWindow.h"

// A yes/no question drawn by its script. It answers its parent with Notify(5, kind) for yes and
// Notify(4, kind) for no, then closes itself; the parent tells questions apart by the kind.
class QuestionDialog : public ScriptWindow {
  public:
    static constexpr int kYesButton = 3000;
    static constexpr int kNoButton = 3001;
    static constexpr int kYesStayButton = 3002;
    static constexpr int kYesCode = 5;
    static constexpr int kNoCode = 4;
    // A question with a third answer, "stay as you are": reported as Notify(17, kind); Escape gives it.
    static constexpr int kCancelButton = 3003;
    static constexpr int kCancelCode = 17;

    QuestionDialog(DDWindow* parent, const std::string& scriptName, int kind);

    void Notify(int code, int value, std::string text) override;
    bool OnChar(int charCode) override;

    int Kind() const { return kind_; }

  private:
    void Answer(int code);

    int kind_;
};
