#pragma once

// What a World tells the application that shows it.
class WorldEvents {
  public:
    virtual ~WorldEvents() = default;
    // The view follows the hero or the constructor's scrolling.
    virtual void ScrollBy(int dx, int dy) = 0;
    virtual void SetView(int x, int y) = 0;
    // The run is over: result 1 when the level is completed, 0 when the game is lost.
    virtual void RunFinished(int result) = 0;
};
