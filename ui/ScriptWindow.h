#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/DDWindow.h"
#include "ui/Script.h"

// A window of kind "Command" laid out by a script: IFINIT and IFCREATE run at creation, IFPAINT on every
// draw, IFBUTTONUP/IFBUTTONDOWN when a button reports. Base of every screen and dialog.
class ScriptWindow : public DDWindow {
  public:
    ScriptWindow(const std::string& scriptName, DDWindow* parent);
    ~ScriptWindow() override;

    void Notify(int code, int value, std::string text) override;
    void Draw() override;

    void RunEvent(int eventCode);
    void ReleaseButton(int id);
    void SetButtonActive(int id, bool active);
    void ShowChild(int id, bool show);
    void Close();
    bool IsClosing() const { return closing_; }

    const std::string& ScriptName() const { return scriptName_; }
    bool ScriptLoaded() const { return scriptLoaded_; }
    int BitmapCount() const { return static_cast<int>(bitmaps_.size()); }
    // 1-based, as the scripts number them; null outside 1..BitmapCount().
    Bitmap* GetBitmap(int number) const;
    const std::vector<ScriptCommand>& Commands() const { return commands_; }

    static constexpr int kMaxBitmaps = 19;

  private:
    void RunCommand(const ScriptCommand& command);
    void LoadBitmap(const std::string& fileName);
    void DrawScriptBitmap(const ScriptCommand& command);
    void CreateScriptButton(const ScriptCommand& command);

    std::vector<ScriptCommand> commands_;
    std::vector<std::unique_ptr<Bitmap>> bitmaps_;
    std::string scriptName_;
    bool closing_ = false;
    bool scriptLoaded_ = false;
};
