/*
 * Keeps windows in a tree, draws them and passes input down to them. Each parent holds its
 * children in a ring linked through nextSibling_, with lastChild_ pointing at the last and topmost
 * one, whose next is the first. Drawing runs from first to last, input from last to first, so the
 * window seen on top is asked first. Mouse positions are made relative to each child on the way
 * down. Hover, capture and posted notifications are shared by the whole tree through the context's
 * WindowTree.
 */
#include "ui/DDWindow.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "graphics/Surface.h"
#include "ui/GameContext.h"

// Places and sizes come from screen scripts: they are kept to the file coordinate range, so that a window's
// edges and its ancestors' offsets add up without overflowing.
DDWindow::DDWindow(int id, int x, int y, int w, int h, Surface* target, GameContext& context)
    : x_(ClampFileCoordinate(x)),
      y_(ClampFileCoordinate(y)),
      w_(ClampFileCoordinate(w)),
      h_(ClampFileCoordinate(h)),
      id_(id),
      context_(&context),
      target_(target),
      kind_("DDWindow") {}

DDWindow::DDWindow(int id, int x, int y, int w, int h, DDWindow* parent)
    : x_(ClampFileCoordinate(x)),
      y_(ClampFileCoordinate(y)),
      w_(ClampFileCoordinate(w)),
      h_(ClampFileCoordinate(h)),
      id_(id),
      kind_("Window") {
    // The new window goes on top of its siblings and draws to its parent's target. The target is
    // taken only here: AddChild by itself passes on the context but not the target.
    if (parent != nullptr) {
        parent->AddChild(this);
        target_ = parent->target_;
        context_ = parent->context_;
    }
}

DDWindow::~DDWindow() {
    // Each child's destructor takes it out of the ring through RemoveChild, which moves lastChild_
    // along and so ends the loop. A parent therefore owns its children, and they must have been
    // made with new.
    while (lastChild_ != nullptr)
        delete lastChild_;
    if (parent_ != nullptr)
        parent_->RemoveChild(this);
    // The shared WindowTree hands out plain pointers to windows, for hover and capture, so it has
    // to hear that this one is going.
    if (context_ != nullptr)
        context_->Windows().Forget(this);
}

GameContext& DDWindow::Context() const {
    // Mouse handling and the shared calls at the end cannot work without a context, so a window
    // that has none ends the program with a message instead of following a null pointer.
    if (context_ == nullptr) {
        std::fputs("a window outside any tree asked for the game's context\n", stderr);
        std::abort();
    }
    return *context_;
}

// The default handlers do nothing, and false means that the event was not used. For keys and the
// wheel that lets another window have it.
void DDWindow::Notify(int, int, std::string) {}
bool DDWindow::OnKey(int) {
    return false;
}

bool DDWindow::OnWheel(int, Point) {
    return false;
}

bool DDWindow::OnChar(int) {
    return false;
}
bool DDWindow::OnMouseMove(Point) {
    return false;
}
bool DDWindow::OnMouseDown(Point) {
    return false;
}
bool DDWindow::OnMouseUp(Point) {
    return false;
}
void DDWindow::OnMouseLeave() {}
void DDWindow::Draw() {}

// Puts child last, which is on top. Adding a window that is already a child here moves it to the
// top, since it is unlinked first.
void DDWindow::AddChild(DDWindow* child) {
    if (child == nullptr || child == this)
        return;
    // A window lives in one ring only; linking it twice would corrupt both rings.
    if (child->parent_ != nullptr)
        child->parent_->RemoveChild(child);
    // A single child points to itself. With A and B in the ring and B last, adding C sets C's next
    // to A and B's next to C, and then C becomes last.
    if (lastChild_ == nullptr) {
        child->nextSibling_ = child;
    } else {
        child->nextSibling_ = lastChild_->nextSibling_;
        lastChild_->nextSibling_ = child;
    }
    lastChild_ = child;
    child->parent_ = this;
    child->TakeContext(context_);
}

// A subtree made apart from any tree joins this one's context.
void DDWindow::TakeContext(GameContext* context) {
    // A window that already has a context keeps it, and the walk stops there without visiting its
    // children.
    if (context_ != nullptr || context == nullptr)
        return;
    context_ = context;
    for (DDWindow* child : ChildrenFirstToLast())
        child->TakeContext(context);
}

// Unlinks without deleting; the caller then holds the window. The ring has links in one direction
// only, so the predecessor is found by walking round from the last child. A full circle without
// meeting child means it is not here, and nothing changes.
void DDWindow::RemoveChild(DDWindow* child) {
    if (child == nullptr || lastChild_ == nullptr)
        return;
    DDWindow* previous = lastChild_;
    while (previous->nextSibling_ != child) {
        previous = previous->nextSibling_;
        if (previous == lastChild_)
            return;  // not in this ring
    }
    // Only a lone child is its own predecessor, so the ring becomes empty.
    if (previous == child) {
        lastChild_ = nullptr;
    } else {
        previous->nextSibling_ = child->nextSibling_;
        // Removing the topmost child makes the one below it the last, which keeps the order of the
        // others.
        if (lastChild_ == child)
            lastChild_ = previous;
    }
    // A null link marks a window in no ring, which PrevSibling tests for. The context and target
    // are left as they were.
    child->nextSibling_ = nullptr;
    child->parent_ = nullptr;
}

DDWindow* DDWindow::FirstChild() const {
    return lastChild_ != nullptr ? lastChild_->nextSibling_ : nullptr;
}

// Goes once round the ring, so the first child's previous sibling is the last one, and a lone
// child gets itself.
DDWindow* DDWindow::PrevSibling() const {
    if (nextSibling_ == nullptr)
        return nullptr;
    const DDWindow* window = this;
    while (window->nextSibling_ != this)
        window = window->nextSibling_;
    return const_cast<DDWindow*>(window);
}

// Looks at direct children only, from first to last; when two share an id, the earlier one is
// found.
DDWindow* DDWindow::FindChild(int id) const {
    if (lastChild_ == nullptr)
        return nullptr;
    DDWindow* child = lastChild_->nextSibling_;
    while (true) {
        if (child->id_ == id)
            return child;
        if (child == lastChild_)
            return nullptr;
        child = child->nextSibling_;
    }
}

// Gives a copy, so that callers can go on looping while a handler adds or removes windows. A
// pointer in it may belong to a window deleted meanwhile, so ask HasChild before using it.
std::vector<DDWindow*> DDWindow::ChildrenFirstToLast() const {
    std::vector<DDWindow*> children;
    if (lastChild_ == nullptr)
        return children;
    DDWindow* child = lastChild_->nextSibling_;
    while (true) {
        children.push_back(child);
        if (child == lastChild_)
            break;
        child = child->nextSibling_;
    }
    return children;
}

bool DDWindow::HasChild(const DDWindow* window) const {
    if (window == nullptr || lastChild_ == nullptr)
        return false;
    // Compares addresses and does not look inside window, so it may be asked about a pointer whose
    // window has already been deleted.
    const DDWindow* child = lastChild_;
    do {
        if (child == window)
            return true;
        child = child->nextSibling_;
    } while (child != lastChild_);
    return false;
}

// Children keep their own places relative to this window, so they move along with it.
void DDWindow::SetRect(int x, int y, int w, int h) {
    x_ = ClampFileCoordinate(x);
    y_ = ClampFileCoordinate(y);
    w_ = ClampFileCoordinate(w);
    h_ = ClampFileCoordinate(h);
}

// Each place is relative to the parent, so all the ancestors' offsets are added: a window at (10,
// 5) in a parent at (100, 50) with no further ancestors starts at (110, 55).
Rect DDWindow::GetScreenRect() const {
    Rect rect = GetRect();
    for (const DDWindow* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->parent_) {
        rect.left += ancestor->x_;
        rect.top += ancestor->y_;
        rect.right += ancestor->x_;
        rect.bottom += ancestor->y_;
    }
    return rect;
}

void DDWindow::SetEnabled(bool enabled) {
    enabled_ = enabled;
    for (DDWindow* child : ChildrenFirstToLast()) {
        // Hidden children, and everything below them, keep the setting they had.
        if (child->visible_)
            child->SetEnabled(enabled);
    }
}

void DDWindow::DrawTree() {
    Draw();
    // A Draw may add or remove windows; only children still in the ring are drawn.
    for (DDWindow* child : ChildrenFirstToLast()) {
        // HasChild has to come first: visible_ may only be read once the child is known to be
        // still there. A hidden child hides its whole subtree.
        if (HasChild(child) && child->visible_)
            child->DrawTree();
    }
}

// destination is relative to this window. Only the window's own offset is added, not those of its
// ancestors as in GetScreenRect.
void DDWindow::DrawBitmap(Rect destination, const Bitmap* bitmap, int sourceX, int sourceY, uint8_t keyIndex,
                          bool mirror) {
    if (bitmap == nullptr || target_ == nullptr)
        return;
    destination.left += x_;
    destination.right += x_;
    destination.top += y_;
    destination.bottom += y_;
    target_->Blit(destination, bitmap, sourceX, sourceY, keyIndex, mirror);
}

void DDWindow::ClearRect(Rect destination) {
    if (target_ == nullptr)
        return;
    destination.left += x_;
    destination.right += x_;
    destination.top += y_;
    destination.bottom += y_;
    target_->Fill(destination, 0);
}

// Keys and characters are offered through the whole tree, while wheel and mouse events follow the
// point. The event's position must already be relative to this window.
bool DDWindow::DispatchInput(const platform::Event& event) {
    switch (event.kind) {
        case platform::EventKind::Char:
        case platform::EventKind::Key:
            return DispatchKeys(event);
        case platform::EventKind::Wheel:
            return DispatchWheel(event);
        case platform::EventKind::MouseMove:
        case platform::EventKind::MouseDown:
        case platform::EventKind::MouseUp:
            return DispatchMouse(event);
        default:
            return false;
    }
}

bool DDWindow::DispatchKeys(const platform::Event& event) {
    // The topmost child's whole subtree is asked before the next sibling, and this window comes
    // last. Neither position nor visibility plays a part here.
    std::vector<DDWindow*> children = ChildrenFirstToLast();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        // A handler may have removed a sibling that was still to be asked.
        if (!HasChild(*it))
            continue;
        if ((*it)->DispatchInput(event))
            return true;
    }
    return event.kind == platform::EventKind::Char ? OnChar(event.code) : OnKey(event.code);
}

DDWindow* DDWindow::ChildAt(const platform::Event& event) const {
    const Point p{event.x, event.y};
    std::vector<DDWindow*> children = ChildrenFirstToLast();
    // Goes backwards so that, where children overlap, the one drawn on top is found.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->GetRect().Contains(p) && (*it)->visible_)
            return *it;
    }
    return nullptr;
}

namespace {

// Shifts the point into the child's own coordinates: (130, 70) over a child at (100, 50) becomes
// (30, 20).
platform::Event InChild(const platform::Event& event, const DDWindow& child) {
    platform::Event moved = event;
    moved.x -= child.GetRect().left;
    moved.y -= child.GetRect().top;
    return moved;
}

}  // namespace

// The topmost visible child under the point is asked first; what it leaves goes to this window.
bool DDWindow::DispatchWheel(const platform::Event& event) {
    if (DDWindow* child = ChildAt(event); child != nullptr && child->DispatchInput(InChild(event, *child)))
        return true;
    return OnWheel(event.code, Point{event.x, event.y});
}

bool DDWindow::DispatchMouse(const platform::Event& event) {
    const Point p{event.x, event.y};
    std::vector<DDWindow*> children = ChildrenFirstToLast();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        DDWindow* child = *it;
        if (!child->GetRect().Contains(p) || !child->visible_)
            continue;
        const DDWindow* captured = CapturedWindow();
        // While a window holds the mouse, siblings that cover it are passed over, and so are its
        // own children, which leaves the event to the window itself.
        if (captured != nullptr && captured != child)
            continue;
        // The child's answer is final: unlike a wheel event, a mouse event it does not use is not
        // offered to this window.
        return child->DispatchInput(InChild(event, *child));
    }
    switch (event.kind) {
        case platform::EventKind::MouseMove: {
            // Getting here means that no child took the move, so this window is the one under the
            // pointer. The former hover window is told before it is replaced; moves within the
            // same window send no leave.
            WindowTree& windows = Context().Windows();
            if (windows.HoverWindow() != nullptr && windows.HoverWindow() != this)
                windows.HoverWindow()->OnMouseLeave();
            windows.SetHoverWindow(this);
            return OnMouseMove(p);
        }
        case platform::EventKind::MouseDown:
            return OnMouseDown(p);
        // Only MouseUp is left, because DispatchInput sends just three kinds of event here.
        default:
            return OnMouseUp(p);
    }
}

// This and the calls below only forward to the WindowTree, so any window of a tree reaches the
// same capture, hover and notifications. They need a context, as Context() ends the program
// without one.
void DDWindow::CaptureMouse(DDWindow* window) {
    Context().Windows().CaptureMouse(window);
}
void DDWindow::ReleaseMouse() {
    Context().Windows().ReleaseMouse();
}
DDWindow* DDWindow::CapturedWindow() const {
    return Context().Windows().CapturedWindow();
}
DDWindow* DDWindow::HoverWindow() const {
    return Context().Windows().HoverWindow();
}
void DDWindow::PostNotify(DDWindow* target, int value, std::string text) {
    Context().Windows().PostNotify(target, value, std::move(text));
}
void DDWindow::DeliverOneNotification() {
    Context().Windows().DeliverOneNotification();
}
size_t DDWindow::PendingNotifications() const {
    return Context().Windows().PendingNotifications();
}
void DDWindow::ClearNotifications() {
    Context().Windows().ClearNotifications();
}
