#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Geometry.h"
#include "world/ScoreTable.h"

class Display;
class Surface;

// The game state: the level, its scene, the Hero and the placed objects. The constructor and play build on
// this; until then it only keeps the scroll position and the player's name.
class World {
  public:
    explicit World(Display& display);
    ~World();

    bool IsPlaying() const { return playing_; }
    std::string GetPlayerName() const { return playerName_; }
    void SetPlayerName(const std::string& name) { playerName_ = name; }

    bool Load(const std::string& fileName, bool fromResources);
    void SetGameName(const std::string& name) { gameName_ = name; }
    const std::string& GameName() const { return gameName_; }

    void Update(uint32_t keyMask);
    void Draw(Surface& surface, const Rect& clip);
    void SetScroll(int x, int y);
    void StartPlay(const std::string& heroFile);
    void StopPlay();

    void OnLButtonDown(Point p);
    void OnLButtonUp(Point p);
    void OnMouseMove(Point p);

    bool IsHighScore() const;
    void AddScore(const std::string& playerName);
    const ScoreTable& Scores() const { return scores_; }
    int ScrollX() const { return scrollX_; }
    int ScrollY() const { return scrollY_; }

  private:
    // No Hero and no Scene yet: a run scores 0 on an unnamed scene.
    int32_t HeroScore() const { return 0; }
    std::string SceneName() const { return ""; }

    [[maybe_unused]] Display& display_;
    ScoreTable scores_;
    bool playing_ = false;
    std::string playerName_;
    std::string gameName_;
    int scrollX_ = 0;
    int scrollY_ = 0;
};
