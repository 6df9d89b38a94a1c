// The World: its level (loading and saving), scene, scrolling and drawing; play and construction have files
// of their own.

#include "world/World.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "actors/Hero.h"
#include "actors/Opponent.h"
#include "anim/Actor.h"
#include "anim/DataName.h"
#include "anim/FileValues.h"
#include "anim/Layer.h"
#include "anim/LevelChecks.h"
#include "anim/SceneAnimation.h"
#include "anim/Sprite.h"
#include "graphics/CursorSet.h"
#include "graphics/Surface.h"
#include "platform/Backend.h"
#include "platform/Cp1251.h"
#include "platform/Random.h"
#include "resources/Config.h"
#include "resources/XmlDoc.h"
#include "screens/QuestionDialog.h"
#include "ui/GameContext.h"
#include "world/Barrier.h"
#include "world/Hud.h"
#include "world/Scene.h"
#include "world/WorldDetail.h"
#include "world/WorldEvents.h"

using namespace world_detail;

World::World(GameContext& context, Display& display)
    : gameName_(DefaultName()),
      context_(context),
      display_(display),
      hud_(context.GetConfig()),
      playerName_(DefaultName()) {
    scores_.Read(context_.GetConfig().UserFile(kScoreFile));
}

World::~World() {
    // A run that is never stopped must not leave the clock slowed.
    if (playing_)
        context_.Clock().SetSpeed(100);
    ResetLevel();
}

std::string World::GetHeroFile() const {
    return hero_ ? hero_->FileName() : std::string(kHeroFile);
}

void World::EnsureHero() {
    if (!hero_)
        MakeHero(kHeroFile);
}

void World::MakeHero(const std::string& fileName) {
    hero_.reset();
    hero_ = std::make_unique<Hero>(context_, fileName, kHeroStartX, kHeroStartY, workLayer_);
    hero_->SetEvents(this);
}

void World::ResetLevel() {
    gameName_ = DefaultName();
    ForgetPicked();
    editingAllowed_ = true;
    // Opponents take their hidden obstacles out of the work layer, so they go before the Scene.
    transients_.clear();
    actors_.clear();
    helper_ = nullptr;
    workLayer_ = nullptr;
    if (hero_)
        hero_->SetLayer(nullptr);
    scene_.reset();
    document_.reset();
}

bool World::Load(const std::string& path, bool fromResources) {
    ResetLevel();
    history_.Reset({});
    savedState_.clear();
    if (fromResources && !anim::AcceptDataName(path, "scene"))
        return false;
    auto document = std::make_unique<XmlDoc>(path, fromResources, &context_.GetConfig());
    if (!document->IsLoaded())
        return false;
    const std::string refusal = level::Refusal(*document);
    if (!refusal.empty()) {
        std::fprintf(stderr, "level: \"%s\" refused: it %s\n", path.c_str(), refusal.c_str());
        return false;
    }
    level::DropRefusedNames(*document);
    BuildLevel(std::move(document));
    // The level as loaded is the first state of the edit history, and counts as saved.
    history_.Reset(Snapshot());
    savedState_ = history_.Current();
    return true;
}

void World::BuildLevel(std::unique_ptr<XmlDoc> document) {
    document_ = std::move(document);
    scene_ = std::make_unique<Scene>(context_, display_, *document_);
    workLayer_ = scene_->FindLayer("work");
    EnsureHero();
    if (workLayer_ && hero_) {
        hero_->SetLayer(workLayer_);
        const XmlNodeList barriers = document_->ElementsByTagName("barrier");
        const XmlNodeList opponents = document_->ElementsByTagName("opponent");
        LoadCount count{0, static_cast<int64_t>(barriers.size() + opponents.size())};
        if (loadWatcher_)
            loadWatcher_(0, count.total);
        CreateBarriers(barriers, count);
        CreateOpponents(opponents, count);
        if (loadWatcher_)
            loadWatcher_(count.total, count.total);
    }
    // New elements know their height only after a scroll.
    scene_->SetScroll(scrollX_, scrollY_);
    for (auto& actor : actors_)
        actor->PlaceHiddenObstacle();
}

// Often enough for a bar that moves smoothly, seldom enough to cost nothing.
void World::CountLoaded(LoadCount& count) {
    constexpr int64_t kObjectsPerStep = 128;
    if (++count.done % kObjectsPerStep == 0 && count.done < count.total && loadWatcher_)
        loadWatcher_(count.done, count.total);
}

void World::DrawLoadProgress(Surface& surface, int64_t done, int64_t total) const {
    ::Hud(hud_).DrawLoading(surface, done, total);
}

void World::CreateBarriers(const XmlNodeList& barriers, LoadCount& count) {
    for (XmlNode element : barriers) {
        CountLoaded(count);
        const std::string source = XmlDoc::Attribute(element, "src");
        if (!CreateBarrier(*workLayer_, source, anim::ReadCoordinate(element, "x"),
                           anim::ReadCoordinate(element, "y"))) {
            std::fprintf(stderr, "level: barrier \"%s\" skipped\n", source.c_str());
        }
    }
}

void World::CreateOpponents(const XmlNodeList& opponents, LoadCount& count) {
    for (XmlNode element : opponents) {
        CountLoaded(count);
        const std::string source = XmlDoc::Attribute(element, "src");
        std::unique_ptr<Opponent> actor =
            MakeActor(source, anim::ReadCoordinate(element, "x"), anim::ReadCoordinate(element, "y"),
                      XmlDoc::AttributeInt(element, "direction"));
        if (!actor) {
            std::fprintf(stderr, "level: opponent \"%s\" skipped\n", source.c_str());
            continue;
        }
        // Helpers and explosions belong to a run, never to a level.
        if (NeverKept(*actor))
            continue;
        // One start and one finish: of several start flags in a file the leftmost stays, as a run starts
        // there; of several finish flags the first. The others are left out and so are not saved again.
        if (Opponent* kept = IsMarker(*actor) ? FindActorOfKind(actor->Kind()) : nullptr) {
            std::fprintf(stderr, "level: second marker \"%s\" skipped\n", source.c_str());
            if (actor->Kind() != Opponent::kStart || actor->X() >= kept->X())
                continue;
            kept->SetPosition(actor->X(), actor->Y());
            continue;
        }
        InsertActor(std::move(actor));
    }
}

std::unique_ptr<Opponent> World::MakeActor(const std::string& fileName, int32_t x, int32_t y, int32_t dir) {
    if (!anim::AcceptDataName(fileName, "actor description"))
        return nullptr;
    auto actor = std::make_unique<Opponent>(context_, fileName, x, y, dir, workLayer_, "");
    // A description that did not load (or names nothing to show) gives an object that can be neither seen
    // nor picked: it is left out rather than kept and saved again.
    if (actor->Animations().empty())
        return nullptr;
    actor->SetHero(hero_.get());
    return actor;
}

Opponent* World::InsertActor(std::unique_ptr<Opponent> actor) {
    Opponent* inserted = actor.get();
    auto at = actors_.end();
    if (actor->Depth() == 1) {
        at = actors_.begin();
    } else if (actor->Kind() != Opponent::kSuspended) {
        for (auto it = actors_.end(); it != actors_.begin();) {
            --it;
            if ((*it)->Kind() != Opponent::kSuspended) {
                at = it == actors_.begin() ? it : std::prev(it);
                break;
            }
        }
    }
    actors_.insert(at, std::move(actor));
    return inserted;
}

void World::RemoveActor(const Opponent* actor) {
    RemoveTransient(actor);
    if (actor == helper_)
        helper_ = nullptr;
    if (actor == pickedActor_)
        pickedActor_ = nullptr;
    auto found = std::find_if(actors_.begin(), actors_.end(),
                              [actor](const std::unique_ptr<Opponent>& a) { return a.get() == actor; });
    if (found != actors_.end())
        actors_.erase(found);
}

bool World::Save(const std::string& path) {
    if (!WritePlacements() || !document_->Save(path))
        return false;
    // What was written is the saved state; an undo may later lead away from it and back.
    history_.Record(document_->Text());
    savedState_ = history_.Current();
    UpdateAutosave();
    return true;
}

std::string World::Snapshot() {
    return WritePlacements() ? document_->Text() : std::string();
}

bool World::WritePlacements() {
    if (!scene_ || !document_)
        return false;
    const XmlNode root = document_->Root();
    XmlNode opponents = root.child("opponents");
    XmlNode barriers = root.child("barriers");
    if (!opponents || !barriers)
        return false;
    XmlDoc::RemoveAllChildren(opponents);
    XmlDoc::RemoveAllChildren(barriers);
    for (const auto& actor : actors_) {
        if (!actor || NeverKept(*actor))
            continue;
        XmlNode element = XmlDoc::AppendElement(opponents, "opponent");
        XmlDoc::SetAttribute(element, "src", actor->FileName());
        XmlDoc::SetAttribute(element, "x", Decimal(actor->X()));
        XmlDoc::SetAttribute(element, "y", Decimal(actor->Y()));
        XmlDoc::SetAttribute(element, "direction", actor->Facing() ? "1" : "0");
    }
    if (workLayer_) {
        // Oldest first: loading puts each barrier in front of the ones before it, so the drawing order
        // survives a save and load.
        const auto& elements = workLayer_->Elements();
        for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
            const auto& sprite = *it;
            if (!sprite || !IsPlacedBarrier(*sprite))
                continue;
            XmlNode element = XmlDoc::AppendElement(barriers, "barrier");
            XmlDoc::SetAttribute(element, "src", sprite->Name());
            XmlDoc::SetAttribute(element, "x", Decimal(sprite->X()));
            XmlDoc::SetAttribute(element, "y", Decimal(sprite->Y()));
            XmlDoc::SetAttribute(element, "type", Decimal(sprite->Kind()));
        }
    }
    return true;
}

int World::GetSceneId() const {
    return scene_ ? scene_->GetId() : 0;
}

std::string World::GetSceneWave() const {
    return scene_ ? scene_->GetWave() : std::string();
}

void World::SetSceneMusicVolume(int volume) {
    if (scene_)
        scene_->SetMusicVolume(volume);
}

std::string World::SceneName() const {
    return scene_ ? scene_->GetName() : std::string();
}

void World::Draw(Surface& surface, const Rect& clip) {
    if (!scene_)
        return;
    for (const char* name : {"back", "medium", "work"})
        scene_->DrawLayer(name, surface, clip);
    SecondStep();
    if (playing_ && hero_) {
        DrawPlayers(surface);
    } else {
        DrawActors(surface);
    }
    for (const char* name : {"front1", "front"})
        scene_->DrawLayer(name, surface, clip);
    if (playing_) {
        feedback_.DrawPoints(surface, GetScrollX(), context_.Clock().Now());
        DrawHud(surface);
        DrawProgress(surface);
    }
}

LevelPicture World::DrawPicture() {
    if (!scene_)
        return {};
    Surface view(display_, kScreenWidth, kScreenHeight);
    const Rect clip{0, 0, kScreenWidth, kScreenHeight};
    view.Fill(clip, 0);
    for (const char* name : {"back", "medium", "work"})
        scene_->DrawLayer(name, view, clip);
    for (const auto& actor : actors_) {
        if (actor && actor->Kind() != Opponent::kHelper)
            actor->DrawStill(view);
    }
    for (const char* name : {"front1", "front"})
        scene_->DrawLayer(name, view, clip);
    return ShrinkPicture(view.Pixels(), view.Width(), view.Height(), LevelPicture::kScale);
}

void World::DrawActors(Surface& surface) {
    for (const auto& actor : actors_) {
        if (!actor || actor->Kind() == Opponent::kHelper)
            continue;
        // Items are collected while they are drawn.
        const int32_t scoreBefore = HeroScore();
        actor->Draw(surface);
        ShowPointsFrom(*actor, scoreBefore);
    }
}

void World::SetScroll(int x, int y) {
    scrollX_ = x;
    scrollY_ = y;
    if (scene_)
        scene_->SetScroll(x, y);
}

void World::ScrollBy(int dx, int dy) {
    if (events_) {
        events_->ScrollBy(dx, dy);
        return;
    }
    const int maxX = std::max(GetLevelWidth() - kScreenWidth, 0);
    SetScroll(std::clamp(scrollX_ + dx, 0, maxX), std::max(scrollY_ + dy, 0));
}

void World::RunFinished(int result) {
    if (events_)
        events_->RunFinished(result);
}

void World::ResetScroll() {
    if (events_) {
        events_->SetView(0, 0);
        return;
    }
    SetScroll(0, 0);
}

int World::GetScrollX() const {
    return workLayer_ ? workLayer_->GetOffsetX() : 0;
}

int World::GetLevelWidth() const {
    return scene_ ? context_.GetConfig().LevelWidth() : 0;
}

// A run started from the constructor's view, and a ghost's, are try-outs: they never enter the score table.
bool World::IsHighScore() const {
    return !playHere_ && !ghostKeys_ && scores_.IsHighScore(HeroScore());
}

void World::AddScore(const std::string& playerName) {
    if (playHere_ || ghostKeys_)
        return;
    playerName_ = playerName;
    scores_.Add(playerName, SceneName(), HeroScore());
    scores_.Write(context_.GetConfig().UserFile(kScoreFile));
}
