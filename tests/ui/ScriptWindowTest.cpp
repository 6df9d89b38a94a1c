/*
 * Writes short scripts to a temporary folder, opens windows on them and checks what the commands
 * leave behind: rectangles, bitmaps, buttons, pixels and queued notifications. Commands belong to
 * the event line above them: creation runs IFINIT and then IFCREATE, painting runs IFPAINT, and
 * button reports run IFBUTTONDOWN or IFBUTTONUP. Several tests use INIT as a probe, because the
 * window's rectangle shows which event ran last. The final test checks that loading from an
 * archive gives the same records as loading from a folder.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "graphics/Bitmap.h"
#include "platform/Backend.h"
#include "platform/Cp1251.h"
#include "ui/Button.h"
#include "ui/ScriptWindow.h"

namespace {

constexpr uint32_t kBlue = 0x00FF0000;
constexpr uint32_t kRed = 0x000000FF;
constexpr uint32_t kGreen = 0x0000FF00;
constexpr uint32_t kGrey = 0x00808080;

// A picture of width w: index 1 (the colour) everywhere except a pure blue (index 0) left column.
LibEntry Picture(const std::string& name, int w, uint32_t colour) {
    return LibEntry{name, MakeBmp(w, 4, {kBlue, colour}, [](int x, int) { return x == 0 ? 0 : 1; })};
}

class ScriptWindowTest : public ::testing::Test {
  protected:
    // The widths 8, 12 and 16 differ, so a width alone tells which picture got which number.
    ScriptWindowTest()
        : env({Picture("red.bmp", 8, kRed), Picture("green.bmp", 12, kGreen),
               Picture("grey.bmp", 16, kGrey)}) {}

    // The script must be on disk before the window is made, because the constructor loads and runs
    // it.
    ScriptWindow* Screen(const std::string& name, const std::string& text) {
        env.WriteScrFile(name, text);
        return new ScriptWindow(name, &root);
    }
    uint16_t At(int x, int y) { return env.BackBuffer().PixelAt(x, y); }

    UiEnvironment env;
    // Declared after env so that it is destroyed first, while the back buffer and context it uses
    // still exist.
    DDWindow root{0, 0, 0, 800, 600, &env.BackBuffer(), env.Context()};
};

// The script lists IFCREATE first, yet its INIT wins, so the order comes from the events and not
// from the text. INIT takes x, y, width and height, so INIT(1,2,3,4) gives bottom 2 + 4 = 6.
TEST_F(ScriptWindowTest, CreationRunsInitThenCreate) {
    ScriptWindow* screen = Screen("order.scr",
                                  "IFCREATE()\nINIT(1,2,3,4)\n"
                                  "IFINIT()\nINIT(10,20,300,200)\n"
                                  "IFPAINT()\nINIT(7,7,7,7)\n");
    EXPECT_TRUE(screen->ScriptLoaded());
    EXPECT_EQ(screen->Kind(), "Command");
    EXPECT_EQ(screen->Id(), 0);
    EXPECT_EQ(screen->Parent(), &root);
    EXPECT_EQ(screen->GetRect().left, 1) << "IFCREATE ran last";
    EXPECT_EQ(screen->GetRect().bottom, 6);
    // Three event lines and three INIT lines give three records: an event line isn't a command of
    // its own.
    EXPECT_EQ(screen->Commands().size(), 3u);
}

TEST_F(ScriptWindowTest, FailedLoadsTakeNoNumber) {
    // The missing file uses up no number, so green becomes 1 and grey becomes 2, and the DRAWBMP
    // for 3 refers to nothing.
    ScriptWindow* screen = Screen("bitmaps.scr",
                                  "IFINIT()\nINIT(100,50,400,300)\n"
                                  "LOADBMP(\"missing.bmp\")\nLOADBMP(\"green.bmp\")\nLOADBMP(\"grey.bmp\")\n"
                                  "IFPAINT()\nDRAWBMP(1,0,0,12,4,0,0)\nDRAWBMP(3,0,10,16,4,0,0)\n");
    ASSERT_EQ(screen->BitmapCount(), 2);
    EXPECT_EQ(screen->GetBitmap(1)->Width(), 12);
    EXPECT_EQ(screen->GetBitmap(2)->Width(), 16);
    EXPECT_EQ(screen->GetBitmap(3), nullptr);
    EXPECT_EQ(screen->GetBitmap(0), nullptr);
    EXPECT_TRUE(screen->GetBitmap(1)->HasTransparency()) << "pure blue is made transparent";

    // Red is in neither loaded picture, so a red pixel afterwards means that nothing was drawn
    // there.
    env.BackBuffer().Fill(Rect{0, 0, 800, 600}, kRed);
    root.DrawTree();
    // The image starts at 100 + 0, but its first column is transparent, so green begins at 101 and
    // ends at 111.
    EXPECT_EQ(At(101, 50), UiEnvironment::Pixel(kGreen)) << "moved by the screen's own position";
    EXPECT_EQ(At(100, 50), UiEnvironment::Pixel(kRed)) << "the blue column is skipped";
    EXPECT_EQ(At(111, 53), UiEnvironment::Pixel(kGreen));
    EXPECT_EQ(At(112, 50), UiEnvironment::Pixel(kRed));
    // The second DRAWBMP covers (100,60) to (115,63). With no bitmap to copy, that area is set to
    // zero, and the red at 116 shows that the clearing stops at the given width.
    EXPECT_EQ(At(105, 60), 0) << "bitmap 3 was never loaded: its place is left empty, not stale";
    EXPECT_EQ(At(116, 60), UiEnvironment::Pixel(kRed)) << "only its own place";
}

TEST_F(ScriptWindowTest, DrawBitmapAddsOnlyTheWindowsOwnPosition) {
    // The holder starts at x 200 and the screen at 100 inside it. DRAWBMP adds just the screen's
    // 100, so its image starts at 100. The button adds both, 200 + 100 + 0 = 300 across and 50 +
    // 100 = 150 down, so code that draws next to a button in a nested screen must allow for the
    // difference.
    auto* holder = new DDWindow(0, 200, 0, 600, 600, &root);
    env.WriteScrFile("nested.scr",
                     "IFINIT()\nINIT(100,50,400,300)\nLOADBMP(\"green.bmp\")\n"
                     "BUTTONBMP(1,5,0,100,12,4,0,0,0,0,0,0)\n"
                     "IFPAINT()\nDRAWBMP(1,0,0,12,4,0,0)\n");
    auto* screen = new ScriptWindow("nested.scr", holder);
    env.BackBuffer().Fill(Rect{0, 0, 800, 600}, kRed);
    screen->DrawTree();
    EXPECT_EQ(At(105, 51), UiEnvironment::Pixel(kGreen)) << "the holder's position is not added";
    EXPECT_EQ(At(305, 51), UiEnvironment::Pixel(kRed));
    EXPECT_EQ(At(305, 151), UiEnvironment::Pixel(kGreen)) << "buttons draw at their screen rectangle";
}

// The twentieth load is dropped without an error, and the first nineteen stay usable.
TEST_F(ScriptWindowTest, AtMostNineteenBitmaps) {
    std::string text = "IFINIT()\n";
    for (int i = 0; i < 20; ++i)
        text += "LOADBMP(\"red.bmp\")\n";
    EXPECT_EQ(Screen("many.scr", text)->BitmapCount(), 19);
}

TEST_F(ScriptWindowTest, CommandsWithTheWrongArgumentsDoNothing) {
    // INIT accepts extra arguments and uses the first four: right is 1 + 3 = 4. With three it does
    // nothing, and the rectangle stays empty.
    ScriptWindow* five = Screen("five.scr", "IFINIT()\nINIT(1,2,3,4,5)");
    EXPECT_EQ(five->GetRect().right, 4);
    ScriptWindow* three = Screen("three.scr", "IFINIT()\nINIT(1,2,3)");
    EXPECT_EQ(three->GetRect().right, 0);

    // LOADBMP wants exactly one string, so the first three lines are ignored and just the last one
    // counts. DRAWBMP wants exactly seven arguments, so neither of its lines draws.
    ScriptWindow* loads =
        Screen("loads.scr",
               "IFINIT()\nLOADBMP(\"red.bmp\",1)\nLOADBMP(5)\nLOADBMP()\nLOADBMP(\"red.bmp\")\n"
               "INIT(0,0,100,100)\n"
               "IFPAINT()\nDRAWBMP(1,0,0,8,4,0)\nDRAWBMP(1,0,0,8,4,0,0,0)\n");
    EXPECT_EQ(loads->BitmapCount(), 1);
    env.BackBuffer().Fill(Rect{0, 0, 800, 600}, kGrey);
    root.DrawTree();
    EXPECT_EQ(At(3, 1), UiEnvironment::Pixel(kGrey)) << "six or eight arguments draw nothing";

    // A wrong argument count, or a bitmap number of zero or less, creates no button. A positive
    // number that isn't loaded, such as 4 here, still creates one, which has its place and id but
    // no image.
    ScriptWindow* buttons = Screen("buttons.scr",
                                   "IFINIT()\nLOADBMP(\"red.bmp\")\n"
                                   "BUTTONBMP(1,5,0,0,8,4,0,0,0,0,0)\n"      // 11 arguments
                                   "BUTTONBMP(0,6,0,0,8,4,0,0,0,0,0,0)\n"    // bitmap 0
                                   "BUTTONBMP(-1,7,0,0,8,4,0,0,0,0,0,0)\n"   // negative
                                   "BUTTONBMP(4,8,10,20,8,4,0,0,0,0,0,0)\n"  // not loaded: no image
                                   "BUTTONBMP(1,9,0,0,8,4,0,0,0,0,0,0)\n");
    EXPECT_EQ(buttons->FindChild(5), nullptr);
    EXPECT_EQ(buttons->FindChild(6), nullptr);
    EXPECT_EQ(buttons->FindChild(7), nullptr);
    auto* imageless = dynamic_cast<Button*>(buttons->FindChild(8));
    ASSERT_NE(imageless, nullptr);
    EXPECT_EQ(imageless->GetRect().left, 10);
    EXPECT_EQ(imageless->Kind(), "Button");
    ASSERT_NE(dynamic_cast<Button*>(buttons->FindChild(9)), nullptr);
    env.BackBuffer().Fill(Rect{0, 0, 800, 600}, kGrey);
    imageless->Draw();
    // The button covers x 10 to 17 and y 20 to 23, so this pixel would be red if an image had been
    // drawn.
    EXPECT_EQ(At(11, 21), UiEnvironment::Pixel(kGrey)) << "a button without a bitmap draws nothing";
}

TEST_F(ScriptWindowTest, CloseQueuesOneDestructionAndTheScreenLivesUntilThen) {
    ScriptWindow* screen = Screen("dialog.scr", "IFINIT()\nINIT(0,0,100,100)\n");
    screen->Close();
    // The second call must add nothing: two queued destructions would mean deleting the same
    // window twice.
    screen->Close();
    EXPECT_TRUE(screen->IsClosing());
    EXPECT_EQ(root.PendingNotifications(), 1u);
    // Close only queues the work, so code still running in the window, such as its own button
    // handler, can finish before the window goes.
    EXPECT_EQ(root.LastChild(), screen) << "still in the tree, drawn and dispatchable";

    // This window lives on the stack and has no parent to queue its destruction, so Close leaves
    // it open.
    ScriptWindow orphan("dialog.scr", nullptr);
    orphan.Close();
    EXPECT_FALSE(orphan.IsClosing()) << "a window without a parent is never closed this way";
    EXPECT_EQ(root.PendingNotifications(), 1u);

    // Delivery deletes the window, so the screen pointer must not be used after this.
    root.DeliverOneNotification();
    EXPECT_EQ(root.LastChild(), nullptr);
    EXPECT_EQ(root.PendingNotifications(), 0u);
}

TEST_F(ScriptWindowTest, ButtonReportsRunTheButtonEventsWhicheverButton) {
    ScriptWindow* screen = Screen("two.scr",
                                  "IFINIT()\nINIT(0,0,400,400)\nLOADBMP(\"red.bmp\")\n"
                                  "BUTTONBMP(1,31,0,0,50,50,0,0,0,0,0,0)\n"
                                  "BUTTONBMP(1,32,100,0,50,50,0,0,0,0,0,0)\n"
                                  "IFBUTTONDOWN()\nINIT(1,0,400,400)\n"
                                  "IFBUTTONUP()\nINIT(2,0,400,400)\n");
    // A full click at the given x. Each event's INIT also moves the window by a pixel or two, but
    // 10 and 110 stay inside their 50-wide buttons.
    auto click = [&](int x) {
        root.DispatchInput(platform::MouseEvent(platform::EventKind::MouseDown, Point{x, 10}));
        root.DispatchInput(platform::MouseEvent(platform::EventKind::MouseUp, Point{x, 10}));
    };
    click(10);
    EXPECT_EQ(screen->GetRect().left, 1);
    // The same button is now latched, so this click unlatches it and runs IFBUTTONUP.
    click(10);
    EXPECT_EQ(screen->GetRect().left, 2);
    click(110);
    EXPECT_EQ(screen->GetRect().left, 1) << "the other button runs the same IFBUTTONDOWN";
    screen->Notify(1000, 31, "");
    EXPECT_EQ(screen->GetRect().left, 1) << "other codes do nothing";
}

TEST_F(ScriptWindowTest, ChildOperationsActOnlyOnExistingButtons) {
    ScriptWindow* screen = Screen("ops.scr",
                                  "IFINIT()\nINIT(0,0,400,400)\nLOADBMP(\"red.bmp\")\n"
                                  "BUTTONBMP(1,41,0,0,50,50,0,0,0,0,0,0)\n");
    // A plain window with an id of its own, to show which operations work on any child and which
    // need a button.
    auto* plain = new DDWindow(42, 0, 0, 10, 10, screen);
    auto* button = dynamic_cast<Button*>(screen->FindChild(41));
    ASSERT_NE(button, nullptr);

    screen->SetButtonActive(41, false);
    EXPECT_FALSE(button->IsActive());
    screen->SetButtonActive(41, true);
    screen->ShowChild(41, false);
    EXPECT_FALSE(button->IsVisible());
    screen->ShowChild(42, false);
    EXPECT_FALSE(plain->IsVisible()) << "ShowChild works on any child";

    // The handlers are called directly, without going through the root. A press followed by a
    // release is enough to latch the button.
    button->OnMouseDown(Point{});
    button->OnMouseUp(Point{});
    ASSERT_TRUE(button->IsLatched());
    screen->ReleaseButton(41);
    EXPECT_FALSE(button->IsLatched());
    EXPECT_EQ(button->State(), Button::kUp);

    // Unknown ids and children that are not buttons are left alone.
    screen->ReleaseButton(99);
    screen->SetButtonActive(99, false);
    screen->ShowChild(99, false);
    screen->ReleaseButton(42);
    screen->SetButtonActive(42, false);
    // The calls for ids 99 and 42 must not fall through to the one real button.
    EXPECT_TRUE(button->IsActive());
}

TEST_F(ScriptWindowTest, MissingFolderScriptAsksForTheDisc) {
    // No answer has been queued, and the prompt then ends as a cancel: the script stays unloaded,
    // the window keeps an empty rectangle and the program is asked to quit.
    ScriptWindow* cancelled = new ScriptWindow("absent.scr", &root);
    EXPECT_FALSE(cancelled->ScriptLoaded());
    EXPECT_EQ(cancelled->GetRect().right, 0);
    ASSERT_EQ(env.backend.messages.size(), 1u);
    EXPECT_EQ(env.backend.messages[0].caption, platform::Utf8ToCp1251("Внимание"));
    EXPECT_EQ(env.backend.messages[0].buttons, platform::MessageButtons::RetryCancel);
    EXPECT_TRUE(env.backend.QuitRequested());
    EXPECT_TRUE(env.backend.pointerVisible) << "the system pointer is shown for the prompt";
    // The first prompt left a quit request behind; it is cleared so that the check at the end of
    // the retry case speaks for that case alone.
    env.backend.ClearQuitRequest();

    env.backend.pointerVisible = false;
    env.backend.answers = {platform::MessageAnswer::Retry, platform::MessageAnswer::Retry};
    // The list still holds the cancelled prompt, so the retry case shows messages 2 and 3. The
    // file is written during message 3: the first Retry finds nothing and asks again, the second
    // one succeeds.
    env.backend.onMessage = [&](const TestBackend::ShownMessage&) {
        if (env.backend.messages.size() == 3)
            env.WriteScrFile("late.scr", "IFINIT()\nINIT(1,2,3,4)");
    };
    ScriptWindow* retried = new ScriptWindow("late.scr", &root);
    EXPECT_TRUE(retried->ScriptLoaded());
    EXPECT_EQ(retried->GetRect().right, 4);
    EXPECT_EQ(env.backend.messages.size(), 3u);
    EXPECT_FALSE(env.backend.pointerVisible) << "hidden again after Retry";
    EXPECT_FALSE(env.backend.QuitRequested());

    // An empty script is not a missing one: loading succeeds and gives no commands.
    env.WriteScrFile("empty.scr", "");
    std::vector<ScriptCommand> commands;
    EXPECT_TRUE(script::Load(env.config, "empty.scr", commands));
    EXPECT_TRUE(commands.empty());
}

TEST(ScriptLoad, ArchiveAndFolderGiveTheSameRecords) {
    // The comma inside the quoted name must not split the argument, and the last line has no
    // newline, so both loaders must cope with text that simply ends.
    const std::string text =
        "IFINIT()\nINIT(0,0,800,600)\nLOADBMP(\"a,b.bmp\")\nIFPAINT()\nDRAWBMP(1,2,3,4,5,6,7)";
    // Declared outside the block so that the records outlive the environment they were loaded
    // from.
    std::vector<ScriptCommand> fromFolder;
    {
        UiEnvironment env({});
        env.WriteScrFile("title.scr", text);
        ASSERT_TRUE(script::Load(env.config, "title.scr", fromFolder));
    }
    std::vector<ScriptCommand> fromArchive;
    {
        // The second list puts the script into an archive, which the next check confirms is in
        // use.
        UiEnvironment env({}, {LibEntry{"title.scr", std::vector<uint8_t>(text.begin(), text.end())}}, true);
        ASSERT_NE(env.config->ScrArchive(), nullptr);
        ASSERT_TRUE(script::Load(env.config, "title.scr", fromArchive));
        std::vector<ScriptCommand> none;
        // A name missing from the archive just fails, while a missing folder script brings up the
        // prompt for the disc.
        EXPECT_FALSE(script::Load(env.config, "other.scr", none)) << "an entry missing from the archive";
        EXPECT_TRUE(env.backend.messages.empty()) << "no prompt for the archive";
    }
    ASSERT_EQ(fromFolder.size(), 3u);
    ASSERT_EQ(fromArchive.size(), fromFolder.size());
    for (size_t i = 0; i < fromFolder.size(); ++i) {
        EXPECT_EQ(fromArchive[i].event, fromFolder[i].event);
        EXPECT_EQ(fromArchive[i].command, fromFolder[i].command);
        // Fatal, because the loop below indexes both argument lists by the folder's count.
        ASSERT_EQ(fromArchive[i].ArgCount(), fromFolder[i].ArgCount());
        for (int a = 0; a < fromFolder[i].ArgCount(); ++a) {
            // Number and text are both compared whatever the kind, so the field that an argument
            // doesn't use must match as well.
            EXPECT_EQ(fromArchive[i].args[a].isString, fromFolder[i].args[a].isString);
            EXPECT_EQ(fromArchive[i].args[a].number, fromFolder[i].args[a].number);
            EXPECT_EQ(fromArchive[i].args[a].text, fromFolder[i].args[a].text);
        }
    }
}

}  // namespace
