#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Geometry.h"

class Bitmap;
class GameContext;
class Surface;

// Base of every window of the screen tree. Children form a ring in order of addition (drawn first to last,
// hit-tested last to first); a window owns its children. Windows report upward through Notify, and close
// themselves through the deferred notification queue.
class DDWindow {
  public:
    // A root window drawing onto target; its tree shares context.
    DDWindow(int id, int x, int y, int w, int h, Surface* target, GameContext& context);
    // A child of parent (appended as its last child), drawing onto the parent's target.
    DDWindow(int id, int x, int y, int w, int h, DDWindow* parent);
    virtual ~DDWindow();
    DDWindow(const DDWindow&) = delete;
    DDWindow& operator=(const DDWindow&) = delete;

    virtual void Notify(int code, int value, std::string text);
    virtual bool OnChar(int charCode);
    // A key chord (platform/KeyNames.h) was pressed; asked like OnChar, topmost window first.
    virtual bool OnKey(int chord);
    // The wheel turned by notches (positive away from the player) over p; asked like a mouse press.
    virtual bool OnWheel(int notches, Point p);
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

    // A Char, Key, Wheel or mouse event, its point in this window's coordinates; any other kind reaches
    // no window (false).
    bool DispatchInput(const platform::Event& event);
    // The context of the tree: the root's. A window made without a parent has none until it is added to a
    // tree.
    GameContext& Context() const;
    bool HasContext() const { return context_ != nullptr; }

    // The window tree's shared state (ui/WindowTree.h), reached through this window's context.
    void CaptureMouse(DDWindow* window);
    void ReleaseMouse();
    DDWindow* CapturedWindow() const;
    DDWindow* HoverWindow() const;
    void PostNotify(DDWindow* target, int value, std::string text);
    void DeliverOneNotification();
    size_t PendingNotifications() const;
    void ClearNotifications();

  protected:
    void SetKind(const std::string& kind) { kind_ = kind; }
    int x_ = 0;
    int y_ = 0;
    int w_ = 0;
    int h_ = 0;

  private:
    std::vector<DDWindow*> ChildrenFirstToLast() const;
    void TakeContext(GameContext* context);
    bool DispatchKeys(const platform::Event& event);
    bool DispatchWheel(const platform::Event& event);
    bool DispatchMouse(const platform::Event& event);
    // The topmost visible child under the event's point, or none.
    DDWindow* ChildAt(const platform::Event& event) const;

    int id_ = 0;
    GameContext* context_ = nullptr;
    bool visible_ = true;
    bool enabled_ = true;
    Surface* target_ = nullptr;
    DDWindow* parent_ = nullptr;
    DDWindow* lastChild_ = nullptr;
    DDWindow* nextSibling_ = nullptr;
    std::string kind_;
};
