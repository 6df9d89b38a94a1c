#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/Hero.h"
#include "actors/HeroEvents.h"
#include "platform/Geometry.h"
#include "resources/LevelPicture.h"
#include "resources/ScoreTable.h"
#include "world/EditHistory.h"
#include "world/Hud.h"
#include "world/HudImages.h"
#include "world/LevelCheck.h"
#include "world/RunFeedback.h"

class Actor;
class Animation;
class Display;
class GameContext;
class Layer;
class Opponent;
class RunRecord;
class Scene;
class ScriptWindow;
class Sprite;
class Surface;
class XmlDoc;
class WorldEvents;
namespace pugi {
class xml_node;
}

// The game being built or played: the level document and its Scene, the Hero, the placed objects (the
// actor list, drawn front to end) and the barriers of the work layer, the constructor's picks, the names
// and the score table.
class World : public HeroEvents {
  public:
    static constexpr int kDeleteActorQuestion = 8;
    static constexpr int kDeleteBarrierQuestion = 9;
    static constexpr int kDeleteButton = 120;
    // The release that PlaceBarrier sends to drop a new barrier at once, even in delete mode.
    static constexpr int kPlacementDrop = -9999;

    World(GameContext& context, Display& display);
    ~World();
    World(const World&) = delete;
    // Where the World reports scrolling and the end of a run; none in a World of its own (the checker's),
    // which then scrolls itself.
    void SetEvents(WorldEvents* events) { events_ = events; }
    GameContext& Context() const { return context_; }
    // The constructor's "can this level be finished?"; none leaves it unoffered.
    void SetLevelCheck(LevelCheck check) { levelCheck_ = std::move(check); }
    const LevelCheck& GetLevelCheck() const { return levelCheck_; }
    // What a save of a game never checked asks for; none checks nothing.
    void SetSavedLevelCheck(SavedLevelCheck check) { savedLevelCheck_ = std::move(check); }
    const SavedLevelCheck& GetSavedLevelCheck() const { return savedLevelCheck_; }
    World& operator=(const World&) = delete;

    bool IsPlaying() const { return playing_; }
    std::string GetPlayerName() const { return playerName_; }
    void SetPlayerName(const std::string& name) { playerName_ = name; }
    const std::string& GetGameName() const { return gameName_; }
    const std::string& GameName() const { return gameName_; }
    void SetGameName(const std::string& name) { gameName_ = name; }
    std::string GetHeroFile() const;

    // Replaces the level. fromResources: path is a data file (a scene from the catalogue); otherwise a
    // complete path (a saved game). False, leaving no Scene, when the document does not load.
    bool Load(const std::string& path, bool fromResources);
    // Writes the level document with the current placements; false without a Scene, without the opponents
    // or barriers container, or when the file could not be written (the old file then stays as it was).
    bool Save(const std::string& path);

    // The level document with the current placements, as Save would write it; empty when it cannot be
    // saved.
    std::string Snapshot();

    // Edits of the constructor: each one is a step that can be undone and redone. A change of scene keeps
    // the history, so it can be undone too.
    void RecordEdit();
    bool Undo();
    bool Redo();
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    bool ChangeScene(const std::string& sceneFile);
    // An example level of the data disc: loaded like a scene (its game name stays the default, so saving
    // asks for a name of the player's own), then settled onto the ground.
    bool LoadExample(const std::string& dataFile);
    // The level differs from the one last loaded or saved.
    bool IsModified() const { return scene_ && history_.Current() != savedState_; }
    // Counts the changes of the level by edits, undo and redo (for screens that show it).
    uint64_t ChangeCount() const { return changeCount_; }
    // Where an unsaved level is kept while it is built, so that it survives the program; empty for none.
    void SetAutosavePath(const std::string& path) { autosavePath_ = path; }
    const std::string& AutosavePath() const { return autosavePath_; }
    // Removes the kept copy: the level was saved or the player chose to drop it.
    void DiscardAutosave();
    // Loads the kept copy as an unsaved level under the name it had; false when there is none to load.
    bool RecoverAutosave();
    bool HasAutosave() const;

    int GetSceneId() const;
    std::string GetSceneWave() const;
    void SetSceneMusicVolume(int volume) override;
    Scene* GetScene() const { return scene_.get(); }
    Layer* GetWorkLayer() const { return workLayer_; }
    Hero* GetHero() const { return hero_.get(); }
    const std::vector<std::unique_ptr<Opponent>>& Actors() const { return actors_; }
    // The actors made during the current run (spawned opponents, the helper, explosions); they go when the
    // run ends.
    const std::vector<Opponent*>& Transients() const { return transients_; }
    Opponent* GetHelper() const { return helper_; }

    void Update(uint32_t keyMask);
    // One tick of a run as the game plays it, without drawing: the update, the one-second step and the
    // contacts with the Hero that drawing finds, in drawing order.
    void PlayTick(uint32_t keyMask);
    void Draw(Surface& surface, const Rect& clip);
    // The current view as the constructor shows it, shrunk to a small picture; drawing it moves no clock
    // and touches nothing. Empty without a Scene.
    LevelPicture DrawPicture();
    // An empty name keeps the current Hero. Without a Scene nothing happens.
    void StartPlay(const std::string& heroFile);
    void StopPlay();
    // While held (a question or the name entry is open, or the game is paused) the run's clock and the mine
    // timers stand still; released, they go on from the fraction of a second where they stopped.
    void HoldClock(bool held);
    bool ClockHeld() const { return clockHeld_; }
    // The assist mode of the Config, as the next run takes it (a run takes it at its start).
    struct Assist {
        int speedPercent = 100;
        bool noDamage = false;
    };
    Assist ChosenAssist() const;
    // The assist mode in force: the run's own while playing, else the one the next run takes.
    Assist ActiveAssist() const;
    // A run with the Hero in the middle of the current view (on the ground under it) instead of at the
    // start; it is not scored, and it ends back at that view.
    void StartPlayHere(const std::string& heroFile);
    bool IsPlayingHere() const { return playHere_.has_value(); }
    // The keys a ghost's Hero holds, by milliseconds of the run's clock since its start.
    using GhostKeys = std::function<uint32_t(uint32_t msIntoRun)>;
    // A run from the start whose Hero follows keysAt instead of the keyboard; like a run from here it is
    // not scored.
    void StartGhostRun(const std::string& heroFile, GhostKeys keysAt);
    bool IsGhostRun() const { return static_cast<bool>(ghostKeys_); }
    // The same run again: from the start, or from the view when the last run started there.
    void Replay();
    // What the run has changed so far (the Hero, every actor, the view, the run's clocks and the random
    // generator), to take the run back to this moment later. False, with nothing recorded, while the run
    // has actors of its own (spawned opponents, the helper, explosions), a held or slowed clock: a record
    // does not hold those.
    bool SaveRun(RunRecord& record) const;
    // Back to the moment of a record taken from this run; the actors the run made since then go. False
    // when the record is not of this run's actors, and the run must then be started again.
    bool RestoreRun(RunRecord& record);
    // The helper walks in from the left or right screen edge towards the Hero at screen x targetX.
    void SpawnHelper(int32_t targetX, int32_t y, bool fromLeft) override;
    // One opponent of the scene's opponents catalogue, picked at random, appears to the left or right of x.
    void SpawnRandomOpponent(int32_t x, int32_t y);
    // The run's head-up display and progress bar, drawn over the scene while playing.
    void DrawHud(Surface& surface);
    void DrawProgress(Surface& surface);
    // The state the HUD shows, taken from the Hero (all zero without one).
    HudState GetHudState() const;

    // Told while a level is built, with the objects made so far and all that the level has: once at 0 before
    // anything is built, every few objects, and at the end. Whoever loads shows the progress of a long load.
    using LoadWatcher = std::function<void(int64_t done, int64_t total)>;
    void SetLoadWatcher(LoadWatcher watcher) { loadWatcher_ = std::move(watcher); }
    // The progress of a load as the game shows it, over what the surface holds.
    void DrawLoadProgress(Surface& surface, int64_t done, int64_t total) const;

    // Passes the camera position to every layer (the game controller calls it after clamping).
    void SetScroll(int x, int y);
    // Ask the game controller to move the camera; without one the World clamps and scrolls itself.
    void ScrollBy(int dx, int dy) override;
    void RunFinished(int result) override;
    void ResetScroll();
    // The work layer's horizontal offset; 0 without a Scene.
    int GetScrollX() const;
    // The level width; 0 without a Scene.
    int GetLevelWidth() const;
    // The camera position last passed to SetScroll.
    int ScrollX() const { return scrollX_; }
    int ScrollY() const { return scrollY_; }

    // Construction mode: the game controller passes every left-button press, release and mouse move.
    void OnLButtonDown(Point p);
    void OnLButtonUp(Point p);
    void OnMouseMove(Point p);
    // A catalogue item was chosen: it appears in the middle of the screen and settles.
    void PlaceBarrier(const std::string& fileName);
    void PlaceActor(const std::string& fileName, bool facing);
    void SetDeleteMode(bool on);
    // The Delete key: asks the delete question for the object under p, as a click in delete mode would;
    // false when there is nothing there that can be deleted.
    bool AskDeleteAt(Point p);
    bool IsDeleteMode() const { return deleteMode_; }
    void DeletePickedActor();
    void DeletePickedBarrier();
    void ForgetPicked();
    void SettleBarriers();
    void SetEditingAllowed(bool allowed) { editingAllowed_ = allowed; }
    bool IsEditingAllowed() const { return editingAllowed_; }
    void GroundActor(Opponent& actor, bool fallSearch);
    void DropBarrier(Sprite& barrier);
    Opponent* PickedActor() const { return pickedActor_; }
    Sprite* PickedBarrier() const { return pickedBarrier_; }
    // The constructor's screen: the delete question opens as its child and its delete button (120) is
    // released when a marker is picked in delete mode. The screen sets itself here and clears it (nullptr)
    // when it goes.
    void SetMainInterface(ScriptWindow* screen) { mainInterface_ = screen; }
    const ScriptWindow* GetMainInterface() const { return mainInterface_; }

    bool IsHighScore() const;
    void AddScore(const std::string& playerName);
    const ScoreTable& Scores() const { return scores_; }
    const HudImages& Hud() const { return hud_; }
    const RunFeedback& Feedback() const { return feedback_; }

  private:
    void ResetLevel();
    // The clock slows for the run and the Hero keeps his hearts as the assist mode says.
    void ApplyAssist();
    void BuildLevel(std::unique_ptr<XmlDoc> document);
    bool WritePlacements();
    // Rebuilds the level from a state of the history, keeping the game name and the view.
    void RestoreState(const std::string& state);
    void UpdateAutosave();
    void EnsureHero();
    void MakeHero(const std::string& fileName);
    struct LoadCount {
        int64_t done = 0;
        int64_t total = 0;
    };
    void CountLoaded(LoadCount& count);
    void CreateBarriers(const std::vector<pugi::xml_node>& barriers, LoadCount& count);
    void CreateOpponents(const std::vector<pugi::xml_node>& opponents, LoadCount& count);
    std::unique_ptr<Opponent> MakeActor(const std::string& fileName, int32_t x, int32_t y, int32_t dir);
    Opponent* InsertActor(std::unique_ptr<Opponent> actor);
    void RemoveActor(const Opponent* actor);
    Opponent* FindActorOfKind(int kind) const;
    int32_t FreePlaceX() const;
    void DragAgainstEdges();
    void DrawActors(Surface& surface);
    void DrawPlayers(Surface& surface);
    void UpdatePlay(uint32_t keyMask);
    // Runs one actor's update; false when the walk must end for this tick.
    bool UpdateActor(size_t& index);
    bool LaunchExplosion(const Animation* animation, Point launch, int32_t dir);
    void FinishActor(Opponent& actor);
    Opponent* InsertAtFront(std::unique_ptr<Opponent> actor);
    void RemoveTransient(const Opponent* actor);
    void SecondStep();
    void PrepareActorsForRun();
    void PlaceHeroAtStart();
    void RestoreActorsAfterRun();
    void AskDeleteQuestion(int kind);
    void ShowDeleteCursor();
    void ReleaseDeleteButton();
    void FreeFromBarriers(Opponent& actor);
    void RegroundAround(const Opponent& catcher);
    int32_t HeroScore() const { return hero_ ? hero_->Score() : 0; }
    // Points the Hero earned from actor since his score was scoreBefore rise from the actor.
    void ShowPointsFrom(const Opponent& actor, int32_t scoreBefore);
    std::string SceneName() const;

    ScoreTable scores_;
    bool playing_ = false;
    std::string gameName_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Hero> hero_;
    std::vector<std::unique_ptr<Opponent>> actors_;
    std::vector<Opponent*> transients_;
    Layer* workLayer_ = nullptr;
    Opponent* helper_ = nullptr;
    Opponent* pickedActor_ = nullptr;
    Sprite* pickedBarrier_ = nullptr;
    Point lastMouse_{0, 0};
    GameContext& context_;
    WorldEvents* events_ = nullptr;
    LevelCheck levelCheck_;
    SavedLevelCheck savedLevelCheck_;
    Display& display_;
    bool editingAllowed_ = true;
    bool deleteMode_ = false;
    HudImages hud_;
    RunFeedback feedback_{hud_};
    std::unique_ptr<XmlDoc> document_;
    uint32_t secondTimer_ = 0;
    GhostKeys ghostKeys_;
    uint32_t runStartMs_ = 0;
    // The most hearts begun at once in this run: the HUD keeps their places.
    int32_t heartSlots_ = 0;
    bool clockHeld_ = false;
    uint32_t clockHeldAt_ = 0;
    int32_t startX_ = 0;
    int32_t finishX_ = 0;
    ScriptWindow* mainInterface_ = nullptr;
    std::string playerName_;
    int scrollX_ = 0;
    int scrollY_ = 0;
    struct PlayHere {
        int32_t heroX;
        int viewX;
    };
    void BeginRun(const std::string& heroFile);
    std::optional<PlayHere> playHere_;
    EditHistory history_;
    std::string savedState_;
    uint64_t changeCount_ = 0;
    std::string autosavePath_;
    LoadWatcher loadWatcher_;
};
