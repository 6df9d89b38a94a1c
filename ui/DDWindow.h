#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Geometry.h"

class Bitmap;
class Surface;

// Base of every window of the screen tree. Children form a ring in order of addition (drawn first to last,
// hit-tested last to first); a window owns its children. Windows report upward through Notify, and close
// themselves through the deferred notification queue.
class DDWindow {
  public:
    // A root window drawing onto target.
    DDWindow(int id, int x, int y, int w, int h, Surface* target);
    // A child of parent (appended as its last child), drawing onto the parent's target.
    DDWindow(int id, int x, int y, int w, int h, DDWindow* parent);
    virtual ~DDWindow();
    DDWindow(const DDWindow&) = delete;
    DDWindow& operator=(const DDWindow&) = delete;

    virtual void Notify(int code, int value, std::string text);
    virtual bool OnChar(int charCode);
    virtual bool OnMouseMove(Point p);
    virtual bool OnMouseDown(Point p);
    virtual bool OnMouseUp(Point p);
    virtual void OnMouseLeave();
    virtual void Draw();

    void AddChild(DDWindow* child);
    void RemoveChild(DDWindow* child);
    DDWindow* FirstChild() const;
    DDWindow* LastChild() const { return lastChild_; }
    DDWindow* NextSibling() const { return nextSibling_; }
    DDWindow* PrevSibling() const;
    DDWindow* FindChild(int id) const;
    // True when window is a direct child of this one.
    bool HasChild(const DDWindow* window) const;
    DDWindow* Parent() const { return parent_; }

    int Id() const { return id_; }
    void SetRect(int x, int y, int w, int h);
    Rect GetRect() const { return Rect{x_, y_, x_ + w_, y_ + h_}; }
    Rect GetScreenRect() const;

    void SetVisible(bool visible) { visible_ = visible; }
    bool IsVisible() const { return visible_; }
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return enabled_; }
    void SetTarget(Surface* target) { target_ = target; }
    Surface* GetTarget() const { return target_; }
    const std::string& Kind() const { return kind_; }

    void DrawTree();
    void DrawBitmap(Rect destination, const Bitmap* bitmap, int sourceX, int sourceY, uint8_t keyIndex,
                    bool mirror);
    // Fills destination (in this window's coordinates, like DrawBitmap) with black.
    void ClearRect(Rect destination);

    // message: msg::kChar, kMouseMove, kLButtonDown or kLButtonUp (platform/Messages.h).
    bool DispatchInput(int message, int charCode, int32_t packedPoint);
    static void CaptureMouse(DDWindow* window);
    static void ReleaseMouse();
    static DDWindow* CapturedWindow();
    static DDWindow* HoverWindow();

    // Deferred notifications: value 9999 destroys the target, any other value reaches it as
    // Notify(1000, value, text). A destroyed window takes its queued entries with it, and stops being the
    // hover or captured window.
    static void PostNotify(DDWindow* target, int value, std::string text);
    static void DeliverOneNotification();
    static size_t PendingNotifications();
    static void ClearNotifications();

  protected:
    void SetKind(const std::string& kind) { kind_ = kind; }
    int x_ = 0;
    int y_ = 0;
    int w_ = 0;
    int h_ = 0;

  private:
    std::vector<DDWindow*> ChildrenFirstToLast() const;
    bool DispatchChar(int charCode, int32_t packedPoint);
    bool DispatchMouse(int message, int charCode, int32_t packedPoint);

    int id_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    Surface* target_ = nullptr;
    DDWindow* parent_ = nullptr;
    DDWindow* lastChild_ = nullptr;
    DDWindow* nextSibling_ = nullptr;
    std::string kind_;
};
