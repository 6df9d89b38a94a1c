#pragma once

#include <cstdint>
#include <string>

#include "anim/RunRecord.h"
#include "graphics/Display.h"
#include "platform/Backend.h"
#include "ui/GameContext.h"
#include "world/World.h"

class Config;
struct Route;

// The clock of a simulated run: it stands still until the simulation moves it. Nothing is shown or heard.
class SimulationClock : public platform::Backend {
  public:
    uint32_t Milliseconds() override { return now; }
    void Sleep(uint32_t milliseconds) override { now += milliseconds; }
    bool OpenScreen(int, int) override { return true; }
    void CloseScreen() override {}
    void ShowFrame(const uint16_t*, int, int) override {}
    bool PollEvent(platform::Event&) override { return false; }
    void AfterTick(bool) override {}
    uint32_t KeyState() override { return 0; }
    Point MousePosition() override { return Point{}; }
    void SetSystemPointerVisible(bool) override {}
    platform::MessageAnswer ShowMessage(const std::string&, const std::string&,
                                        platform::MessageButtons) override {
        return platform::MessageAnswer::Cancel;
    }

    uint32_t now = 0;
};

// While it lives, the assist mode of the shared Config is off; the level width is given back at the end.
class SimulationScope {
  public:
    explicit SimulationScope(Config& config);
    ~SimulationScope();
    SimulationScope(const SimulationScope&) = delete;
    SimulationScope& operator=(const SimulationScope&) = delete;

  private:
    Config& config_;
    int speedPercent_ = 100;
    bool noDamage_ = false;
    int levelWidth_ = 0;
};

// A level played in a World of its own by the game's rules, one tick of kCheckTickMs at a time. Its context
// shares the game's Config and pictures and has its own clock, without cursors or sound, and nothing reports
// to the game controller, so a simulated World scrolls, ends and hides nothing of the running game.
class Simulation {
  public:
    Simulation(GameContext& game, const std::string& levelPath, bool fromResources,
               const std::string& heroFile);
    ~Simulation();

    bool Loaded() const { return loaded_; }
    // A new run from the start flag, with the random generator and the clock where every run starts.
    void Restart();
    void Tick(uint32_t keys);
    // The run at this moment, to come back to with Restore; false when the World cannot record it now.
    bool Save(RunRecord& record) const;
    // False when the record does not fit this run: it must then be played again from a new start.
    bool Restore(RunRecord& record);
    uint32_t RunMs() const { return runMs_; }

    World& GetWorld() { return world_; }
    const World& GetWorld() const { return world_; }
    const Hero* GetHero() const { return world_.GetHero(); }
    int32_t HeroLevelX() const;
    bool HasFinish() const { return finishFound_; }
    int32_t FinishX() const { return finishX_; }

    // The finish was touched with hearts left; the run is over (won or lost).
    bool Won() const;
    bool Ended() const;
    // Jumping or falling.
    bool Airborne() const;
    // Standing or walking under control, not dying, not held.
    bool Settled() const;
    // The route played from a new start reaches the finish.
    bool Replays(const Route& route);
    // Why a Hero standing at (x, y) gets no nearer to the finish at finishX, by the surfaces ahead.
    std::string ReasonAt(int32_t x, int32_t y, int32_t finishX);

  private:
    // The standing height at a level column: the ground line or the top of a barrier, whichever is higher.
    bool SurfaceAt(int32_t levelX, int32_t& height) const;
    bool TrapNear(int32_t x, int32_t direction) const;

    SimulationClock clock_;
    SimulationScope scope_;
    GameContext context_;
    Display display_;
    World world_;
    std::string heroFile_;
    bool loaded_ = false;
    bool finishFound_ = false;
    int32_t finishX_ = 0;
    uint32_t runMs_ = 0;
};
