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
#include "anim/SceneAnimation.h"
#include "anim/Sprite.h"
#include "app/GameApp.h"
#include "graphics/CursorSet.h"
#include "platform/Backend.h"
#include "platform/Cp1251.h"
#include "platform/Random.h"
#include "resources/Config.h"
#include "resources/XmlDoc.h"
#include "screens/QuestionDialog.h"
#include "world/Barrier.h"
#include "world/Hud.h"
#include "world/Layer.h"
#include "world/Scene.h"

namespace {

constexpr const char* kScoreFile = "score.dat";
constexpr const char* kHeroFile = "hero.xml";
constexpr const char* kDeleteQuestionScript = "quest_del.SCR";
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kHeroStartX = 400;
constexpr int kHeroStartY = 100;
constexpr int kEdgeScrollStep = 3;
constexpr int kPushStep = 10;
// A walking opponent is pushed out of barriers at most this many steps: a row of barriers without end (a
// damaged level) must not hang the constructor.
constexpr int kMaxPushSteps = 1000;
constexpr int kDragRightMargin = 100;
constexpr int kMarkerLowest = 150;
constexpr int kMarkerHighest = 600;
constexpr int kFlyHigh = 180;
constexpr int kFlyLow = 90;
constexpr int kArrowCursor = 0;
constexpr int kTakeCursor = 1;
constexpr uint32_t kSecondMs = 1000;
constexpr int32_t kStartMarkerOffset = 55;
constexpr int32_t kHeroLeftmostStart = 50;
constexpr int32_t kHelperEdgeOffset = 50;
constexpr int32_t kHelperRise = 200;
constexpr int kHelperNumber = 1;
constexpr int kSpawnKinds = 6;
constexpr int32_t kSpawnNear = 250;
constexpr int kSpawnSpread = 200;

uint32_t Now() {
    return platform::HasPlatform() ? platform::ThePlatform().Milliseconds() : 0;
}

int Volume1() {
    return TheConfig ? TheConfig->Volume1() : 0;
}

void ShowCursor(bool visible) {
    if (TheCursorSet)
        TheCursorSet->SetVisible(visible);
}

std::string DefaultName() {
    return platform::Utf8ToCp1251("ИМЯ");
}

bool IsNoSurface(int32_t distance) {
    return distance >= kNoSurface || distance <= -kNoSurface;
}

bool IsMarker(const Opponent& actor) {
    return actor.Kind() == Opponent::kStart || actor.Kind() == Opponent::kFinish;
}

bool NeverKept(const Opponent& actor) {
    return actor.Kind() == Opponent::kHelper || actor.Kind() == Opponent::kBoom;
}

// A barrier placed by the player: a solid or walk-on still picture. Scene movies of the work layer count as
// solid for the actors but are part of the scene, not of the placements.
bool IsPlacedBarrier(const Sprite& element) {
    const int32_t kind = element.Kind();
    if (kind != Sprite::kSolid && kind != Sprite::kWalkOn)
        return false;
    return dynamic_cast<const SceneAnimation*>(&element) == nullptr;
}

void SelectCursor(int kind) {
    if (TheCursorSet)
        TheCursorSet->Select(kind);
}

void PlayClick1() {
    if (TheConfig)
        TheConfig->PlayClick1();
}

void PlayClick2() {
    if (TheConfig)
        TheConfig->PlayClick2();
}

std::string Decimal(int32_t value) {
    return std::to_string(value);
}

}  // namespace

World::World(Display& display) : gameName_(DefaultName()), display_(display), playerName_(DefaultName()) {
    scores_.Read(kScoreFile);
}

World::~World() {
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
    hero_ = std::make_unique<Hero>(fileName, kHeroStartX, kHeroStartY, workLayer_);
    hero_->SetWorld(this);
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
    if (fromResources && !anim::AcceptDataName(path, "scene"))
        return false;
    auto document = std::make_unique<XmlDoc>(path, fromResources);
    if (!document->IsLoaded())
        return false;
    document_ = std::move(document);
    scene_ = std::make_unique<Scene>(display_, *document_);
    workLayer_ = scene_->FindLayer("work");
    EnsureHero();
    if (workLayer_ && hero_) {
        hero_->SetLayer(workLayer_);
        CreateBarriers();
        CreateOpponents();
    }
    // New elements know their height only after a scroll.
    scene_->SetScroll(scrollX_, scrollY_);
    for (auto& actor : actors_)
        actor->PlaceHiddenObstacle();
    return true;
}

void World::CreateBarriers() {
    for (XmlNode element : document_->ElementsByTagName("barrier")) {
        const std::string source = XmlDoc::Attribute(element, "src");
        if (!CreateBarrier(*workLayer_, source, anim::ReadCoordinate(element, "x"),
                           anim::ReadCoordinate(element, "y"))) {
            std::fprintf(stderr, "level: barrier \"%s\" skipped\n", source.c_str());
        }
    }
}

void World::CreateOpponents() {
    for (XmlNode element : document_->ElementsByTagName("opponent")) {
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
        InsertActor(std::move(actor));
    }
}

std::unique_ptr<Opponent> World::MakeActor(const std::string& fileName, int32_t x, int32_t y, int32_t dir) {
    if (!anim::AcceptDataName(fileName, "actor description"))
        return nullptr;
    auto actor = std::make_unique<Opponent>(fileName, x, y, dir, workLayer_, "");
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
        XmlNode element = document_->CreateElement("opponent");
        XmlDoc::SetAttribute(element, "src", actor->FileName());
        XmlDoc::SetAttribute(element, "x", Decimal(actor->X()));
        XmlDoc::SetAttribute(element, "y", Decimal(actor->Y()));
        XmlDoc::SetAttribute(element, "direction", actor->Facing() ? "1" : "0");
        XmlDoc::AppendChild(opponents, element);
    }
    if (workLayer_) {
        // Oldest first: loading puts each barrier in front of the ones before it, so the drawing order
        // survives a save and load.
        const auto& elements = workLayer_->Elements();
        for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
            const auto& sprite = *it;
            if (!sprite || !IsPlacedBarrier(*sprite))
                continue;
            XmlNode element = document_->CreateElement("barrier");
            XmlDoc::SetAttribute(element, "src", sprite->Name());
            XmlDoc::SetAttribute(element, "x", Decimal(sprite->X()));
            XmlDoc::SetAttribute(element, "y", Decimal(sprite->Y()));
            XmlDoc::SetAttribute(element, "type", Decimal(sprite->Kind()));
            XmlDoc::AppendChild(barriers, element);
        }
    }
    return document_->Save(path);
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

void World::Update(uint32_t keyMask) {
    if (!playing_) {
        DragAgainstEdges();
        return;
    }
    if (hero_ && scene_)
        UpdatePlay(keyMask);
}

void World::UpdatePlay(uint32_t keyMask) {
    if (!hero_->Tick(keyMask))
        return;
    // Indices rather than iterators: explosions and spawned opponents go in at the front during the walk
    // and must wait for the next tick.
    for (size_t index = 0; index < actors_.size(); ++index) {
        if (!UpdateActor(index))
            return;
    }
}

bool World::UpdateActor(size_t& index) {
    Opponent* actor = actors_[index].get();
    if (!actor)
        return true;
    if (actor->Update()) {
        Animation* animation = nullptr;
        Point launch{0, 0};
        int32_t dir = 0;
        if (actor->TakeShot(animation, launch, dir)) {
            if (LaunchExplosion(animation, launch, dir))
                ++index;
        } else if (!actor->IsVisible() && actor->Kind() != Opponent::kSuspended) {
            FinishActor(*actor);
            // One finished actor per tick keeps the list surgery out of the middle of the walk.
            return false;
        }
    }
    if (actor->TakeSpawnRequest()) {
        const size_t before = actors_.size();
        SpawnRandomOpponent(actor->X(), actor->Y());
        index += actors_.size() - before;
    }
    return true;
}

bool World::LaunchExplosion(const Animation* animation, Point launch, int32_t dir) {
    // A shooter without a "boom" animation has nothing to fire.
    if (!animation)
        return false;
    auto boom = std::make_unique<Opponent>("", launch.x, launch.y, dir, workLayer_, "boom");
    boom->SetHero(hero_.get());
    const Rect& own = animation->Box();
    boom->CloneAnimation(animation, Rect{0, 0, own.Width(), own.Height()});
    Opponent* inserted = InsertAtFront(std::move(boom));
    transients_.push_back(inserted);
    inserted->SetActive(true);
    inserted->SetAnimation("boom", dir != 0, true);
    return true;
}

// What the run made goes for good; a built object that is used up (a collected bonus, a mine that went
// off) only rests, hidden, until the run ends and puts it back where it was built.
void World::FinishActor(Opponent& actor) {
    const bool transient = std::find(transients_.begin(), transients_.end(), &actor) != transients_.end();
    if (transient) {
        RemoveActor(&actor);
        return;
    }
    if (&actor == helper_)
        helper_ = nullptr;
    actor.SetActive(false);
    actor.StopAllSounds();
}

Opponent* World::InsertAtFront(std::unique_ptr<Opponent> actor) {
    Opponent* inserted = actor.get();
    actors_.insert(actors_.begin(), std::move(actor));
    return inserted;
}

void World::RemoveTransient(const Opponent* actor) {
    transients_.erase(std::remove(transients_.begin(), transients_.end(), actor), transients_.end());
}

void World::DragAgainstEdges() {
    if (!pickedActor_ && !pickedBarrier_)
        return;
    if (!platform::HasPlatform())
        return;
    const Point mouse = platform::ThePlatform().MousePosition();
    const int offset = GetScrollX();
    int step = 0;
    if (mouse.x >= 0 && mouse.x <= 1 && offset > 0) {
        step = -kEdgeScrollStep;
    } else if (mouse.x >= kScreenWidth - 2 && GetLevelWidth() > offset + kScreenWidth) {
        step = kEdgeScrollStep;
    }
    if (step == 0)
        return;
    ScrollBy(step, 0);
    // The camera stops at the level's edges: the object moves as far as the view did, so it stays under
    // the mouse.
    const int moved = GetScrollX() - offset;
    if (pickedBarrier_) {
        pickedBarrier_->SetPosition(pickedBarrier_->X() + moved, pickedBarrier_->Y());
        pickedBarrier_->SetScroll(workLayer_->GetOffsetX(), workLayer_->GetOffsetY());
    } else {
        pickedActor_->SetPosition(pickedActor_->X() + moved, pickedActor_->Y());
        pickedActor_->PlaceHiddenObstacle();
    }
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
        DrawHud(surface);
        DrawProgress(surface);
    }
}

void World::SecondStep() {
    const uint32_t now = Now();
    if (now - secondTimer_ <= kSecondMs)
        return;
    secondTimer_ = now;
    if (hero_)
        hero_->SecondTick();
}

// Standing over a barrier the Hero is drawn after the opponents, in front of what he stands on.
void World::DrawPlayers(Surface& surface) {
    Opponent* helper = helper_ && helper_->IsVisible() ? helper_ : nullptr;
    if (hero_->InFront()) {
        DrawActors(surface);
        hero_->Draw(surface);
        if (helper)
            helper->Draw(surface);
        return;
    }
    if (helper)
        helper->Draw(surface);
    hero_->Draw(surface);
    DrawActors(surface);
}

void World::DrawActors(Surface& surface) {
    for (const auto& actor : actors_) {
        if (actor && actor->Kind() != Opponent::kHelper)
            actor->Draw(surface);
    }
}

HudState World::GetHudState() const {
    HudState state;
    if (!hero_)
        return state;
    state.energy = hero_->Energy();
    state.score = hero_->Score();
    state.seconds = hero_->Seconds();
    for (int i = 0; i < HudState::kMineSlots; ++i) {
        state.timers[i] = hero_->Timer(i);
        state.timerStarts[i] = hero_->TimerStart(i);
    }
    return state;
}

void World::DrawHud(Surface& surface) {
    ::Hud(hud_).DrawHud(surface, GetHudState());
}

void World::DrawProgress(Surface& surface) {
    ::Hud(hud_).DrawProgress(surface, GetScrollX(), hero_ ? hero_->X() : 0, GetLevelWidth());
}

void World::StartPlay(const std::string& heroFile) {
    if (!scene_)
        return;
    // A run started over a run would take the moved actors as their built places.
    if (playing_)
        StopPlay();
    ForgetPicked();
    if (!heroFile.empty() && (!hero_ || heroFile != hero_->FileName())) {
        MakeHero(heroFile);
    }
    EnsureHero();
    hero_->SetLayer(workLayer_);
    secondTimer_ = Now();
    helper_ = nullptr;
    transients_.clear();
    PrepareActorsForRun();
    PlaceHeroAtStart();
    ShowCursor(false);
    for (auto& actor : actors_) {
        if (!actor)
            break;
        actor->Reset();
    }
    scene_->PlayMusic();
    playing_ = true;
}

void World::PrepareActorsForRun() {
    startX_ = 0;
    finishX_ = 0;
    for (auto& actor : actors_) {
        if (!actor)
            break;
        actor->SetHero(hero_.get());
        actor->SaveStart();
        actor->SetActive(true);
        if (actor->Kind() == Opponent::kStart) {
            startX_ = actor->X() + kStartMarkerOffset;
            actor->SetVisible(false);
        } else if (actor->Kind() == Opponent::kFinish) {
            finishX_ = actor->X();
        }
        actor->SetAllVolumes(Volume1());
        actor->SetSoundEnabled(true);
    }
}

void World::PlaceHeroAtStart() {
    const int32_t half = kScreenWidth / 2;
    const int32_t scrollX = startX_ >= half ? startX_ - half : 0;
    const int32_t heroX = startX_ >= half ? half : std::max(startX_, kHeroLeftmostStart);
    ScrollBy(scrollX - GetScrollX(), 0);
    hero_->SetAllVolumes(Volume1() / 2);
    hero_->SetEnergy(12);
    hero_->SetSoundEnabled(true);
    hero_->SetKeyFacing(finishX_ > scrollX ? 1 : 0);
    hero_->Reset(heroX);
    hero_->SetVisible(true);
}

void World::StopPlay() {
    if (!playing_)
        return;
    // Spawned opponents, the helper and explosions belong to the run alone.
    const std::vector<Opponent*> transients = std::move(transients_);
    transients_.clear();
    for (Opponent* actor : transients)
        RemoveActor(actor);
    helper_ = nullptr;
    RestoreActorsAfterRun();
    if (hero_) {
        hero_->StopAllSounds();
        hero_->SetSoundEnabled(false);
    }
    if (scene_)
        scene_->StopMusic();
    ShowCursor(true);
    playing_ = false;
}

void World::RestoreActorsAfterRun() {
    for (auto& actor : actors_) {
        if (!actor)
            continue;
        actor->RestoreStart();
        actor->SetVisible(true);
        actor->SetActive(false);
        actor->SetSoundEnabled(false);
        actor->Reset();
        actor->StopAllSounds();
        if (actor->Kind() == Opponent::kBoom)
            actor->SetVisible(false);
        actor->PlaceHiddenObstacle();
    }
}

void World::SpawnHelper(int32_t targetX, int32_t y, bool fromLeft) {
    if (!scene_ || !workLayer_)
        return;
    char name[32];
    std::snprintf(name, sizeof(name), "helper%d.xml", kHelperNumber);
    const int32_t offset = GetScrollX();
    const int32_t startX = fromLeft ? offset - kHelperEdgeOffset : kScreenWidth + offset - kHelperEdgeOffset;
    std::unique_ptr<Opponent> helper = MakeActor(name, startX, y + kHelperRise, fromLeft ? 1 : 0);
    if (!helper)
        return;
    const int32_t param = helper->Param();
    helper->SetParam(fromLeft ? offset + targetX + param : offset + targetX - param);
    Opponent* added = helper.get();
    actors_.push_back(std::move(helper));
    transients_.push_back(added);
    helper_ = added;
    added->SetSoundEnabled(true);
    added->SetAnimation("walk", fromLeft, true);
}

void World::SpawnRandomOpponent(int32_t x, int32_t) {
    if (!scene_ || !workLayer_)
        return;
    const int k = platform::Random() % kSpawnKinds;
    int32_t spawnX = 0;
    int32_t dir = 0;
    if (platform::Random() % 2 == 1) {
        spawnX = x - kSpawnNear - platform::Random() % kSpawnSpread;
    } else {
        spawnX = x + kSpawnNear + platform::Random() % kSpawnSpread;
        dir = 1;
    }
    const int32_t spawnY = kScreenHeight / 2;
    char name[48];
    std::snprintf(name, sizeof(name), "scene/Opponents%d.xml", GetSceneId());
    XmlDoc catalogue(name, true);
    if (!catalogue.IsLoaded())
        return;
    int index = 0;
    for (XmlNode item : catalogue.ElementsByTagName("item")) {
        if (index++ != k)
            continue;
        std::unique_ptr<Opponent> actor = MakeActor(XmlDoc::Attribute(item, "name"), spawnX, spawnY, dir);
        if (!actor)
            return;
        Opponent* added = InsertAtFront(std::move(actor));
        transients_.insert(transients_.begin(), added);
        GroundActor(*added, true);
        added->Reset();
        added->SetActive(true);
        return;
    }
}

void World::SetScroll(int x, int y) {
    scrollX_ = x;
    scrollY_ = y;
    if (scene_)
        scene_->SetScroll(x, y);
}

void World::ScrollBy(int dx, int dy) {
    if (TheGame) {
        TheGame->ScrollBy(dx, dy);
        return;
    }
    const int maxX = std::max(GetLevelWidth() - kScreenWidth, 0);
    SetScroll(std::clamp(scrollX_ + dx, 0, maxX), std::max(scrollY_ + dy, 0));
}

void World::ResetScroll() {
    if (TheGame) {
        TheGame->SetView(0, 0);
        return;
    }
    SetScroll(0, 0);
}

int World::GetScrollX() const {
    return workLayer_ ? workLayer_->GetOffsetX() : 0;
}

int World::GetLevelWidth() const {
    return scene_ && TheConfig ? TheConfig->LevelWidth() : 0;
}

void World::OnLButtonDown(Point p) {
    if (playing_ || !editingAllowed_ || !scene_)
        return;
    ForgetPicked();
    for (auto it = actors_.rbegin(); it != actors_.rend(); ++it) {
        Opponent* actor = it->get();
        if (!actor || !actor->PixelHitAt(p.x, p.y))
            continue;
        if (IsMarker(*actor) && deleteMode_) {
            // The markers cannot be deleted: the press becomes an ordinary pick.
            deleteMode_ = false;
            ReleaseDeleteButton();
        }
        SelectCursor(kTakeCursor);
        pickedActor_ = actor;
        if (deleteMode_) {
            PlayClick2();
            AskDeleteQuestion(kDeleteActorQuestion);
            return;
        }
        PlayClick1();
        lastMouse_ = p;
        return;
    }
    Sprite* element = workLayer_ ? workLayer_->HitTest(p.x, p.y) : nullptr;
    // A catcher's hidden obstacle goes with its catcher; scene movies are not placements.
    if (!element || !IsPlacedBarrier(*element))
        return;
    pickedBarrier_ = element;
    SelectCursor(kTakeCursor);
    if (deleteMode_) {
        PlayClick2();
        AskDeleteQuestion(kDeleteBarrierQuestion);
        return;
    }
    PlayClick1();
    lastMouse_ = p;
}

void World::OnMouseMove(Point p) {
    if (playing_ || !editingAllowed_ || deleteMode_ || !scene_)
        return;
    if (pickedBarrier_) {
        pickedBarrier_->MoveBy(lastMouse_.x - p.x, lastMouse_.y - p.y);
        lastMouse_ = p;
        return;
    }
    if (!pickedActor_)
        return;
    Opponent& actor = *pickedActor_;
    int dx = p.x - lastMouse_.x;
    int dy = lastMouse_.y - p.y;
    if (dx < 0 && actor.X() + dx < 0)
        dx = 0;
    if (dx > 0 && actor.X() + dx + kDragRightMargin > GetLevelWidth())
        dx = 0;
    if (IsMarker(actor)) {
        if (dy < 0 && actor.Y() + dy < kMarkerLowest)
            dy = 0;
        if (dy > 0 && actor.Y() + dy > kMarkerHighest)
            dy = 0;
    }
    actor.SetPosition(actor.X() + dx, actor.Y() + dy);
    actor.PlaceHiddenObstacle();
    lastMouse_ = p;
}

void World::OnLButtonUp(Point p) {
    if (playing_ || !editingAllowed_ || !scene_)
        return;
    if (deleteMode_ && !(p.x == kPlacementDrop && p.y == kPlacementDrop))
        return;
    if (pickedBarrier_) {
        SelectCursor(kArrowCursor);
        PlayClick1();
        DropBarrier(*pickedBarrier_);
        ForgetPicked();
        SettleBarriers();
    } else if (pickedActor_) {
        SelectCursor(kArrowCursor);
        PlayClick1();
        GroundActor(*pickedActor_, true);
    }
    ForgetPicked();
}

void World::PlaceBarrier(const std::string& fileName) {
    if (!scene_ || !workLayer_)
        return;
    Sprite* barrier =
        CreateBarrier(*workLayer_, fileName, kScreenWidth / 2 + GetScrollX(), kScreenHeight / 2);
    if (barrier) {
        barrier->SetScroll(workLayer_->GetOffsetX(), workLayer_->GetOffsetY());
        pickedBarrier_ = barrier;
        pickedActor_ = nullptr;
    }
    OnLButtonUp(Point{kPlacementDrop, kPlacementDrop});
    ForgetPicked();
}

void World::PlaceActor(const std::string& fileName, bool facing) {
    if (!scene_ || !workLayer_)
        return;
    std::unique_ptr<Opponent> actor =
        MakeActor(fileName, kScreenWidth / 2 + GetScrollX(), kScreenHeight / 2, facing ? 1 : 0);
    if (!actor)
        return;
    GroundActor(*InsertActor(std::move(actor)), true);
}

void World::SetDeleteMode(bool on) {
    deleteMode_ = on;
    ForgetPicked();
}

void World::DeletePickedActor() {
    // The start and finish markers belong to every level.
    if (pickedActor_ && !IsMarker(*pickedActor_))
        RemoveActor(pickedActor_);
    pickedActor_ = nullptr;
}

void World::DeletePickedBarrier() {
    if (pickedBarrier_ && workLayer_)
        workLayer_->RemoveElement(pickedBarrier_);
    pickedBarrier_ = nullptr;
}

void World::ForgetPicked() {
    pickedActor_ = nullptr;
    pickedBarrier_ = nullptr;
}

void World::AskDeleteQuestion(int kind) {
    if (mainInterface_)
        new QuestionDialog(mainInterface_, kDeleteQuestionScript, kind);
}

void World::ReleaseDeleteButton() {
    if (mainInterface_)
        mainInterface_->ReleaseButton(kDeleteButton);
}

void World::GroundActor(Opponent& actor, bool fallSearch) {
    if (!workLayer_)
        return;
    const int32_t px = actor.X() - workLayer_->GetOffsetX();
    const int32_t py = actor.Y() - workLayer_->GetOffsetY();
    int32_t above = kNoSurface;
    int32_t below = kNoSurface;
    int32_t distance = kNoSurface;
    switch (actor.Kind()) {
        case Opponent::kMina:
        case Opponent::kNoMoving:
        case Opponent::kShoot:
        case Opponent::kBoom:
        case Opponent::kHelper:
            // Nothing above or below: the actor stays where it was put rather than leave the level.
            if (!actor.FootProbe(px, py, above, below) || (above == kNoSurface && below == kNoSurface))
                break;
            if (above == kNoSurface) {
                actor.MoveBy(0, -below);
            } else if (below == kNoSurface || below > above) {
                actor.MoveBy(0, above);
            } else {
                actor.MoveBy(0, -below);
            }
            break;
        case Opponent::kMina2:
        case Opponent::kBonus:
            if (actor.Y() < 0)
                actor.SetPosition(actor.X(), 0);
            break;
        case Opponent::kMoving:
        case Opponent::kCatcher:
        case Opponent::kSuper:
            if (actor.GroundBelow(px, py, distance) && !IsNoSurface(distance))
                actor.MoveBy(0, -distance);
            FreeFromBarriers(actor);
            break;
        case Opponent::kFly:
        case Opponent::kSuspended:
            if (!fallSearch || !actor.GroundBelow(px, py, distance) || IsNoSurface(distance))
                break;
            if (distance > kFlyHigh) {
                actor.MoveBy(0, -(distance - kFlyHigh));
            } else if (distance > kFlyLow) {
                actor.MoveBy(0, -(distance - kFlyLow));
            } else {
                actor.MoveBy(0, -distance);
            }
            break;
        default:
            break;
    }
    actor.PlaceHiddenObstacle();
    if (actor.Kind() != Opponent::kCatcher)
        return;
    for (const auto& other : actors_) {
        if (other && other->Kind() != Opponent::kCatcher)
            GroundActor(*other, false);
    }
}

void World::FreeFromBarriers(Opponent& actor) {
    AnimationFrame frame;
    if (!actor.CurrentFrame(frame))
        return;
    int32_t step = 0;
    for (int i = 0; i < kMaxPushSteps; ++i) {
        bool left = false;
        bool right = false;
        const Point at{actor.X() - workLayer_->GetOffsetX(), actor.Y() - workLayer_->GetOffsetY()};
        if (!actor.BarrierContact(at, frame, actor.Facing(), left, right, true))
            return;
        if (step == 0)
            step = left ? kPushStep : -kPushStep;
        actor.SetPosition(actor.X() + step, actor.Y());
    }
}

void World::DropBarrier(Sprite& barrier) {
    if (!workLayer_)
        return;
    int32_t gapLeft = 0;
    int32_t gapRight = 0;
    int32_t gap = workLayer_->LandingGap(barrier, gapLeft, gapRight);
    if (gapLeft != 0 || gapRight != 0) {
        barrier.MoveBy(gapLeft != 0 ? -gapLeft : gapRight, 0);
        gap = workLayer_->LandingGap(barrier, gapLeft, gapRight);
    }
    // Nothing to land on: the barrier stays where it was let go instead of leaving the level.
    if (!IsNoSurface(gap))
        barrier.MoveBy(0, -gap);
    barrier.SetScroll(workLayer_->GetOffsetX(), workLayer_->GetOffsetY());
}

void World::SettleBarriers() {
    if (!workLayer_)
        return;
    std::vector<std::pair<Sprite*, int32_t>> barriers;
    for (const auto& element : workLayer_->Elements()) {
        if (element && IsPlacedBarrier(*element))
            barriers.emplace_back(element.get(), element->BoxOnScreen().bottom);
    }
    std::stable_sort(barriers.begin(), barriers.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    for (int pass = 0; pass < 2; ++pass) {
        for (auto& entry : barriers)
            DropBarrier(*entry.first);
    }
    for (const auto& actor : actors_) {
        if (actor)
            GroundActor(*actor, false);
    }
}

bool World::IsHighScore() const {
    return scores_.IsHighScore(HeroScore());
}

void World::AddScore(const std::string& playerName) {
    playerName_ = playerName;
    scores_.Add(playerName, SceneName(), HeroScore());
    scores_.Write(kScoreFile);
}
