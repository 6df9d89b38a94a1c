#pragma once

#include <cstddef>
#include <deque>
#include <string>

class DDWindow;

// What the windows of one screen tree share: the window holding the mouse, the one under it, and the
// deferred notifications. Value 9999 destroys the target, any other value reaches it as
// Notify(1000, value, text). A destroyed window takes its queued entries with it, and stops being the hover
// or captured window.
class WindowTree {
  public:
    void CaptureMouse(DDWindow* window) { captured_ = window; }
    void ReleaseMouse() { captured_ = nullptr; }
    DDWindow* CapturedWindow() const { return captured_; }
    DDWindow* HoverWindow() const { return hover_; }
    void SetHoverWindow(DDWindow* window) { hover_ = window; }

    void PostNotify(DDWindow* target, int value, std::string text);
    void DeliverOneNotification();
    size_t PendingNotifications() const { return queue_.size(); }
    void ClearNotifications() { queue_.clear(); }
    // The window is going away: nothing may reach it any more.
    void Forget(const DDWindow* window);

  private:
    struct QueuedNotification {
        DDWindow* target;
        int value;
        std::string text;
    };
    DDWindow* hover_ = nullptr;
    DDWindow* captured_ = nullptr;
    std::deque<QueuedNotification> queue_;
};
