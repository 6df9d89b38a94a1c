// Targets for what the screens read: screen scripts, the font, the cursors and the catalogues.

#include <string>

#include "fuzz/Entries.h"
#include "fuzz/Sandbox.h"
#include "graphics/CursorSet.h"
#include "platform/Backend.h"
#include "screens/CatalogueScreen.h"
#include "ui/BitmapFont.h"
#include "ui/DDWindow.h"
#include "ui/ScriptWindow.h"

namespace fuzzing {
namespace {

// Caps one delivery round, so handlers that keep posting new notifications cannot hang a run.
constexpr int kMaxNotifications = 64;
constexpr int kGrid = 40;

// Stops when the queue is empty or after 64 deliveries; what is left stays queued for the next
// call.
void DeliverNotifications(DDWindow& root) {
    for (int i = 0; i < kMaxNotifications && root.PendingNotifications() > 0; ++i)
        root.DeliverOneNotification();
}

// Moves, presses and releases over a grid of the screen, delivering what they post, then draws.
void ClickAround(DDWindow& root) {
    // Starting half a step in puts the points at cell centres: x runs 20, 60 to 780 and y 20 to
    // 580, so 20 by 15 makes 300 clicks.
    for (int y = kGrid / 2; y < 600; y += kGrid) {
        for (int x = kGrid / 2; x < 800; x += kGrid) {
            for (const platform::EventKind kind :
                 {platform::EventKind::MouseMove, platform::EventKind::MouseDown,
                  platform::EventKind::MouseUp})
                root.DispatchInput(platform::MouseEvent(kind, Point{x, y}));
            // Delivered after each click, so that its effects are in place before the next point
            // is tried.
            DeliverNotifications(root);
        }
    }
    root.DispatchInput(platform::CharEvent(13));
    DeliverNotifications(root);
    root.DrawTree();
}

}  // namespace

// The session is declared before the root window because the window uses its surface and context,
// and so must be destroyed first.
void RunScreenScript(const uint8_t* data, size_t size) {
    Session session(Session::Archive::Scripts, {"fuzz.scr", data, size});
    DDWindow root(0, 0, 0, 800, 600, &session.GetSurface(), session.Context());
    // The name must equal the replaced entry's, or the input would not be what the window reads.
    new ScriptWindow("fuzz.scr", &root);  // owned by root
    root.DrawTree();
    ClickAround(root);
}

void RunFont(const uint8_t* data, size_t size) {
    Session session(Session::Archive::Scripts, {"shrift2.xml", data, size});
    BitmapFont font(Sandbox::Get().Backend(), &session.GetConfig());
    std::string text;
    // Starts at 1 to leave out the zero byte, giving a text of 255 characters with each other byte
    // value once.
    for (int c = 1; c < 256; ++c)
        text.push_back(static_cast<char>(c));
    font.TextWidth(text, true);
    font.TextWidth("", false);
    // One start well inside the 800 by 600 screen, one above and left of it, and one so near the
    // bottom right corner that the text runs over the edge.
    for (const Point at : {Point{10, 300}, Point{-40, -10}, Point{790, 590}}) {
        font.DrawText(&session.GetSurface(), at.x, at.y, text, 780, true);
        font.DrawText(&session.GetSurface(), at.x, at.y, "ИМЯ", 780, false);
    }
}

void RunCursors(const uint8_t* data, size_t size) {
    Session session(Session::Archive::Scripts, {"cursors.xml", data, size});
    CursorSet cursors("cursors.xml", &session.GetConfig());
    QuietBackend& backend = Sandbox::Get().Backend();
    const Rect screen{0, 0, 800, 600};
    for (int kind = -1; kind <= 4; ++kind) {
        cursors.Select(kind);
        // The last point lies outside the screen rectangle, left of it and below it.
        for (const Point at : {Point{0, 0}, Point{400, 300}, Point{799, 599}, Point{-5, 700}}) {
            backend.mouse = at;
            cursors.Draw(session.GetSurface(), screen, backend.mouse);
        }
    }
    cursors.SetVisible(false);
    cursors.Draw(session.GetSurface(), screen, backend.mouse);
}

void RunCatalogue(const uint8_t* data, size_t size) {
    Session session(Session::Archive::Scripts, {"scene/Scenes.xml", data, size});
    DDWindow root(0, 0, 0, 800, 600, &session.GetSurface(), session.Context());
    new CatalogueScreen(&root, "scene/Scenes.xml", 1, 2, true);  // owned by root
    root.DrawTree();
    ClickAround(root);
}

}  // namespace fuzzing
