/*
 * Creates the one GameApp, feeds it platform events translated into window messages, and ticks it
 * when no event is waiting. RunShell destroys the controller on both its paths, after a failed
 * start as well as after the loop.
 */
#include "app/Shell.h"

#include <new>

#include "app/GameApp.h"
#include "platform/Backend.h"
#include "platform/Cp1251.h"
#include "platform/Files.h"
#include "platform/Messages.h"

namespace {

void CreateGameController() {
    if (TheGame != nullptr)
        return;
    try {
        // Only running out of memory is turned into a null TheGame; other exceptions pass through
        // to the caller.
        TheGame = new GameApp();
    } catch (const std::bad_alloc&) {
        TheGame = nullptr;
    }
}

// The main window's destruction: the controller goes, then the program ends.
void OnMainWindowDestroyed() {
    DestroyGameController();
}

void HandToGame(const platform::Event& event) {
    if (TheGame == nullptr)
        return;
    const int32_t point = msg::PackPoint(event.x, event.y);
    switch (event.kind) {
        case platform::EventKind::MouseMove:
            TheGame->HandleMessage(msg::kMouseMove, 0, point);
            break;
        case platform::EventKind::MouseDown:
            TheGame->HandleMessage(msg::kLButtonDown, 0, point);
            break;
        case platform::EventKind::MouseUp:
            TheGame->HandleMessage(msg::kLButtonUp, 0, point);
            break;
        case platform::EventKind::Char:
            // Keeps the low eight bits of the code, so 0x1C0 would arrive as 0xC0.
            TheGame->HandleMessage(msg::kChar, static_cast<uint32_t>(event.code & 0xFF), 0);
            break;
        case platform::EventKind::Activate:
            TheGame->HandleMessage(msg::kActivateApp, event.code != 0 ? 1u : 0u, 0);
            break;
        case platform::EventKind::Close:
            TheGame->HandleMessage(msg::kClose, 0, 0);
            break;
        case platform::EventKind::Quit:
            break;
    }
}

void RunMessageLoop(platform::Backend& backend) {
    for (;;) {
        // Asked before each poll, so a quit requested while handling an event or during a tick
        // ends the loop before another event is taken.
        if (platform::QuitRequested())
            break;
        platform::Event event;
        if (backend.PollEvent(event)) {
            if (event.kind == platform::EventKind::Quit)
                break;
            HandToGame(event);
            // Goes back for the next event, so the queue is drained before a tick runs.
            continue;
        }
        const bool drew = TheGame != nullptr && TheGame->Tick();
        backend.AfterTick(drew);
    }
    OnMainWindowDestroyed();
}

}  // namespace

void DestroyGameController() {
    GameApp* game = TheGame;
    if (game == nullptr)
        return;
    // TheGame still points at the object while its destructor runs and is cleared only afterwards.
    delete game;
    TheGame = nullptr;
}

int RunShell() {
    platform::Backend& backend = platform::ThePlatform();
    CreateGameController();
    if (TheGame == nullptr || !TheGame->Ready()) {
        backend.ShowMessage("ErrorPell", "Error", platform::MessageButtons::Ok);
        // Nothing could end such a run later (the close command is ignored), so it ends here.
        OnMainWindowDestroyed();
        return 1;
    }
    RunMessageLoop(backend);
    return 0;
}
