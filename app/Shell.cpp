#include "app/Shell.h"

#include <new>

#include "app/GameApp.h"
#include "platform/Backend.h"
#include "platform/Cp1251.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "ui/GameContext.h"

namespace {

void HandToGame(GameApp& game, const platform::Event& event) {
    const int32_t point = msg::PackPoint(event.x, event.y);
    switch (event.kind) {
        case platform::EventKind::MouseMove:
            game.HandleMessage(msg::kMouseMove, 0, point);
            break;
        case platform::EventKind::MouseDown:
            game.HandleMessage(msg::kLButtonDown, 0, point);
            break;
        case platform::EventKind::MouseUp:
            game.HandleMessage(msg::kLButtonUp, 0, point);
            break;
        case platform::EventKind::Char:
            game.HandleMessage(msg::kChar, static_cast<uint32_t>(event.code & 0xFF), 0);
            break;
        case platform::EventKind::Activate:
            game.HandleMessage(msg::kActivateApp, event.code != 0 ? 1u : 0u, 0);
            break;
        case platform::EventKind::Close:
            game.HandleMessage(msg::kClose, 0, 0);
            break;
        case platform::EventKind::Key:
            game.HandleMessage(msg::kKeyDown, static_cast<uint32_t>(event.code), point);
            break;
        case platform::EventKind::Wheel:
            game.HandleMessage(msg::kMouseWheel, static_cast<uint32_t>(event.code), point);
            break;
        case platform::EventKind::Quit:
            break;
    }
}

}  // namespace

Shell::Shell(GameContext& context) : context_(context) {}

Shell::~Shell() {
    DestroyGameController();
}

void Shell::CreateGameController() {
    if (game_ != nullptr)
        return;
    try {
        game_ = std::make_unique<GameApp>(context_);
    } catch (const std::bad_alloc&) {
        game_.reset();
    }
}

void Shell::DestroyGameController() {
    game_.reset();
}

// Ends with the main window's destruction: the controller goes, then the program ends.
void Shell::RunMessageLoop() {
    platform::Backend& backend = context_.Platform();
    for (;;) {
        if (backend.QuitRequested())
            break;
        platform::Event event;
        if (backend.PollEvent(event)) {
            if (event.kind == platform::EventKind::Quit)
                break;
            if (game_ != nullptr)
                HandToGame(*game_, event);
            continue;
        }
        const bool drew = game_ != nullptr && game_->Tick();
        backend.AfterTick(drew);
    }
    DestroyGameController();
}

int Shell::Run() {
    CreateGameController();
    if (game_ == nullptr || !game_->Ready()) {
        context_.Platform().ShowMessage("ErrorPell", "Error", platform::MessageButtons::Ok);
        // Nothing could end such a run later (the close command is ignored), so it ends here.
        DestroyGameController();
        return 1;
    }
    RunMessageLoop();
    return 0;
}
