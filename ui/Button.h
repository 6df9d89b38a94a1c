#pragma once

#include "ui/DDWindow.h"

// The one control: three images (up, down, hover) cut from one bitmap, a latching toggle that reports
// Notify(9001, id) when latched and Notify(9000, id) when unlatched.
class Button : public DDWindow {
  public:
    static constexpr int kUp = 9000;
    static constexpr int kDown = 9001;
    static constexpr int kHover = 9002;

    Button(int id, DDWindow* parent, int x, int y, int w, int h, Bitmap* bitmap, int upX, int upY, int downX,
           int downY, int hoverX, int hoverY);
    ~Button() override;

    bool OnMouseMove(Point p) override;
    bool OnMouseDown(Point p) override;
    bool OnMouseUp(Point p) override;
    void OnMouseLeave() override;
    void Draw() override;

    void Release();
    void SetActive(bool active) { active_ = active; }
    bool IsActive() const { return active_; }
    int State() const { return state_; }
    bool IsLatched() const { return latched_; }
    bool IsPressed() const { return pressed_; }
    int CommandId() const { return commandId_; }

  private:
    bool Usable() const { return IsEnabled() && active_; }
    // False when the parent destroyed this button while handling the report.
    bool ReportToParent(int code);

    Bitmap* bitmap_;
    bool sharedBitmap_ = true;
    int commandId_;
    int state_ = kUp;
    bool latched_ = false;
    bool pressed_ = false;
    bool hover_ = false;
    bool active_ = true;
    int upX_, upY_, downX_, downY_, hoverX_, hoverY_;
    // Set while the parent handles a report, so that a handler deleting this button is noticed.
    bool* destroyedDuringReport_ = nullptr;
};
