#pragma once

#include <memory>

#include "world/LevelCheck.h"

class GameApp;
class GameContext;

// The process entry's loop: creates the game controller, hands every waiting event to it and runs one tick
// whenever none is waiting, until the main window is destroyed.
class Shell {
  public:
    // savedLevelCheck goes to the game controller's World (none checks no saved game).
    explicit Shell(GameContext& context, SavedLevelCheck savedLevelCheck = {});
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // Answers 0, or 1 when the game could not start (no display, no cursors).
    int Run();
    // The game controller while the main window lives; none before and after.
    GameApp* Game() const { return game_.get(); }
    // Destroys the game controller (the main window's destruction). Safe to call twice.
    void DestroyGameController();

  private:
    void CreateGameController();
    void RunMessageLoop();

    GameContext& context_;
    SavedLevelCheck savedLevelCheck_;
    std::unique_ptr<GameApp> game_;
};
