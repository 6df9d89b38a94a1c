/*
 * Exercises the window tree with windows that write their slot calls to a log, so a test sees both
 * which window was reached and in what order. Input enters at the root through DispatchInput,
 * while hover, capture and the notification queue are read from the context's WindowTree. Tests
 * empty the log with Take between steps, so an expectation covers just the calls since the last
 * one. Child windows are created with new and belong to their parent, which deletes them when it
 * is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Backend.h"
#include "support/TestContext.h"
#include "ui/DDWindow.h"

namespace {

using Log = std::vector<std::string>;

// Records every slot call as "name:Slot(...)" and answers input with a settable result.
class Probe : public DDWindow {
  public:
    // Without a rectangle a probe covers 100 by 100 pixels at its parent's origin, so siblings
    // made with the defaults overlap completely.
    Probe(std::string name, Log& log, DDWindow* parent, int x = 0, int y = 0, int w = 100, int h = 100,
          int id = 0)
        : DDWindow(id, x, y, w, h, parent), name_(std::move(name)), log_(log) {}
    // A root window.
    Probe(std::string name, Log& log, Surface* target, GameContext& context)
        : DDWindow(0, 0, 0, 800, 600, target, context), name_(std::move(name)), log_(log) {}
    // This body runs before the DDWindow destructor takes down the children, so a parent's line
    // comes before the lines of its children.
    ~Probe() override { log_.push_back(name_ + ":Destroyed"); }

    void Notify(int code, int value, std::string text) override {
        log_.push_back(name_ + ":Notify(" + std::to_string(code) + "," + std::to_string(value) + "," + text +
                       ")");
    }
    bool OnChar(int code) override { return Record("Char", std::to_string(code)); }
    bool OnMouseMove(Point p) override { return Record("Move", At(p)); }
    bool OnMouseDown(Point p) override { return Record("Down", At(p)); }
    bool OnMouseUp(Point p) override { return Record("Up", At(p)); }
    void OnMouseLeave() override { log_.push_back(name_ + ":Leave"); }
    void Draw() override { log_.push_back(name_ + ":Draw"); }

    // Returned by the Char, Move, Down and Up slots. False passes a character on to the next
    // window, but a mouse event ends at this window either way.
    bool answer = true;

  private:
    static std::string At(Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
    bool Record(const char* slot, const std::string& detail) {
        log_.push_back(name_ + ":" + slot + "(" + detail + ")");
        return answer;
    }
    std::string name_;
    // Held by reference, so the log has to outlive the probe, whose destructor still writes to it.
    Log& log_;
};

class WindowTreeTest : public ::testing::Test {
  protected:
    bool Send(platform::EventKind kind, int x, int y) {
        return root.DispatchInput(platform::MouseEvent(kind, Point{x, y}));
    }
    bool Down(int x, int y) { return Send(platform::EventKind::MouseDown, x, y); }
    bool Move(int x, int y) { return Send(platform::EventKind::MouseMove, x, y); }
    bool Char(int code) { return root.DispatchInput(platform::CharEvent(code)); }
    Log Take() {
        Log taken;
        // The swap empties the log in place, so the references held by the probes stay valid.
        taken.swap(log);
        return taken;
    }

    // The order of these members matters, since they are destroyed in reverse. The root and its
    // remaining children go first, while the log they write to and the context they use still
    // exist.
    TestBackend backend;
    TestContext shared{backend};
    WindowTree& windows = shared.context.Windows();
    Log log;
    // A root without a surface is enough here, because Probe::Draw writes to the log instead of
    // drawing.
    Probe root{"root", log, static_cast<Surface*>(nullptr), shared.context};
};

TEST_F(WindowTreeTest, ChildrenFormARingInOrderOfAddition) {
    EXPECT_EQ(root.FirstChild(), nullptr);
    auto* a = new Probe("a", log, &root, 0, 0, 10, 10, 7);
    // An only child closes the ring on itself and is its own neighbour on both sides.
    EXPECT_EQ(a->NextSibling(), a);
    EXPECT_EQ(a->PrevSibling(), a);
    auto* b = new Probe("b", log, &root, 0, 0, 10, 10, 7);
    auto* c = new Probe("c", log, &root, 0, 0, 10, 10, 9);
    EXPECT_EQ(root.FirstChild(), a);
    EXPECT_EQ(root.LastChild(), c);
    EXPECT_EQ(c->NextSibling(), a);
    EXPECT_EQ(a->PrevSibling(), c);
    EXPECT_EQ(b->PrevSibling(), a);
    EXPECT_EQ(a->Parent(), &root);
    EXPECT_EQ(root.Kind(), "DDWindow");
    EXPECT_EQ(a->Kind(), "Window");

    EXPECT_EQ(root.FindChild(7), a) << "the first added of two with the same id";
    EXPECT_EQ(root.FindChild(9), c);
    EXPECT_EQ(root.FindChild(8), nullptr);

    root.RemoveChild(c);  // the last child: its predecessor takes over
    EXPECT_EQ(root.LastChild(), b);
    EXPECT_EQ(b->NextSibling(), a);
    EXPECT_EQ(c->NextSibling(), nullptr);
    EXPECT_EQ(c->PrevSibling(), nullptr);
    EXPECT_EQ(c->Parent(), nullptr);
    root.RemoveChild(c);  // no longer a member: ignored
    EXPECT_EQ(root.LastChild(), b);
    // Removal hands the window back to the caller. The root no longer deletes c, so the test has
    // to.
    delete c;

    root.RemoveChild(a);
    root.AddChild(a);  // back at the end
    EXPECT_EQ(root.FirstChild(), b);
    EXPECT_EQ(root.LastChild(), a);
    // Adding null is ignored and leaves the ring as it was.
    root.AddChild(nullptr);
    EXPECT_EQ(root.LastChild(), a);

    // Deleting a window that is still a child also unlinks it, so the root keeps no pointer to it
    // and the ring closes around a.
    delete b;
    EXPECT_EQ(root.FirstChild(), a);
    EXPECT_EQ(a->NextSibling(), a);
    delete a;
    EXPECT_EQ(root.LastChild(), nullptr);
}

TEST_F(WindowTreeTest, DestructionTakesChildrenLastToFirst) {
    auto* screen = new Probe("screen", log, &root);
    new Probe("first", log, screen);
    auto* second = new Probe("second", log, screen);
    new Probe("grandchild", log, second);
    Take();
    delete screen;
    // The window second was added last, so it goes first and takes its grandchild along before
    // first is reached.
    EXPECT_EQ(Take(),
              (Log{"screen:Destroyed", "second:Destroyed", "grandchild:Destroyed", "first:Destroyed"}));
    EXPECT_EQ(root.LastChild(), nullptr);
}

TEST_F(WindowTreeTest, MouseGoesToTheNewestVisibleChildUnderThePointer) {
    auto* lower = new Probe("lower", log, &root, 0, 0, 200, 200);
    auto* upper = new Probe("upper", log, &root, 100, 50, 200, 200);

    // Both children cover this point. The upper one starts at (100,50), so (110,60) becomes
    // (10,10) in its coordinates.
    EXPECT_TRUE(Down(110, 60));
    EXPECT_EQ(Take(), Log{"upper:Down(10,10)"}) << "overlap goes to the later child, in its own coordinates";

    upper->SetVisible(false);
    EXPECT_TRUE(Down(110, 60));
    EXPECT_EQ(Take(), Log{"lower:Down(110,60)"}) << "a hidden child is skipped";

    lower->SetVisible(false);
    EXPECT_TRUE(Down(110, 60));
    EXPECT_EQ(Take(), Log{"root:Down(110,60)"});

    upper->SetVisible(true);
    upper->answer = false;
    EXPECT_FALSE(Down(110, 60)) << "the child's false is the dispatch result";
    EXPECT_EQ(Take(), Log{"upper:Down(10,10)"}) << "nothing falls through to the parent";

    // The upper window spans x 100 to 299 and y 50 to 249, so x 300 and y 250 each lie one pixel
    // past it. The lower one is still hidden, which leaves the root to take both.
    EXPECT_TRUE(Send(platform::EventKind::MouseUp, 300, 249));
    EXPECT_TRUE(Send(platform::EventKind::MouseUp, 299, 250));
    EXPECT_EQ(Take(), (Log{"root:Up(300,249)", "root:Up(299,250)"})) << "right and bottom edges are outside";
    upper->answer = true;
    EXPECT_TRUE(Send(platform::EventKind::MouseUp, 100, 50));
    EXPECT_EQ(Take(), Log{"upper:Up(0,0)"}) << "left and top edges are inside";

    for (const platform::EventKind kind :
         {platform::EventKind::Activate, platform::EventKind::Close, platform::EventKind::Quit}) {
        // The position lies over the visible upper window, so an event dispatched by mistake would
        // show up in the log.
        EXPECT_FALSE(root.DispatchInput(platform::Event{kind, 110, 60, 1}));
    }
    EXPECT_TRUE(Take().empty()) << "other events are not dispatched";
}

TEST_F(WindowTreeTest, PointsAreRelativeAtEveryLevelAndSigned) {
    auto* screen = new Probe("screen", log, &root, 100, 50, 400, 300);
    auto* button = new Probe("button", log, screen, 20, 30, 50, 20);
    button->SetEnabled(false);  // dispatch never looks at the flag

    // Each level subtracts its own origin: 125 - 100 - 20 = 5 and 85 - 50 - 30 = 5.
    EXPECT_TRUE(Down(125, 85));
    EXPECT_EQ(Take(), Log{"button:Down(5,5)"});
    // The way back adds the origins up: left is 100 + 20, and bottom is 50 + 30 plus the height of
    // 20.
    EXPECT_EQ(button->GetScreenRect().left, 120);
    EXPECT_EQ(button->GetScreenRect().bottom, 100);

    // The root takes this point although x -1 lies outside its own rectangle.
    EXPECT_TRUE(Down(-1, 5));
    EXPECT_EQ(Take(), Log{"root:Down(-1,5)"}) << "a point left of the screen stays negative";
}

TEST_F(WindowTreeTest, HoverMovesSendLeaveBeforeMove) {
    auto* a = new Probe("a", log, &root, 0, 0, 100, 100);
    new Probe("b", log, &root, 200, 0, 100, 100);

    // No window was hovered before the first move, so no leave precedes it.
    Move(10, 10);
    Move(20, 20);
    EXPECT_EQ(Take(), (Log{"a:Move(10,10)", "a:Move(20,20)"})) << "a move within a window sends no leave";
    EXPECT_EQ(windows.HoverWindow(), a);

    Move(210, 10);
    EXPECT_EQ(Take(), (Log{"a:Leave", "b:Move(10,10)"}));

    // The window a ends at x 99 and b starts at x 200, so 150 falls in the gap and the root itself
    // becomes the hover window.
    Move(150, 10);
    EXPECT_EQ(Take(), (Log{"b:Leave", "root:Move(150,10)"})) << "the parent's empty area";
    EXPECT_EQ(windows.HoverWindow(), &root);

    Move(10, 10);
    EXPECT_EQ(Take(), (Log{"root:Leave", "a:Move(10,10)"}));
    delete a;
    EXPECT_EQ(windows.HoverWindow(), nullptr) << "destroying the hover window clears it";
    // Drops the line written by the destructor of a, so the next expectation sees only the move.
    Take();
    Move(210, 10);
    EXPECT_EQ(Take(), Log{"b:Move(10,10)"}) << "no leave for the destroyed window";
}

TEST_F(WindowTreeTest, CaptureHoldsEveryLevelOfTheTree) {
    auto* screen = new Probe("screen", log, &root, 100, 100, 400, 400);
    new Probe("button", log, screen, 0, 0, 50, 50);
    new Probe("other", log, &root, 0, 0, 90, 90);

    windows.CaptureMouse(screen);
    // The point also lies over the button, which would get it as (10,10) too if there were no
    // capture.
    Down(110, 110);
    EXPECT_EQ(Take(), Log{"screen:Down(10,10)"}) << "the captured window itself, never its children";
    // The point lies inside other, which covers 0 to 89, but outside screen, which starts at 100.
    // While the capture holds, other is passed over and the event climbs from screen to its
    // parent.
    Down(10, 10);
    EXPECT_EQ(Take(), Log{"root:Down(10,10)"}) << "outside: the ancestor whose area it is";
    // The code of 'x' is 120. The window other is the newest child of the root and answers true,
    // so the walk ends there.
    EXPECT_TRUE(Char('x'));
    EXPECT_EQ(Take(), Log{"other:Char(120)"}) << "characters ignore the capture";

    delete screen;
    EXPECT_EQ(windows.CapturedWindow(), nullptr) << "destroying the captured window releases the capture";
    Take();
    // The same point as before now reaches other, because normal hit testing is back.
    Down(10, 10);
    EXPECT_EQ(Take(), Log{"other:Down(10,10)"});
}

TEST_F(WindowTreeTest, CharactersAskTheNewestSubtreeFirst) {
    auto* mainInterface = new Probe("main", log, &root);
    auto* mainButton = new Probe("mainButton", log, mainInterface);
    // The single pixel at (500,500) shows that position and size play no part in who is asked for
    // a character.
    auto* dialog = new Probe("dialog", log, &root, 500, 500, 1, 1);
    auto* dialogButton = new Probe("dialogButton", log, dialog);
    // With these four answering false the character visits the whole tree, so the log shows the
    // full order: newest sibling first, and children before their parent.
    for (Probe* probe : {mainInterface, mainButton, dialog, dialogButton})
        probe->answer = false;
    dialog->SetVisible(false);  // characters ignore the visible flag
    dialog->SetEnabled(false);

    EXPECT_TRUE(Char(13));
    EXPECT_EQ(Take(), (Log{"dialogButton:Char(13)", "dialog:Char(13)", "mainButton:Char(13)", "main:Char(13)",
                           "root:Char(13)"}));

    // A true answer ends the walk, so neither the main subtree nor the root is asked.
    dialog->answer = true;
    EXPECT_TRUE(Char(27));
    EXPECT_EQ(Take(), (Log{"dialogButton:Char(27)", "dialog:Char(27)"}));

    dialog->answer = false;
    root.answer = false;
    // Every window was asked and declined, so the dispatch itself reports false.
    EXPECT_FALSE(Char(32));
}

TEST_F(WindowTreeTest, SetEnabledLeavesHiddenSubtreesAlone) {
    auto* screen = new Probe("screen", log, &root);
    auto* shown = new Probe("shown", log, screen);
    auto* hidden = new Probe("hidden", log, screen);
    auto* belowHidden = new Probe("belowHidden", log, hidden);
    hidden->SetVisible(false);

    // The walk stops at a hidden child, so belowHidden keeps its flag although its own visible
    // flag is still set.
    screen->SetEnabled(false);
    EXPECT_FALSE(screen->IsEnabled());
    EXPECT_FALSE(shown->IsEnabled());
    EXPECT_TRUE(hidden->IsEnabled());
    EXPECT_TRUE(belowHidden->IsEnabled());

    // The hidden check applies to children met on the way down, not to the window the call is made
    // on. Called directly, it changes hidden and goes on to belowHidden.
    hidden->SetEnabled(false);
    screen->SetEnabled(true);
    EXPECT_TRUE(shown->IsEnabled());
    EXPECT_FALSE(hidden->IsEnabled()) << "a later SetEnabled(true) leaves it alone too";
    EXPECT_FALSE(belowHidden->IsEnabled());
}

TEST_F(WindowTreeTest, DrawTreeDrawsBackToFrontAndSkipsHiddenSubtrees) {
    auto* first = new Probe("first", log, &root);
    new Probe("firstChild", log, first);
    auto* hidden = new Probe("hidden", log, &root);
    new Probe("hiddenChild", log, hidden);
    new Probe("last", log, &root);
    hidden->SetVisible(false);
    root.SetVisible(false);  // the window asked to draw draws regardless

    root.DrawTree();
    // A parent is drawn before its children and siblings in order of addition, so later windows
    // land on top. The hiddenChild is missing because its parent was skipped.
    EXPECT_EQ(Take(), (Log{"root:Draw", "first:Draw", "firstChild:Draw", "last:Draw"}));
}

TEST_F(WindowTreeTest, QueuedNotificationsArriveOnePerDeliveryInOrder) {
    auto* screen = new Probe("screen", log, &root);
    // Delivery passes the posted number as the value, with 1000 as the code, so this entry arrives
    // as Notify(1000,1,one).
    windows.PostNotify(screen, 1, "one");
    // A null target is refused when posting, which is why three entries are pending after four
    // calls.
    windows.PostNotify(nullptr, 5, "dropped");
    windows.PostNotify(&root, 2, "");
    windows.PostNotify(screen, 3, "three");
    EXPECT_EQ(windows.PendingNotifications(), 3u);

    windows.DeliverOneNotification();
    EXPECT_EQ(Take(), Log{"screen:Notify(1000,1,one)"});
    windows.DeliverOneNotification();
    EXPECT_EQ(Take(), Log{"root:Notify(1000,2,)"});
    windows.DeliverOneNotification();
    EXPECT_EQ(Take(), Log{"screen:Notify(1000,3,three)"});
    // A delivery from an empty queue does nothing.
    windows.DeliverOneNotification();
    EXPECT_TRUE(Take().empty());
}

TEST_F(WindowTreeTest, DestroyValueDeletesTheTargetWithoutNotify) {
    auto* screen = new Probe("screen", log, &root);
    new Probe("button", log, screen);
    // The value 9999 has the target deleted in place of a Notify call. The children go with it,
    // and the next entry stays queued.
    windows.PostNotify(screen, 9999, "");
    windows.PostNotify(&root, 4, "after");

    windows.DeliverOneNotification();
    EXPECT_EQ(Take(), (Log{"screen:Destroyed", "button:Destroyed"}));
    EXPECT_EQ(root.LastChild(), nullptr);
    windows.DeliverOneNotification();
    EXPECT_EQ(Take(), Log{"root:Notify(1000,4,after)"});
}

TEST_F(WindowTreeTest, EntriesForADestroyedWindowAreHarmless) {
    auto* screen = new Probe("screen", log, &root);
    auto* button = new Probe("button", log, screen);
    windows.PostNotify(button, 1, "");
    windows.PostNotify(screen, 9999, "");
    windows.PostNotify(screen, 9999, "");  // a second close of the same window
    windows.PostNotify(button, 2, "");
    windows.PostNotify(&root, 3, "");

    delete screen;  // its creator deletes it before the queue comes round
    Take();
    // Destroying the screen removed its two entries and the two for its button, which leaves one
    // of the five.
    EXPECT_EQ(windows.PendingNotifications(), 1u);
    // One entry is left for five deliveries, so the other four have to cope with an empty queue.
    for (int i = 0; i < 5; ++i)
        windows.DeliverOneNotification();
    EXPECT_EQ(Take(), Log{"root:Notify(1000,3,)"});

    // Destroyed by its own entry: the second entry for it must not reach the freed window.
    auto* dialog = new Probe("dialog", log, &root);
    windows.PostNotify(dialog, 9999, "");
    windows.PostNotify(dialog, 9999, "");
    windows.PostNotify(dialog, 6, "");
    windows.DeliverOneNotification();
    EXPECT_EQ(Take(), Log{"dialog:Destroyed"});
    // The first entry destroyed the dialog, and that also cleared the two entries behind it. One
    // delivery therefore takes the count from three to zero.
    EXPECT_EQ(windows.PendingNotifications(), 0u);
}

// Posting from inside a delivery lands at the end of the queue, for a later tick.
class Reposter : public DDWindow {
  public:
    explicit Reposter(DDWindow* parent) : DDWindow(0, 0, 0, 0, 0, parent) {}
    void Notify(int code, int value, std::string) override {
        values.push_back(value);
        // The limit ends the chain: a first value of 1 posts 2, which posts 3, which posts
        // nothing.
        if (code == 1000 && value < 3)
            PostNotify(this, value + 1, "");
    }
    std::vector<int> values;
};

TEST_F(WindowTreeTest, NotificationsPostedDuringDeliveryWaitForTheNextTick) {
    auto* window = new Reposter(&root);
    windows.PostNotify(window, 1, "");
    windows.DeliverOneNotification();
    EXPECT_EQ(window->values, std::vector<int>{1});
    // The 2 posted during the first delivery is still waiting, since a call handles one entry and
    // does not drain the queue.
    EXPECT_EQ(windows.PendingNotifications(), 1u);
    windows.DeliverOneNotification();
    windows.DeliverOneNotification();
    // One delivery more than there are entries, to show that the value 3 posted nothing further.
    windows.DeliverOneNotification();
    EXPECT_EQ(window->values, (std::vector<int>{1, 2, 3}));
}

// A subtree built apart joins the context of the tree it is added to, down to its last window.
TEST_F(WindowTreeTest, ASubtreeBuiltApartTakesTheContextOfItsNewTree) {
    // With a null parent there is no tree to take a context from, so the subtree starts without
    // one.
    auto* apart = new Probe("apart", log, nullptr, 0, 0, 50, 50);
    auto* inner = new Probe("inner", log, apart, 0, 0, 10, 10);
    EXPECT_FALSE(apart->HasContext());
    EXPECT_FALSE(inner->HasContext());
    root.AddChild(apart);
    // Asserted rather than expected, because the lines below use the context.
    ASSERT_TRUE(inner->HasContext());
    EXPECT_EQ(&inner->Context(), &shared.context);
    // Posting through inner has to land in the queue that windows reads, which shows that the
    // context is in use and not just set.
    inner->PostNotify(inner, 4, "");
    EXPECT_EQ(windows.PendingNotifications(), 1u);
}

// Each game context keeps the hover window, the capture and the queue of its own tree.
TEST_F(WindowTreeTest, TreesOfTwoContextsShareNothing) {
    // Both contexts run over the same backend, so the test shows that the tree state is kept per
    // context and not per backend.
    TestContext otherShared{backend};
    Log otherLog;
    // Declared after its context and log, so it is destroyed before them.
    Probe other{"other", otherLog, static_cast<Surface*>(nullptr), otherShared.context};
    auto* mine = new Probe("mine", log, &root, 0, 0, 50, 50);
    auto* theirs = new Probe("theirs", otherLog, &other, 0, 0, 50, 50);
    EXPECT_EQ(&theirs->Context(), &otherShared.context) << "a child takes its root's context";
    root.PostNotify(mine, 1, "");
    root.CaptureMouse(mine);
    EXPECT_EQ(other.PendingNotifications(), 0u);
    EXPECT_EQ(other.CapturedWindow(), nullptr);
    // The point (10,10) lies over both mine and theirs, so only the tree it is sent to decides
    // which window is hovered.
    other.DispatchInput(platform::MouseEvent(platform::EventKind::MouseMove, Point{10, 10}));
    EXPECT_EQ(other.HoverWindow(), theirs);
    EXPECT_EQ(root.HoverWindow(), nullptr);
    other.DeliverOneNotification();
    EXPECT_EQ(windows.PendingNotifications(), 1u) << "delivering in one tree leaves the other's queue";
}

}  // namespace
