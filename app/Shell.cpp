#include "app/Shell.h"

#include <new>

#include "app/GameApp.h"
#include "platform/Backend.h"
#include "platform/Cp1251.h"
#include "platform/Files.h"
#include "ui/GameContext.h"

namespace {

// A character reaches the game as its code page 1251 byte.
void HandToGame(GameApp& game, platform::Event event) {
    if (event.kind == platform::EventKind::Char)
        event.code &= 0xFF;
    game.HandleEvent(event);
}

}  // namespace

Shell::Shell(GameContext& context, SavedLevelCheck savedLevelCheck)
    : context_(context), savedLevelCheck_(std::move(savedLevelCheck)) {}

Shell::~Shell() {
    DestroyGameController();
}

void Shell::CreateGameController() {
    if (game_ != nullptr)
        return;
    try {
        game_ = std::make_unique<GameApp>(context_, savedLevelCheck_);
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
